#include "ui/mainwindow/TitleStrip.h"

#include "ui/controls/Look.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor kBandGradientColor(0x37, 0x35, 0x07);
// The caption sits this far in from the band's left end.
constexpr int kCaptionIndent = 6;

}  // namespace

TitleStrip::TitleStrip(QWidget* parent) : QWidget(parent)
{
    // Comic Sans MS bold 10 pt: 13 pixels at the 96 dpi the layout is drawn for.
    QFont captionFont(QStringLiteral("Comic Sans MS"));
    captionFont.setPixelSize(13);
    captionFont.setBold(true);
    setFont(captionFont);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Title strip"));
}

void TitleStrip::setCaption(const QString& caption)
{
    if (caption == m_caption) return;
    m_caption = caption;
    setAccessibleDescription(caption);
    update();
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);

    // The band leaves a one-pixel black rim above and at the ends and a little more below it.
    const QRectF band = QRectF(rect()).adjusted(1, 1, -1, -2);
    QLinearGradient shade(band.topLeft(), band.topRight());
    shade.setColorAt(0, accentColor());
    shade.setColorAt(1, kBandGradientColor);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(band, 3, 3);

    const QRect textRect = band.toRect().adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
    painter.setPen(Qt::black);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
}
