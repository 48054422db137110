#include "ui/controls/Label.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOption>

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent)
{
    setCaption(caption);
}

void Label::setCaption(const QString& caption)
{
    setText(caption);
    fitToText();
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A bold caption is wider than a regular one.
    if (event->type() == QEvent::FontChange) fitToText();
}

// The size adjustSize() gives, measured once: QLabel's size hints lay the text out three times
// (as wide as it likes, at no width and at the most a widget takes), which for one line of text
// are one and the same measure. A few dozen captions are measured as the window is made.
void Label::fitToText()
{
    // A label that never had a text is as wide as its font's average letter; nothing to lay out.
    if (text().isEmpty()) {
        adjustSize();
        return;
    }
    Q_ASSERT(!wordWrap() && frameWidth() == 0 && margin() == 0 && indent() < 0 &&
             minimumWidth() == 0 && !Qt::mightBeRichText(text()));
    ensurePolished();
    const Qt::LayoutDirection direction =
        text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // As QLabel measures: no centring, whose halving could round the size.
    const Qt::Alignment align =
        QStyle::visualAlignment(direction, alignment()) & ~(Qt::AlignVCenter | Qt::AlignHCenter);
    int flags = static_cast<int>(align.toInt());
    // With a buddy, the & marks the shortcut letter instead of showing itself.
    if (buddy() && text().contains(QLatin1Char('&'))) {
        flags |= Qt::TextShowMnemonic;
        QStyleOption option;
        option.initFrom(this);
        if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
            flags |= Qt::TextHideMnemonic;
    }
    const QMargins margins = contentsMargins();
    const QSize marginSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect bounds =
        fontMetrics().boundingRect(0, 0, 2000 - marginSize.width(), 2000, flags, text());
    resize((bounds.size() + marginSize).expandedTo(minimumSize()));
}
