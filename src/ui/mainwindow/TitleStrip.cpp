#include "ui/mainwindow/TitleStrip.h"

#include "ui/controls/Look.h"
#include "ui/controls/StatusText.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor kBandGradientColor(0x37, 0x35, 0x07);
// The caption sits this far in from the band's left end.
constexpr int kCaptionIndent = 6;
// The note keeps this far from the caption and from a button on the strip.
constexpr int kNoteGap = 12;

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
    setAccessibleDescription(m_note.isEmpty() ? caption : caption + QStringLiteral(" — ") + m_note);
    update();
}

void TitleStrip::setNote(const QString& note, const QString& detail)
{
    if (note == m_note && detail == m_noteDetail) return;
    m_note = note;
    m_noteDetail = detail;
    setAccessibleDescription(note.isEmpty() ? m_caption : m_caption + QStringLiteral(" — ") + note);
    update();
}

QRectF TitleStrip::band() const
{
    // The band leaves a one-pixel black rim above and at the ends and a little more below it.
    return QRectF(rect()).adjusted(1, 1, -1, -2);
}

QRect TitleStrip::captionRect() const
{
    return band().toRect().adjusted(kCaptionIndent, 0, -kCaptionIndent, 0);
}

QRect TitleStrip::noteRect() const
{
    const QRect caption = captionRect();
    int right = caption.right();
    // A button placed on the strip (the slim window's close box) keeps its room.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible()) right = std::min(right, child->x() - kNoteGap / 2);
    }
    const int left = caption.left() + fontMetrics().horizontalAdvance(m_caption) + kNoteGap;
    return QRect(QPoint(left, caption.top()), QPoint(right, caption.bottom()));
}

QString TitleStrip::shownNote() const
{
    const int width = noteRect().width();
    // A caption that fills the band leaves the note no room; the tooltip still has it.
    if (m_note.isEmpty() || width <= 0) return {};
    return fittedStatusText(m_note, QFontMetrics(formFont()), width);
}

QString TitleStrip::noteToolTip() const
{
    return m_note.isEmpty() ? QString() : wholeStatusToolTip(m_note, m_noteDetail);
}

bool TitleStrip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || m_note.isEmpty()) return QWidget::event(event);
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), noteToolTip(), this);
    return true;
}

void TitleStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);

    const QRectF band = this->band();
    QLinearGradient shade(band.topLeft(), band.topRight());
    shade.setColorAt(0, accentColor());
    shade.setColorAt(1, kBandGradientColor);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(band, 3, 3);

    const QRect textRect = captionRect();
    painter.setPen(Qt::black);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
    if (shownNote().isEmpty()) return;
    painter.setFont(formFont());
    painter.drawText(noteRect(), Qt::AlignRight | Qt::AlignVCenter, shownNote());
}
