// The audio section: streams, format and per-stream bitrate give the audio bitrate.
#include "ui/calculator/TfrmVelt.h"

#include "core/text/TextHelpers.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/TrackBar.h"

#include <QLineEdit>

namespace {

constexpr int kFormatMpeg = 0;
constexpr int kFormatPcm = 1;
constexpr int kPcmKbps = 1536;
// PCM leaves less room for the video in a stream that must stay under 10 Mbps.
constexpr int kPcmVideoMax = 89500;

// A list text read as a whole decimal number; an empty or odd text is a conversion error.
int ReadInteger(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || text.trimmed() != text) {
        throw ConvertError(
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    }
    return value;
}

}  // namespace

void TfrmVelt::cbAudioStreamsChange(QObject*)
{
    bool enabled = false;
    if (cbAudioStreams->ItemIndex() != 0) {
        cbAudioFormatChange(nullptr);
        enabled = true;
    } else {
        setPrefsVideoMax(PrefsVideoMax());
        setCalcBRA(0);
    }
    cbAudioFormat->setEnabled(enabled);
    cbAudioBitrate->setEnabled(enabled);
    meAudioBitratePCM->setEnabled(enabled);
}

void TfrmVelt::cbAudioFormatChange(QObject*)
{
    switch (cbAudioFormat->ItemIndex()) {
        case kFormatMpeg:
            cbAudioBitrate->raise();
            setPrefsVideoMax(PrefsVideoMax());
            break;
        case kFormatPcm:
            meAudioBitratePCM->raise();
            tbVideoBitrate->setMax(kPcmVideoMax);
            break;
        default:
            break;
    }
    cbAudioBitrateChange(nullptr);
}

void TfrmVelt::cbAudioBitrateChange(QObject*)
{
    int kbps = 0;
    switch (cbAudioFormat->ItemIndex()) {
        case kFormatMpeg:
            kbps = ReadInteger(cbAudioBitrate->Text());
            break;
        case kFormatPcm:
            kbps = kPcmKbps;
            break;
        default:
            break;
    }
    const int streams = cbAudioStreams->ItemIndex();
    setCalcBRA(1024.0 * (streams * kbps));
}
