#pragma once

#include "core/encoder/Container.h"
#include "core/encoder/ContainerModel.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The video bitrate to give the encoder so that a file lands at or under a size: the target less
// the audio's and subtitles' own bytes and the container's, less the encoder's rate-control
// margin.

namespace encoder {

// The fraction above the asked bitrate a two-pass encode may land: wide for short clips, small
// for long files. Measured by bench/rate_control.py with libx264, whose worst landings were of
// pictures given about what they can use at any bits per pixel: the margin is the length's, and
// `bitsPerPixel` (kept for an encoder whose landing depends on it) does not change it.
double rateControlMargin(double seconds, std::optional<double> bitsPerPixel);

}  // namespace encoder

// The lowest video bitrate an encoder can be given in earnest; a fit below it does not fit.
inline constexpr qint64 kLowestVideoBitsPerSecond = 8000;

struct FitRequest {
    qint64 targetBytes = 0;
    double seconds = 0;
    double framesPerSecond = 0;
    // The coded picture, for the margin's bits per pixel, where known.
    std::optional<int> width;
    std::optional<int> height;
    QList<MuxedStream> audio;  // their bytes and packets over the file
    QList<MuxedStream> subtitles;
};

struct VideoFit {
    qint64 videoBitsPerSecond = 0;  // for -b:v, rounded down
    double margin = 0;              // the rate control's, as a fraction
    qint64 videoBytes = 0;          // the video at that bitrate over the length
    qint64 audioBytes = 0;
    qint64 subtitleBytes = 0;
    qint64 containerBytes = 0;
    // Video (with its margin), audio, subtitles and container: never above the target when fits.
    qint64 plannedBytes = 0;
    bool fits = false;  // false where the bitrate would be below kLowestVideoBitsPerSecond
};

namespace encoder {

VideoFit fitVideo(Container container, const FitRequest& request);

// The figure for ffmpeg's -b:v: "2279k" where a whole kbit/s costs less than the margin, else
// the bit/s themselves ("151700"). Always rounded down.
QString ffmpegBitrateText(qint64 bitsPerSecond, double margin);

// Audio an encoder makes: `streams` streams of `kbps` kbit/s (1,000 bit/s, as encoders count)
// over `seconds`, packets by the codec the container takes for it (AAC; MP3 in AVI; Opus in
// WebM; PCM where `pcm`).
QList<MuxedStream> encodedAudio(Container container, int streams, int kbps, bool pcm,
                                double seconds);

}  // namespace encoder
