// The audio section: streams, format and per-stream bitrate give the audio bitrate.
#include "ui/calculator/CalculatorPanel.h"

#include "core/text/TextHelpers.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Slider.h"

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

void CalculatorPanel::onAudioStreamsPicked()
{
    bool enabled = false;
    if (cbAudioStreams->itemIndex() != 0) {
        onAudioFormatPicked();
        enabled = true;
    } else {
        setVideoMax(videoMax());
        setAudioBitrate(0);
    }
    cbAudioFormat->setEnabled(enabled);
    cbAudioBitrate->setEnabled(enabled);
    meAudioBitratePCM->setEnabled(enabled);
}

void CalculatorPanel::onAudioFormatPicked()
{
    switch (cbAudioFormat->itemIndex()) {
        case kFormatMpeg:
            cbAudioBitrate->raise();
            setVideoMax(videoMax());
            break;
        case kFormatPcm:
            meAudioBitratePCM->raise();
            tbVideoBitrate->setMax(kPcmVideoMax);
            break;
        default:
            break;
    }
    onAudioBitratePicked();
}

void CalculatorPanel::onAudioBitratePicked()
{
    int kbps = 0;
    switch (cbAudioFormat->itemIndex()) {
        case kFormatMpeg:
            kbps = ReadInteger(cbAudioBitrate->selectedText());
            break;
        case kFormatPcm:
            kbps = kPcmKbps;
            break;
        default:
            break;
    }
    const int streams = cbAudioStreams->itemIndex();
    setAudioBitrate(1024.0 * (streams * kbps));
}
