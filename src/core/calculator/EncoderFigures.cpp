#include "core/calculator/EncoderFigures.h"

#include "core/calculator/Units.h"

#include <cmath>

namespace {

// Beyond 2^53 a double no longer holds every whole number; no real file comes near it.
constexpr double kLargestWhole = 9007199254740992.0;

qint64 wholeNotBelowZero(double value)
{
    if (!(value > 0)) return 0;  // also NaN
    if (value >= kLargestWhole) return static_cast<qint64>(kLargestWhole);
    return static_cast<qint64>(std::floor(value));
}

}  // namespace

EncoderBitrate encoderBitrateOf(double videoBitsPerSecond, double audioBitsPerSecond)
{
    EncoderBitrate b;
    b.videoBitsPerSecond = wholeNotBelowZero(videoBitsPerSecond);
    b.totalBitsPerSecond = b.videoBitsPerSecond + wholeNotBelowZero(audioBitsPerSecond);
    return b;
}

qint64 mbpsSteps(double videoBitsPerSecond, int shownPosition)
{
    const double shown = Units::videoBitsPerSecond(shownPosition);
    const double step = Units::kMega / Units::kVideoStepsPerMbps;
    if (shownPosition >= 0 && videoBitsPerSecond > shown - step * 1e-6 &&
        videoBitsPerSecond < shown + step)
        return shownPosition;
    return wholeNotBelowZero(videoBitsPerSecond / Units::kMega * Units::kVideoStepsPerMbps);
}

QString mbpsText(qint64 steps, const QLocale& locale)
{
    QLocale fraction = locale;
    fraction.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(steps / Units::kVideoStepsPerMbps) + locale.decimalPoint() +
           fraction.toString(steps % Units::kVideoStepsPerMbps)
               .rightJustified(4, locale.zeroDigit().at(0));
}

QString videoBitrateDescription(qint64 mbpsSteps, const EncoderBitrate& bitrate,
                                const QLocale& locale)
{
    return QStringLiteral(
               "%1 Mbps = %2 bit/s — for encoders (1 kbit/s = %3 bit/s): video %4 "
               "kbit/s, with audio %5 kbit/s")
        .arg(mbpsText(mbpsSteps, locale), locale.toString(bitrate.videoBitsPerSecond),
             locale.toString(1000), QString::number(bitrate.videoKbit()),
             QString::number(bitrate.totalKbit()));
}

FileSizeBytes fileSizeOf(double bits)
{
    return FileSizeBytes{wholeNotBelowZero(bits / 8)};
}

QString fileSizeDescription(const FileSizeBytes& size, const QLocale& locale)
{
    return QStringLiteral("%1 MB = %2 bytes (%3 GB)")
        .arg(locale.toString(size.megabytes()), locale.toString(size.bytes),
             locale.toString(static_cast<double>(size.bytes) / 1e9, 'f', 2));
}

QString Medium::caption() const
{
    return QStringLiteral("%1 — %2 MB").arg(QString::fromUtf8(name)).arg(megabytes());
}

const std::array<Medium, 9>& media()
{
    static const std::array<Medium, 9> media{{
        {"CD", 737280000},
        {"DVD-5", 4700372992},
        {"DVD-9", 8543666176},
        {"FAT32 file limit", 4294967295},
        {"Upload limit 10 MB", 10000000},
        {"Upload limit 25 MB", 25000000},
        {"Upload limit 50 MB", 50000000},
        {"Upload limit 100 MB", 100000000},
        {"Upload limit 500 MB", 500000000},
    }};
    return media;
}

QLocale descriptionLocale(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale;
}
