#include "core/encoder/VideoFit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace encoder {

namespace {

// The worst two-pass landing above the asked bitrate that bench/rate_control.py measured with
// libx264 at each length, over pictures noisy and clean and 0.02 to 1 bit a pixel. The worst are
// pictures given about what they need at most (a clean one at 0.3 to 0.5 bits a pixel), not the
// starved ones.
struct Landing {
    double seconds;
    double above;
};
constexpr std::array<Landing, 6> kWorstLandings{{
    {20, 0.0481},
    {40, 0.0472},
    {90, 0.0298},
    {240, 0.0091},
    {600, 0.00214},
    {2700, 0.00038},
}};
// Kept on top of the worst landing: a quarter of it, and 0.1 % for what the sweep did not see.
constexpr double kLandingSafety = 1.25;
constexpr double kLeastMargin = 0.001;
constexpr double kMostMargin = 0.15;

// Between the measured lengths, on a log–log line; shorter than the shortest, growing as the
// root of the shortness; longer than the longest, shrinking with the length, as a two-pass
// encode's error spreads over it.
double worstLandingAt(double seconds)
{
    const Landing& first = kWorstLandings.front();
    const Landing& last = kWorstLandings.back();
    if (seconds <= first.seconds)
        return first.above * std::sqrt(first.seconds / std::max(seconds, 0.1));
    if (seconds >= last.seconds) return last.above * last.seconds / seconds;
    for (std::size_t i = 1; i < kWorstLandings.size(); ++i) {
        const Landing& low = kWorstLandings.at(i - 1);
        const Landing& high = kWorstLandings.at(i);
        if (seconds <= high.seconds) {
            const double t = std::log(seconds / low.seconds) / std::log(high.seconds / low.seconds);
            return std::exp(std::log(low.above) + t * (std::log(high.above) - std::log(low.above)));
        }
    }
    return last.above;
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
    fit.audioBytes = payloadBytes(request.audio);
    fit.subtitleBytes = payloadBytes(request.subtitles);
    const qint64 landed = qint64(std::ceil(double(fit.videoBytes) * (1 + fit.margin)));
    MuxedFile file;
    file.seconds = request.seconds;
    file.video =
        MuxedStream(landed, qint64(std::ceil(request.seconds * framesPerSecondOf(request))));
    file.audio = request.audio;
    file.subtitles = request.subtitles;
    fit.containerBytes = containerBytes(container, file);
    fit.plannedBytes = landed + fit.audioBytes + fit.subtitleBytes + fit.containerBytes;
    fit.fits =
        fit.plannedBytes <= request.targetBytes && bitsPerSecond >= kLowestVideoBitsPerSecond;
    return fit;
}

}  // namespace

double rateControlMargin(double seconds, std::optional<double> bitsPerPixel)
{
    // libx264's worst landings did not depend on the bits per pixel (see kWorstLandings): the
    // margin is the length's alone, the same whether the picture is known or not.
    Q_UNUSED(bitsPerPixel);
    return std::min(kMostMargin, kLandingSafety * worstLandingAt(seconds) + kLeastMargin);
}

VideoFit fitVideo(Container container, const FitRequest& request)
{
    if (request.seconds <= 0 || request.targetBytes <= 0) return planAt(container, request, 0);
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
    if (bitsPerSecond <= 0) return QStringLiteral("0");
    const bool wholeKilobits = bitsPerSecond % 1000 == 0 ||
                               (bitsPerSecond >= 1000 && 1000.0 / double(bitsPerSecond) < margin);
    if (wholeKilobits) return QString::number(bitsPerSecond / 1000) + u'k';
    return QString::number(bitsPerSecond);
}

namespace {

// ffmpeg's own AAC encoder lands above its -b:a: by up to 0.37 % over a minute of noise
// (bench/rate_control.py), kept at 0.5 %; libmp3lame and libopus keep their bitrate.
constexpr double kAacAboveAsked = 0.005;

}  // namespace

QList<MuxedStream> encodedAudio(Container container, int streams, int kbps, bool pcm,
                                double seconds)
{
    QList<MuxedStream> audio;
    if (streams <= 0 || kbps <= 0 || seconds <= 0) return audio;
    QStringView codec = u"aac";
    if (pcm)
        codec = u"pcm_s16le";
    else if (container == Container::Avi)
        codec = u"mp3";
    else if (container == Container::WebM)
        codec = u"opus";
    const double above = codec == u"aac" ? kAacAboveAsked : 0.0;
    const MuxedStream stream(qint64(std::ceil(double(kbps) * 1000 / 8 * seconds * (1 + above))),
                             audioPacketsOf(codec, 48000, 0, seconds), codec.toString());
    for (int i = 0; i < streams; ++i) audio.append(stream);
    return audio;
}

}  // namespace encoder
