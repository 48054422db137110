#pragma once

// A fragmented MP4 of 24 KB that makes libavformat's index take about 32 bytes of the reader's
// memory for each of `samples` samples: one of its track fragments states that many samples and
// no bytes of their own for any (their sizes are the track's default), so nothing in the file
// ends the list early. 25 million samples take a reader to 996 MiB of its 1 GiB; 14 million, to
// 640 MiB. Made from a damaged file of the reader's corpus whose fragment already stated 67
// million samples, each with a size of its own (which the file's end cuts short).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

inline QByteArray memoryHungryMp4(quint32 samples)
{
    QFile damaged(QStringLiteral(VELT_READER_CORPUS "/memory-limit-fragmented-6028.mp4"));
    if (!damaged.open(QIODevice::ReadOnly)) return {};
    QByteArray file = damaged.readAll();
    // A track fragment run: its type, then a byte of version, three of flags and the count.
    for (qsizetype at = file.indexOf("trun"); at >= 0 && at + 12 <= file.size();
         at = file.indexOf("trun", at + 4)) {
        uchar* run = reinterpret_cast<uchar*>(file.data() + at);
        if (qFromBigEndian<quint32>(run + 8) < 1'000'000) continue;
        // Only a data offset: no sample has a size, a duration or flags of its own.
        qToBigEndian<quint32>(0x000001, run + 4);
        qToBigEndian<quint32>(samples, run + 8);
        return file;
    }
    return {};
}

// The file written as `path`; false where it could not be made.
inline bool writeMemoryHungryMp4(const QString& path, quint32 samples)
{
    const QByteArray bytes = memoryHungryMp4(samples);
    QFile file(path);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
