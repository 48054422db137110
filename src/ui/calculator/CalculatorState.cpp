// Restoring and reading back the calculator's saved state.
#include "ui/calculator/CalculatorPanel.h"

#include "ui/controls/DropDownList.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Slider.h"

void CalculatorPanel::applySettings(const VeltSettings& settings)
{
    // List selections made by code run no handler; the audio handlers run afterwards.
    cbAudioStreams->setItemIndex(settings.AudioStreams);
    cbAudioFormat->setItemIndex(settings.AudioFormat);
    cbAudioBitrate->setItemIndex(settings.AudioBitrate);
    // Each position is clamped by the slider's range as it stands before its limit is applied.
    tbVideoBitrate->setPosition(settings.VideoBitrate);
    setVideoMax(settings.VideoMax);
    tbLength->setPosition(settings.Length);
    setFps(settings.FPS);
    setLengthMax(settings.LengthMax);
    tbFileSize->setPosition(settings.FileSize);
    setFileSizeMax(settings.FileSizeMax);
    setLock(settings.LockButton);
}

VeltSettings CalculatorPanel::currentSettings() const
{
    VeltSettings settings;
    settings.AudioStreams = cbAudioStreams->itemIndex();
    settings.AudioFormat = cbAudioFormat->itemIndex();
    settings.AudioBitrate = cbAudioBitrate->itemIndex();
    settings.VideoBitrate = tbVideoBitrate->position();
    settings.VideoMax = m_videoMax;
    settings.Length = tbLength->position();
    settings.LengthMax = m_lengthMax;
    settings.FPS = m_fps;
    settings.FileSize = tbFileSize->position();
    settings.FileSizeMax = m_fileSizeMax;
    settings.LockButton = m_lock;
    return settings;
}

// A hand-edited file can make one of these fail (an audio item outside its list); that one is
// reported and the others still run, so no section is left showing nothing.
void CalculatorPanel::bringDisplaysUpToDate()
{
    RunGuarded([this] { onAudioStreamsPicked(); });
    RunGuarded([this] { onVideoSliderChanged(); });
    RunGuarded([this] { onLengthSliderChanged(); });
    RunGuarded([this] { onFileSizeSliderChanged(); });
}
