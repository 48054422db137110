#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// What the file reader (vantor-velt-probe) found in a video file's headers. Durations are in
// microseconds; a value the file does not state is empty.
struct Ratio {
    qint64 numerator = 0;
    qint64 denominator = 0;

    bool isKnown() const { return numerator > 0 && denominator > 0; }
    double value() const { return isKnown() ? double(numerator) / double(denominator) : 0; }
    bool operator==(const Ratio&) const = default;
};
using FrameRate = Ratio;

struct VideoStreamFacts {
    std::optional<qint64> duration;
    FrameRate averageRate;
    FrameRate nominalRate;
    std::optional<qint64> frames;
    // The coded picture, in pixels, and the shape of its pixels where the file states one (a
    // DVD's 720×576 shown as 1024×576 has 64/45).
    std::optional<int> width;
    std::optional<int> height;
    Ratio sampleAspect;
    // One picture, not moving frames: a cover or a still stored as a video track of one frame.
    // An older reader's answer does not tell it (false).
    bool still = false;

    // Frames of many lengths: the average rate is not the one the stream is timed by.
    bool isVariableRate() const;
};

// How the bytes of a stream kept as it is were known: stated by the file (an MP4 sample table,
// an AVI index, Matroska's per-track statistics tags), from a constant-bitrate codec's bitrate ×
// duration, counted by reading the stream's packets without decoding them, or estimated (a
// stream whose bytes could not be known in time; never 0).
enum class StreamBytesSource { Stated, ConstantBitrate, Counted, Estimated };

struct StreamBytes {
    qint64 bytes = 0;
    std::optional<qint64> packets;  // its packets, where stated or counted
    StreamBytesSource source = StreamBytesSource::Estimated;
};

struct AudioStreamFacts {
    QString codec;  // empty where the reader could not name it
    std::optional<int> channels;
    std::optional<qint64> bitrate;
    std::optional<qint64> duration;
    std::optional<int> sampleRate;
    // Samples a frame (packet) of the codec: AAC 1,024, MP3 1,152, AC-3 1,536; empty where the
    // codec's frames vary or the file does not say.
    std::optional<int> frameSamples;
    // The stream's own bytes in the file, where the reader knew them.
    std::optional<StreamBytes> bytes;
};

struct SubtitleStreamFacts {
    QString codec;  // empty where the reader could not name it
    std::optional<StreamBytes> bytes;
};

struct VideoFileFacts {
    qint64 sizeBytes = 0;
    std::optional<qint64> bitrate;
    std::optional<qint64> containerDuration;
    // The first video stream of moving frames, else the first still picture that is a stream of
    // its own (a cover stored as a video track); never an attached picture (a cover of MP3, MP4).
    std::optional<VideoStreamFacts> video;
    QList<AudioStreamFacts> audio;
    // Each subtitle stream; of an older reader's answer, only how many (no codec, no bytes).
    QList<SubtitleStreamFacts> subtitleStreams;
};
