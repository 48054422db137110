// Restoring and reading back the calculator's saved state.
#include "ui/calculator/TfrmVelt.h"

#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/TrackBar.h"

void TfrmVelt::ApplySettings(const VeltSettings& settings)
{
    // List selections made by code run no handler; the audio handlers run afterwards.
    cbAudioStreams->setItemIndex(settings.AudioStreams);
    cbAudioFormat->setItemIndex(settings.AudioFormat);
    cbAudioBitrate->setItemIndex(settings.AudioBitrate);
    // Each position is clamped by the slider's range as it stands before its limit is applied.
    tbVideoBitrate->setPosition(settings.VideoBitrate);
    setPrefsVideoMax(settings.VideoMax);
    tbLength->setPosition(settings.Length);
    setPrefsFPS(settings.FPS);
    setPrefsLengthMax(settings.LengthMax);
    tbFileSize->setPosition(settings.FileSize);
    setPrefsFileSize(settings.FileSizeMax);
    setPrefsCalcLock(settings.LockButton);
}

VeltSettings TfrmVelt::CurrentSettings() const
{
    VeltSettings settings;
    settings.AudioStreams = cbAudioStreams->ItemIndex();
    settings.AudioFormat = cbAudioFormat->ItemIndex();
    settings.AudioBitrate = cbAudioBitrate->ItemIndex();
    settings.VideoBitrate = tbVideoBitrate->Position();
    settings.VideoMax = FPrefsVideoMax;
    settings.Length = tbLength->Position();
    settings.LengthMax = FPrefsLengthMax;
    settings.FPS = FPrefsFPS;
    settings.FileSize = tbFileSize->Position();
    settings.FileSizeMax = FPrefsFileSize;
    settings.LockButton = FPrefsCalcLock;
    return settings;
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void TfrmVelt::BringDisplaysUpToDate()
{
    RunGuarded([this] { cbAudioStreamsChange(nullptr); });
    RunGuarded([this] { tbVideoBitrateChange(nullptr); });
    RunGuarded([this] { tbLengthChange(nullptr); });
    RunGuarded([this] { tbFileSizeChange(nullptr); });
}
