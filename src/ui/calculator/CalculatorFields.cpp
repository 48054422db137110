// The fields of the video, length and file-size sections: how they are made, what they show of
// their positions, and the user's entries in them, handed to the calculator.
#include "ui/calculator/CalculatorPanel.h"

#include "core/text/TextHelpers.h"
#include "ui/calculator/AudioSection.h"
#include "ui/calculator/FieldLook.h"
#include "ui/calculator/FormParts.h"
#include "ui/calculator/LockButton.h"
#include "ui/calculator/SliderSection.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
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

void CalculatorPanel::createNumberFields()
{
    m_videoField = named(new NumberField(m_videoSection), QStringLiteral("videoBitrateField"),
                         tr("Video bitrate in Mbps"));
    m_fileSizeField = named(new NumberField(m_fileSizeSection), QStringLiteral("fileSizeField"),
                            tr("File size in MB"));
    m_videoSection->setField(m_videoField);
    m_fileSizeSection->setField(m_fileSizeField);

    for (Label* caption : {m_audioSection->caption(), m_videoSection->caption(),
                           m_lengthSection->caption(), m_fileSizeSection->caption()})
        makeBold(caption);
    m_audioSection->placePcmBitrateField();

    m_videoField->setAllowDecimalPoint(true);
    m_videoField->setMaxTypedLength(6);
    m_videoField->move(230, m_videoSection->slider()->y());
    useFieldLook(m_videoField);
    m_videoField->resize(60, m_videoField->height());
    // Leaving the field or Enter applies the typed entry or rejects it: no "0" is put into an
    // empty one.
    m_videoField->setFillsEmptyOnLeave(false);
    connectGuarded(m_videoField, &NumberField::entryFinished, this,
                   &CalculatorPanel::onVideoBitrateFieldLeft);
    m_videoField->detachUpDown();
    m_videoField->title()->setCaption(QStringLiteral("Mbps"));
    m_videoField->placeTitle();
    m_videoField->upDown()->setMin(-10000);
    m_videoField->upDown()->setMax(10000);
    // Unguarded: the arrows' click is, and a failing step then moves nothing.
    connect(m_videoField->upDown(), &UpDown::changing, this,
            &CalculatorPanel::onVideoBitrateStepping);
    named(m_videoField->upDown(), QStringLiteral("videoBitrateUpDown"), tr("Step the video bitrate"));

    m_fileSizeField->setMaxTypedLength(4);
    m_fileSizeField->upDown()->setMax(m_calculator.fileSizeFieldMaximum());
    m_fileSizeField->move(230, m_fileSizeSection->slider()->y());
    m_fileSizeField->resize(60, m_fileSizeField->height());
    useFieldLook(m_fileSizeField);
    m_fileSizeField->setFillsEmptyOnLeave(false);
    connectGuarded(m_fileSizeField, &NumberField::entryFinished, this,
                   &CalculatorPanel::onFileSizeFieldLeft);
    // Unguarded, as the video field's arrows.
    connect(m_fileSizeField->upDown(), &UpDown::clicked, this,
            &CalculatorPanel::onFileSizeFieldLeft);
    m_fileSizeField->title()->setCaption(QStringLiteral("MB"));
    m_fileSizeField->placeTitle();
    named(m_fileSizeField->upDown(), QStringLiteral("fileSizeUpDown"), tr("Step the file size"));

    // The section colours are the panels' alone. The controls on them take the free colour as
    // their own: a lock then recolours just the panels, instead of every control on them, each
    // drawn afresh because the style's cached drawings are kept per palette.
    const QColor freeColor = freeSectionColor();
    for (Panel* section : {m_videoSection, m_lengthSection, m_fileSizeSection}) {
        for (QWidget* control : section->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control->testAttribute(Qt::WA_SetPalette)) continue;  // the fields have their own
            QPalette p = control->palette();
            p.setColor(QPalette::Window, freeColor);
            control->setPalette(p);
        }
    }

    // Keyboard order in the video section: lock button, slider, editor, then the copy button.
    QWidget::setTabOrder(m_videoSection->lock(), m_videoSection->slider());
    QWidget::setTabOrder(m_videoSection->slider(), m_videoField);
    QWidget::setTabOrder(m_videoField, m_copyButton);

    wireEncoderFigures();
}

void CalculatorPanel::showSection(Calculator::Section section)
{
    const int p = m_calculator.position(section);
    switch (section) {
        case Calculator::Video:
            m_videoField->setText(QString::number(p / 10000) + QLatin1Char('.') +
                                  padText(QString::number(p % 10000), QStringLiteral("0"), 4, true));
            break;
        case Calculator::Length:
            m_lengthTime->setSecondsOfDay(p);
            showLengthCounts(p);
            break;
        case Calculator::FileSize:
            m_fileSizeField->upDown()->setPosition(p);
            break;
        default:
            break;
    }
}

void CalculatorPanel::showLengthCounts(int seconds)
{
    m_secondsCaption->setCaption(seconds == 1 ? QStringLiteral(" second.")
                                              : QStringLiteral(" seconds."));
    m_secondsText->setText(QString::number(seconds));
    // A wide product: a hand-edited frame rate must not overflow the count.
    m_framesText->setText(QString::number(static_cast<qint64>(seconds) * m_calculator.frameRate()));
    // A listener hears each count with its unit, as the eye reads it.
    m_secondsText->setAccessibleName(m_secondsText->text() + m_secondsCaption->text());
    m_framesText->setAccessibleName(m_framesText->text() + QLatin1Char(' ') +
                                    m_framesCaption->text());
}

void CalculatorPanel::onLengthTimeEdited()
{
    m_calculator.enterLength(m_lengthTime->secondsOfDay());
}

void CalculatorPanel::onVideoBitrateStepping(int, UpDown::Direction direction)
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
        setBackground(m_videoField, accentColor());
        m_videoField->setFocus();
        return;
    }
    int whole = 0;
    int fraction = 0;
    if (!readDigits(text.left(1), whole) || !readDigits(text.right(4), fraction)) {
        m_videoField->clear();
        setBackground(m_videoField, accentColor());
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
