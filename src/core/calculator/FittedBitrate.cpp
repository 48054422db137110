#include "core/calculator/FittedBitrate.h"

#include "core/calculator/AudioRules.h"
#include "core/calculator/Calculator.h"

#include <algorithm>
#include <cmath>

namespace {

QString captionOf(Container container)
{
    return QString::fromUtf8(encoder::containerInfo(container).caption);
}

}  // namespace

std::optional<CalculatorAudio> calculatorEncodedAudio(const Calculator& calculator)
{
    // The section's bitrate is 1,024 × streams × kbps; a list without a selection (a hand-edited
    // file) leaves it at a value of its own, which counts as it is.
    const int streams = std::max(calculator.audioStreams(), 0);
    const double audio = calculator.audioBitrate();
    if (streams <= 0 || !(audio > 0)) return std::nullopt;
    const double kbps = audio / 1024.0 / streams;
    return CalculatorAudio{streams, static_cast<int>(std::lround(std::min(kbps, 1e9))),
                           calculator.audioFormat() == AudioRules::kFormatPcm};
}

FitRequest calculatorFitRequest(Container container, const Calculator& calculator)
{
    FitRequest request;
    request.targetBytes = fileSizeOf(calculator.fileSize()).bytes;
    request.seconds = calculator.length();
    request.framesPerSecond = calculator.frameRate();
    if (const std::optional<CalculatorAudio> audio = calculatorEncodedAudio(calculator)) {
        request.audio = encoder::encodedAudio(container, audio->streams, audio->kbps, audio->pcm,
                                              request.seconds);
    }
    return request;
}

FittedBitrate fittedBitrateOf(Container container, const Calculator& calculator)
{
    FittedBitrate fitted;
    fitted.container = container;
    fitted.fit = encoder::fitVideo(container, calculatorFitRequest(container, calculator));
    if (fitted.fit.fits)
        fitted.ffmpegText =
            encoder::ffmpegBitrateText(fitted.fit.videoBitsPerSecond, fitted.fit.margin);
    return fitted;
}

QString fittedCopyCaption(const FittedBitrate& fitted)
{
    if (!fitted.fit.fits) return QStringLiteral("No -b:v fits %1").arg(captionOf(fitted.container));
    return QStringLiteral("Copy -b:v %1 (fits %2)")
        .arg(fitted.ffmpegText, captionOf(fitted.container));
}

QString fittedCopyText(const FittedBitrate& fitted)
{
    if (!fitted.fit.fits) return {};
    return QStringLiteral("-b:v ") + fitted.ffmpegText;
}

QString unfittedReason()
{
    return QStringLiteral("Less than %1 kbit/s would be left for the video")
        .arg(kLowestVideoBitsPerSecond / 1000);
}

QString fittedBitrateDescription(const FittedBitrate& fitted, const FileSizeBytes& size,
                                 const QLocale& locale)
{
    const QString megabytes = locale.toString(size.megabytes());
    const QString container = captionOf(fitted.container);
    if (!fitted.fit.fits) {
        return QStringLiteral(
                   "Nothing fits %1 MB in %2: less than %3 kbit/s would be left for "
                   "the video")
            .arg(megabytes, container, QString::number(kLowestVideoBitsPerSecond / 1000));
    }
    return QStringLiteral(
               "To fit %1 MB in %2 (its container's bytes and the encoder's margin "
               "counted): -b:v %3")
        .arg(megabytes, container, fitted.ffmpegText);
}

Container storedEncoderContainer(const std::optional<QByteArray>& value)
{
    if (!value) return kDefaultEncoderContainer;
    const std::optional<Container> container = encoder::containerOfKey(QString::fromLatin1(*value));
    if (!container) return kDefaultEncoderContainer;
    const auto& offered = encoder::menuContainers();
    if (std::find(offered.begin(), offered.end(), *container) == offered.end())
        return kDefaultEncoderContainer;
    return *container;
}

QByteArray storedEncoderContainerValue(Container container)
{
    return QByteArray(encoder::containerInfo(container).key);
}
