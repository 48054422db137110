#pragma once

#include "core/encoder/Container.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <utility>

// The bytes a muxer adds to the streams' own: a fixed part (headers, index, cues), a part a video
// frame, a part an audio or subtitle packet, a part a second (clusters, PCR/PAT/PMT), and for
// MPEG-TS and M2TS the packetisation (188- or 192-byte packets carrying 184 bytes, PES headers,
// each PES's last packet padded). The coefficients are measured with ffmpeg's muxers by
// bench/container_overhead.py and kept in ContainerTable.cpp with the muxer's version and date.

// One stream as it goes into the file: its payload bytes and its packets over the whole file,
// and for audio its codec by ffprobe's name ("aac", "mp3", "ac3", "eac3", "opus", …): the
// muxers frame each codec differently. Empty or unknown counts as the dearest of those measured.
struct MuxedStream {
    MuxedStream() = default;
    MuxedStream(qint64 bytes, qint64 packets, QString codec = {})
        : bytes(bytes), packets(packets), codec(std::move(codec))
    {}

    qint64 bytes = 0;
    qint64 packets = 0;
    QString codec;
};

struct MuxedFile {
    double seconds = 0;  // the file's length
    MuxedStream video;   // packets: its frames
    QList<MuxedStream> audio;
    QList<MuxedStream> subtitles;
};

namespace encoder {

// The streams' own bytes, added up.
qint64 payloadBytes(const QList<MuxedStream>& streams);

// What the muxer adds, in whole bytes, rounded up.
qint64 containerBytes(Container container, const MuxedFile& file);

// The packets an audio codec makes over `seconds`, by its frame duration: AAC 1,024 samples,
// MP3 1,152, AC-3 and E-AC-3 1,536, Opus 20 ms, PCM by the muxer's block. `frameSamples` where
// the file states it wins over the codec's default; a codec unknown here counts as AAC.
qint64 audioPacketsOf(QStringView codec, int sampleRate, int frameSamples, double seconds);

}  // namespace encoder
