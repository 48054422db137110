#include "core/plan/SetPlan.h"

#include "core/encoder/ContainerModel.h"
#include "core/encoder/VideoFit.h"
#include "core/plan/PlanNames.h"
#include "core/videofile/intake/StreamBytesPlan.h"
#include "core/videofile/intake/VideoFileLength.h"

#include <algorithm>
#include <cmath>

namespace {

// Subtitles: a cue every few seconds where the file does not count their packets.
constexpr double kSecondsBetweenCues = 3;

double secondsOf(const VideoFileFacts& facts)
{
    return double(lengthOf(facts).duration) / 1e6;
}

double framesPerSecondOf(const VideoFileFacts& facts, double fallback)
{
    if (facts.video) {
        if (facts.video->averageRate.isKnown() && !facts.video->isVariableRate())
            return facts.video->averageRate.value();
        if (facts.video->nominalRate.isKnown()) return facts.video->nominalRate.value();
        if (facts.video->averageRate.isKnown()) return facts.video->averageRate.value();
    }
    return fallback;
}

struct CountedStreams {
    QList<MuxedStream> streams;
    StreamBytesSource known = StreamBytesSource::Stated;
};

CountedStreams ownAudio(const VideoFileFacts& facts, double seconds)
{
    CountedStreams counted;
    counted.known = ownAudioKnown(facts).value_or(StreamBytesSource::Stated);
    for (const AudioStreamFacts& audio : facts.audio) {
        const StreamBytes bytes = plannedBytes(audio, facts);
        const double streamSeconds = audio.duration ? double(*audio.duration) / 1e6 : seconds;
        const qint64 packets =
            bytes.packets ? *bytes.packets
                          : encoder::audioPacketsOf(audio.codec, audio.sampleRate.value_or(48000),
                                                    audio.frameSamples.value_or(0), streamSeconds);
        counted.streams << MuxedStream{bytes.bytes, packets, audio.codec};
    }
    return counted;
}

QList<MuxedStream> ownSubtitles(const VideoFileFacts& facts, double seconds)
{
    QList<MuxedStream> subtitles;
    const qint64 cues = qint64(std::ceil(seconds / kSecondsBetweenCues));
    for (const SubtitleStreamFacts& subtitle : facts.subtitleStreams) {
        const StreamBytes bytes = plannedBytes(subtitle, facts);
        subtitles << MuxedStream{bytes.bytes, bytes.packets.value_or(cues), subtitle.codec};
    }
    return subtitles;
}

// A file's share of the size: the size over the set's seconds, times its own, rounded down, so
// that the shares never add up to more than the size. Whole numbers throughout: a size of
// exabytes over thousands of hours stays exact.
qint64 shareOf(qint64 targetBytes, qint64 seconds, qint64 totalSeconds)
{
    if (totalSeconds <= 0 || seconds <= 0 || targetBytes <= 0) return 0;
    const qint64 whole = targetBytes / totalSeconds;
    const qint64 rest = targetBytes % totalSeconds;
    return whole * seconds + rest * seconds / totalSeconds;
}

struct FileInput {
    qint64 seconds = 0;  // rounded up, as the set counts it
    FitRequest request;  // targetBytes left to the share
    StreamBytesSource audioKnown = StreamBytesSource::Stated;
};

FileInput inputOf(const PlanInputFile& file, Container container, const AudioChoice& audio,
                  double fallbackFramesPerSecond)
{
    FileInput input;
    input.seconds = lengthOf(file.facts).seconds();
    FitRequest& request = input.request;
    request.seconds = secondsOf(file.facts);
    request.framesPerSecond = framesPerSecondOf(file.facts, fallbackFramesPerSecond);
    if (file.facts.video) {
        request.width = file.facts.video->width;
        request.height = file.facts.video->height;
    }
    switch (audio.mode) {
        case AudioChoice::Mode::Copy: {
            const CountedStreams own = ownAudio(file.facts, request.seconds);
            request.audio = own.streams;
            input.audioKnown = own.known;
            // The files' own streams are kept whole: their subtitles go with their audio.
            request.subtitles = ownSubtitles(file.facts, request.seconds);
            break;
        }
        case AudioChoice::Mode::None:
            break;
        case AudioChoice::Mode::Encode:
            request.audio = encoder::encodedAudio(container, audio.streams, audio.kbps, audio.pcm,
                                                  request.seconds);
            break;
    }
    return input;
}

bool fitsAt(Container container, FitRequest request, qint64 targetBytes)
{
    request.targetBytes = targetBytes;
    return encoder::fitVideo(container, request).fits;
}

// The least size set at which every file fits its share: found by halving, since a file that
// fits its share fits every larger one.
qint64 leastFittingTarget(Container container, const QList<FileInput>& inputs,
                          const QList<qsizetype>& unfit, qint64 targetBytes, qint64 totalSeconds)
{
    const auto allFit = [&](qint64 target) {
        return std::all_of(unfit.cbegin(), unfit.cend(), [&](qsizetype i) {
            return fitsAt(container, inputs.at(i).request,
                          shareOf(target, inputs.at(i).seconds, totalSeconds));
        });
    };
    constexpr qint64 kLargest = qint64(1) << 62;
    qint64 low = targetBytes;  // does not fit
    qint64 high = std::max<qint64>(targetBytes, 1);
    do {
        high = high > kLargest / 2 ? kLargest : high * 2;
    } while (high < kLargest && !allFit(high));
    if (!allFit(high)) return kLargest;
    while (high - low > 1) {
        const qint64 middle = low + (high - low) / 2;
        if (allFit(middle))
            high = middle;
        else
            low = middle;
    }
    return high;
}

}  // namespace

