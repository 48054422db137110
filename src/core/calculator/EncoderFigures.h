#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <array>

// The calculator counts in powers of two (1 Mbps = 1,048,576 bit/s, 1 MB = 1,048,576 bytes);
// encoders count 1 kbit/s = 1,000 bit/s, and media state their capacity in bytes. These turn the
// calculator's quantities into the numbers a user takes to an encoder or a medium.
//
// Every figure is a whole number rounded down, so that a size target is never exceeded, and
// never below zero: a computed quantity below zero (the audio alone needs more than the total)
// counts as 0, one beyond 2^53 as 2^53, and NaN as 0.

// A bitrate in whole bit/s as encoders take it.
struct EncoderBitrate {
    qint64 videoBitsPerSecond = 0;
    qint64 totalBitsPerSecond = 0;  // video plus audio

    qint64 videoKbit() const { return videoBitsPerSecond / 1000; }
    qint64 totalKbit() const { return totalBitsPerSecond / 1000; }
};

EncoderBitrate encoderBitrateOf(double videoBitsPerSecond, double audioBitsPerSecond);

// The video bitrate in steps of 0.0001 Mbps, as the video field shows it. The field shows its
// slider's position; a bitrate within one step above it is that position (this also absorbs the
// last-place error of p / 10,000 × 1,048,576), while a computed bitrate the slider could not
// follow (below its minimum, beyond its maximum) is shown as it is.
qint64 mbpsSteps(double videoBitsPerSecond, int shownPosition);

// "2.2000" with the locale's decimal point (and group separators in a huge whole part).
QString mbpsText(qint64 steps, const QLocale& locale);

// The video field's tooltip: "2.2000 Mbps = 2,306,867 bit/s — for encoders (1 kbit/s =
// 1,000 bit/s): video 2306 kbit/s, with audio 2700 kbit/s". The kbit/s figures are the ones to
// type into an encoder, so they carry no separator.
QString videoBitrateDescription(qint64 mbpsSteps, const EncoderBitrate& bitrate,
                                const QLocale& locale);

// A file size (held in bits) in whole bytes, and in whole MB as the file-size slider counts it.
struct FileSizeBytes {
    qint64 bytes = 0;
    qint64 megabytes() const { return bytes / 1048576; }
};

FileSizeBytes fileSizeOf(double bits);

// The file-size field's tooltip: "4,096 MB = 4,294,967,296 bytes (4.29 GB)", gigabytes of
// 1,000,000,000 bytes, to the nearest hundredth.
QString fileSizeDescription(const FileSizeBytes& size, const QLocale& locale);

// A medium a file is made to fit, with its capacity in bytes.
struct Medium {
    const char* name;
    qint64 capacityBytes;

    // The largest whole MB (of 1,048,576 bytes) that fits.
    int megabytes() const { return static_cast<int>(capacityBytes / 1048576); }
    // "DVD-5 — 4482 MB"
    QString caption() const;
};

// Discs, the FAT32 file limit and common upload limits (counted in MB of 1,000,000 bytes).
const std::array<Medium, 9>& media();

// Numbers as the user's locale writes them. The C locale, which a session without a language
// setting has, writes no group separators; the descriptions always want them.
QLocale descriptionLocale(QLocale locale);
