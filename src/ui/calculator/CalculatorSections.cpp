// The video, length and file-size sections: what they show of their positions, and the user's
// entries in their fields, handed to the calculator.
#include "ui/calculator/CalculatorPanel.h"

#include "core/text/TextHelpers.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/Label.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

namespace {

// The video field's only accepted form is one digit, a point and four digits.
bool readDigits(const QString& text, int& value)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    value = text.toInt();
    return true;
}

void setBackground(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    widget->setPalette(p);
}

}  // namespace

void CalculatorPanel::showSection(Calculator::Section section)
{
    const int p = m_calculator.position(section);
    switch (section) {
        case Calculator::Video:
            m_videoField->setText(QString::number(p / 10000) + QLatin1Char('.') +
                                     padText(QString::number(p % 10000), QStringLiteral("0"), 4,
                                             true));
            break;
        case Calculator::Length:
            m_lengthTime->setSecondsOfDay(p);
            m_secondsCaption->setCaption(p == 1 ? QStringLiteral(" second.")
                                              : QStringLiteral(" seconds."));
            m_secondsText->setText(QString::number(p));
            // A wide product: a hand-edited frame rate must not overflow the count.
            m_framesText->setText(QString::number(static_cast<qint64>(p) * m_calculator.frameRate()));
            // A listener hears each count with its unit, as the eye reads it.
            m_secondsText->setAccessibleName(m_secondsText->text() + m_secondsCaption->text());
            m_framesText->setAccessibleName(m_framesText->text() + QLatin1Char(' ') +
                                        m_framesCaption->text());
            break;
        case Calculator::FileSize:
            m_fileSizeField->upDown()->setPosition(p);
            break;
        default:
            break;
    }
}

void CalculatorPanel::onLengthTimeEdited()
{
    m_calculator.enterLength(m_lengthTime->secondsOfDay());
}

void CalculatorPanel::enterLengthTime(int seconds)
{
    m_lengthTime->setSecondsOfDay(seconds);
    onLengthTimeEdited();
}

void CalculatorPanel::onVideoBitrateStepping(int, UpDown::Direction direction, bool*)
{
    // Only the direction counts: at an end of the arrows' own range there is none.
    if (direction != UpDown::Direction::None)
        m_calculator.stepVideoBitrate(direction == UpDown::Direction::Up);
}

void CalculatorPanel::onVideoBitrateFieldLeft()
{
    const QString text = m_videoField->text();
    if (text.size() < 6 || text.at(1) != QLatin1Char('.')) {
        // A malformed entry drops the video to the slider's minimum.
        m_calculator.setPosition(Calculator::Video, 0);
        m_videoField->clear();
        setBackground(m_videoField, errorColor());
        m_videoField->setFocus();
        return;
    }
    int whole = 0;
    int fraction = 0;
    if (!readDigits(text.left(1), whole) || !readDigits(text.right(4), fraction)) {
        m_videoField->clear();
        setBackground(m_videoField, errorColor());
        return;
    }
    m_calculator.enterVideoPosition(whole * 10000 + fraction);
    setBackground(m_videoField, normalFieldColor());
}

// The up-down takes the field's number, or keeps its position where its range refuses it.
void CalculatorPanel::onFileSizeFieldLeft()
{
    m_calculator.enterFileSize(m_fileSizeField->upDown()->position());
}

void CalculatorPanel::onFileSizeArrowClicked(UpDown::Button)
{
    onFileSizeFieldLeft();
}

void CalculatorPanel::onCopyClicked()
{
    // A click on a button takes the focus: the field is left first, and its exit check applies
    // a typed entry (then copied) or rejects it, which empties the field and may keep the focus
    // there. Copying an empty selection leaves the clipboard as it was.
    m_copyButton->setFocus(Qt::MouseFocusReason);
    m_videoField->selectAll();
    const QString text = m_videoField->selectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}
