#include "core/videofile/words/BitsPerPixel.h"

#include "core/videofile/words/VideoFileText.h"

#include <algorithm>
#include <cmath>

namespace {

// A picture the figure can be told for: its size and rate are known.
struct Picture {
    int width;
    int height;
    FrameRate rate;
    Ratio sampleAspect;

    qint64 pixels() const { return qint64(width) * height; }
};

QList<Picture> picturesOf(const QList<VideoStreamFacts>& videos)
{
    QList<Picture> pictures;
    for (const VideoStreamFacts& video : videos) {
        const FrameRate rate = video.averageRate.isKnown() ? video.averageRate : video.nominalRate;
        if (!video.width || !video.height || !rate.isKnown()) continue;
        pictures << Picture{*video.width, *video.height, rate, video.sampleAspect};
    }
    return pictures;
}

// Picture sizes are written without group separators in every language: 1920×1080.
QString sizeText(int width, int height)
{
    return QString::number(width) + QChar(0x00D7) + QString::number(height);
}

// The size a picture is shown at, where its pixels are not square.
QString shownSizeText(const Picture& picture)
{
    if (!picture.sampleAspect.isKnown()) return {};
    const double shown = std::round(picture.width * picture.sampleAspect.value());
    if (!(shown >= 1 && shown <= 1e6) || int(shown) == picture.width) return {};
    return QStringLiteral(" (shown as %1)").arg(sizeText(int(shown), picture.height));
}

QString rangeText(const QString& low, const QString& high)
{
    return low == high ? low : low + QChar(0x2013) + high;
}

}  // namespace

double bitsPerPixel(double videoBitsPerSecond, int width, int height, double framesPerSecond)
{
    const double perSecond = double(width) * double(height) * framesPerSecond;
    if (!(perSecond > 0) || !(videoBitsPerSecond > 0)) return 0;
    return videoBitsPerSecond / perSecond;
}

QString bitsPerPixelText(double videoBitsPerSecond, const QList<VideoStreamFacts>& videos,
                         const QLocale& locale)
{
    const QList<Picture> pictures = picturesOf(videos);
    if (pictures.isEmpty()) return {};
    const auto figure = [videoBitsPerSecond](const Picture& p) {
        return bitsPerPixel(videoBitsPerSecond, p.width, p.height, p.rate.value());
    };
    const auto byFigure = [&figure](const Picture& a, const Picture& b) {
        return figure(a) < figure(b);
    };
    const auto bySize = [](const Picture& a, const Picture& b) { return a.pixels() < b.pixels(); };
    const auto byRate = [](const Picture& a, const Picture& b) {
        return a.rate.value() < b.rate.value();
    };
    const auto [leastBits, mostBits] =
        std::minmax_element(pictures.begin(), pictures.end(), byFigure);
    const auto [smallest, largest] = std::minmax_element(pictures.begin(), pictures.end(), bySize);
    const auto [slowest, fastest] = std::minmax_element(pictures.begin(), pictures.end(), byRate);

    const QString bits = rangeText(locale.toString(figure(*leastBits), 'f', 3),
                                   locale.toString(figure(*mostBits), 'f', 3));
    QString size = rangeText(sizeText(smallest->width, smallest->height),
                             sizeText(largest->width, largest->height));
    if (size == sizeText(smallest->width, smallest->height)) size += shownSizeText(*smallest);
    const QString rate =
        rangeText(FrameRateText(slowest->rate, locale), FrameRateText(fastest->rate, locale));
    return QStringLiteral("%1 bits per pixel at %2, %3 fps").arg(bits, size, rate);
}
