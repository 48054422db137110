#include "core/encoder/VideoFit.h"

#include <algorithm>
#include <cmath>

namespace {

// The worst two-pass landing above the asked bitrate that bench/rate_control.py measured with
// libx264, over the length, and the safety kept on top of it.
double landingAt(double seconds)
{
    return 0.002 + 1.2 / std::max(seconds, 1.0);
}

// Pictures starved of bits land further above: the margin grows as the bits per pixel fall
// below 0.08, continuously, so that the planned size still grows with the bitrate.
double starvedFactor(std::optional<double> bitsPerPixel)
{
    if (!bitsPerPixel || *bitsPerPixel <= 0 || *bitsPerPixel >= 0.08)
        return 1;
    return 1 + 0.3 * std::log(0.08 / std::max(*bitsPerPixel, 0.001));
}

qint64 bytesOf(const QList<MuxedStream>& streams)
{
    qint64 bytes = 0;
    for (const MuxedStream& stream : streams)
        bytes += stream.bytes;
    return bytes;
}

// A frame rate unknown counts as 60 frames a second: the most a frame rate commonly is, so that
// the container's part a frame is not under-counted.
double framesPerSecondOf(const FitRequest& request)
{
    return request.framesPerSecond > 0 ? request.framesPerSecond : 60.0;
}

std::optional<double> bitsPerPixelOf(const FitRequest& request, qint64 bitsPerSecond)
{
    if (!request.width || !request.height || *request.width <= 0 || *request.height <= 0 ||
        request.framesPerSecond <= 0)
        return std::nullopt;
    return double(bitsPerSecond) /
           (double(*request.width) * double(*request.height) * request.framesPerSecond);
}

VideoFit planAt(Container container, const FitRequest& request, qint64 bitsPerSecond)
{
    VideoFit fit;
    fit.videoBitsPerSecond = bitsPerSecond;
    fit.margin = rateControlMargin(request.seconds, bitsPerPixelOf(request, bitsPerSecond));
    fit.videoBytes = qint64(std::ceil(double(bitsPerSecond) * request.seconds / 8));
    fit.audioBytes = bytesOf(request.audio);
    fit.subtitleBytes = bytesOf(request.subtitles);
    const qint64 landed = qint64(std::ceil(double(fit.videoBytes) * (1 + fit.margin)));
    MuxedFile file;
    file.seconds = request.seconds;
    file.video = {landed, qint64(std::ceil(request.seconds * framesPerSecondOf(request)))};
    file.audio = request.audio;
    file.subtitles = request.subtitles;
    fit.containerBytes = containerBytes(container, file);
    fit.plannedBytes = landed + fit.audioBytes + fit.subtitleBytes + fit.containerBytes;
    fit.fits = fit.plannedBytes <= request.targetBytes &&
               bitsPerSecond >= kLowestVideoBitsPerSecond;
    return fit;
}

}  // namespace

double rateControlMargin(double seconds, std::optional<double> bitsPerPixel)
{
    return landingAt(seconds) * starvedFactor(bitsPerPixel);
}

VideoFit fitVideo(Container container, const FitRequest& request)
{
    if (request.seconds <= 0 || request.targetBytes <= 0)
        return planAt(container, request, 0);
    // The planned size grows with the bitrate: the largest bitrate whose plan fits, by halving.
    qint64 low = 0;
    qint64 high = qint64(std::ceil(double(request.targetBytes) * 8 / request.seconds)) + 1;
    if (planAt(container, request, low).plannedBytes > request.targetBytes) {
        VideoFit none = planAt(container, request, 0);
        none.fits = false;
        return none;
    }
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        if (planAt(container, request, middle).plannedBytes <= request.targetBytes)
            low = middle;
        else
            high = middle;
    }
    return planAt(container, request, low);
}

QString ffmpegBitrateText(qint64 bitsPerSecond, double margin)
{
    if (bitsPerSecond <= 0)
        return QStringLiteral("0");
    const bool wholeKilobits = bitsPerSecond % 1000 == 0 ||
                               (bitsPerSecond >= 1000 && 1000.0 / double(bitsPerSecond) < margin);
    if (wholeKilobits)
        return QString::number(bitsPerSecond / 1000) + u'k';
    return QString::number(bitsPerSecond);
}

namespace {

// ffmpeg's own AAC encoder lands above its -b:a on average by this much (bench/rate_control.py
// measured it); the other encoders keep their constant bitrate.
constexpr double kAacAboveAsked = 0.01;

}  // namespace

QList<MuxedStream> encodedAudio(Container container, int streams, int kbps, bool pcm,
                                double seconds)
{
    QList<MuxedStream> audio;
    if (streams <= 0 || kbps <= 0 || seconds <= 0)
        return audio;
    QStringView codec = u"aac";
    if (pcm)
        codec = u"pcm_s16le";
    else if (container == Container::Avi)
        codec = u"mp3";
    else if (container == Container::WebM)
        codec = u"opus";
    const double above = codec == u"aac" ? kAacAboveAsked : 0.0;
    const MuxedStream stream{qint64(std::ceil(double(kbps) * 1000 / 8 * seconds * (1 + above))),
                             audioPacketsOf(codec, 48000, 0, seconds)};
    for (int i = 0; i < streams; ++i)
        audio.append(stream);
    return audio;
}