std::optional<StreamBytesSource> ownAudioKnown(const VideoFileFacts& facts)
{
    std::optional<StreamBytesSource> known;
    // The enum runs from the surest way of knowing to the least sure.
    for (const AudioStreamFacts& audio : facts.audio)
        known =
            std::max(known.value_or(StreamBytesSource::Stated), plannedBytes(audio, facts).source);
    return known;
}

SetPlan planSet(const QList<PlanInputFile>& files, qint64 targetBytes, Container container,
                const AudioChoice& audio, double fallbackFramesPerSecond)
{
    SetPlan plan;
    plan.targetBytes = targetBytes;
    plan.container = container;
    plan.audio = audio;
    QList<FileInput> inputs;
    QList<QByteArray> paths;
    for (const PlanInputFile& file : files) {
        inputs << inputOf(file, container, audio, fallbackFramesPerSecond);
        plan.totalSeconds += inputs.last().seconds;
        paths << file.path;
    }
    const PlanNames names = planNames(paths);
    plan.folder = names.folder;
    QList<qsizetype> unfit;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const FileInput& input = inputs.at(i);
        PlannedFile planned;
        planned.path = files.at(i).path;
        planned.name = names.names.at(i);
        planned.seconds = input.seconds;
        planned.framesPerSecond = input.request.framesPerSecond;
        planned.shareBytes = shareOf(targetBytes, input.seconds, plan.totalSeconds);
        planned.audioKnown = input.audioKnown;
        FitRequest request = input.request;
        request.targetBytes = planned.shareBytes;
        const VideoFit fit = encoder::fitVideo(container, request);
        planned.fits = fit.fits && fit.plannedBytes <= planned.shareBytes;
        planned.audioBytes = encoder::payloadBytes(request.audio);
        planned.subtitleBytes = encoder::payloadBytes(request.subtitles);
        if (planned.fits) {
            planned.videoBitsPerSecond = fit.videoBitsPerSecond;
            planned.videoBitrateText =
                encoder::ffmpegBitrateText(fit.videoBitsPerSecond, fit.margin);
            planned.containerBytes = fit.containerBytes;
            planned.plannedBytes = fit.plannedBytes;
        } else {
            unfit << i;
        }
        plan.audioBytes += planned.audioBytes;
        plan.files << planned;
    }
    plan.fits = !files.isEmpty() && unfit.isEmpty();
    if (!unfit.isEmpty()) {
        const qint64 least =
            leastFittingTarget(container, inputs, unfit, targetBytes, plan.totalSeconds);
        plan.shortfall = least - targetBytes;
        // A file that does not fit is planned as it would be at the least size that fits the
        // set: what it takes at the least, with no bitrate for an encoder.
        for (qsizetype i : unfit) {
            PlannedFile& planned = plan.files[i];
            FitRequest request = inputs.at(i).request;
            request.targetBytes = shareOf(least, planned.seconds, plan.totalSeconds);
            const VideoFit fit = encoder::fitVideo(container, request);
            planned.containerBytes = fit.containerBytes;
            planned.plannedBytes = fit.plannedBytes;
        }
    }
    for (const PlannedFile& planned : plan.files) plan.plannedBytes += planned.plannedBytes;
    return plan;
}
