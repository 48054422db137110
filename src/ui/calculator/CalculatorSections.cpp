// The video, length and file-size sections: slider handlers, their editors, and the pull-back
// that keeps a locked section inside its slider's range.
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

constexpr double kMega = 1048576.0;

// The video field's only accepted form is one digit, a point and four digits.
bool ReadDigits(const QString& text, int& value)
{
    if (text.isEmpty()) return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    value = text.toInt();
    return true;
}

void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Base, color);
    widget->setPalette(p);
}

}  // namespace

void CalculatorPanel::onVideoSliderChanged()
{
    const int p = tbVideoBitrate->position();
    nseVideoBitrate->setText(QString::number(p / 10000) + QLatin1Char('.') +
                             PadText(QString::number(p % 10000), QStringLiteral("0"), 4, true));
    setVideoBitrate(kMega * (p / 10000.0));
    pullBack(LockVideo);
}

void CalculatorPanel::onLengthSliderChanged()
{
    const int p = tbLength->position();
    dtpLength->setSecondsOfDay(p);
    lbSecondsLabel->setCaption(p == 1 ? QStringLiteral(" second.") : QStringLiteral(" seconds."));
    lbSeconds->setText(QString::number(p));
    // A wide product: a hand-edited frame rate must not overflow the count.
    lbFrames->setText(QString::number(static_cast<qint64>(p) * m_fps));
    // A listener hears each count with its unit, as the eye reads it.
    lbSeconds->setAccessibleName(lbSeconds->text() + lbSecondsLabel->text());
    lbFrames->setAccessibleName(lbFrames->text() + QLatin1Char(' ') + lbFramesLabel->text());
    setLength(p);
    pullBack(LockLength);
}

void CalculatorPanel::onFileSizeSliderChanged()
{
    const int p = tbFileSize->position();
    nseFileSize->upDown()->setPosition(p);
    setFileSize(kMega * (p * 8.0));
    pullBack(LockFileSize);
}

bool CalculatorPanel::lockedSliderAtLimit(int lock) const
{
    const auto atEither = [](const Slider* slider) {
        return slider->position() == slider->maximum() || slider->position() == slider->minimum();
    };
    switch (lock) {
        case LockVideo:
            return atEither(tbVideoBitrate);
        case LockLength:
            // A short length never limits anything: only the maximum counts.
            return tbLength->position() == tbLength->maximum();
        case LockFileSize:
            return atEither(tbFileSize);
        default:
            return false;
    }
}

void CalculatorPanel::runSectionHandler(int section)
{
    switch (section) {
        case LockVideo:
            onVideoSliderChanged();
            break;
        case LockLength:
            onLengthSliderChanged();
            break;
        case LockFileSize:
            onFileSizeSliderChanged();
            break;
        default:
            break;
    }
}

// The locked section's handler turns its slider's limit back into the locked quantity; under the
// temporary lock the recalculation it runs computes the moved section from it instead.
//
// When the moved slider itself ends at a limit, no position fits both limits and the two
// handlers would pull each other back forever: a pull-back never starts another, so the chain
// ends with both sliders at their limits, each section holding the value its slider shows. The
// lock is restored however the handler ends.
void CalculatorPanel::pullBack(Lock moved)
{
    const int lock = m_lock;
    if (lock == LockNone || lock == moved || m_pullBackRunning || !lockedSliderAtLimit(lock))
        return;

    struct Restore {
        CalculatorPanel* self;
        int lock;
        ~Restore()
        {
            self->m_lock = lock;
            self->m_pullBackRunning = false;
        }
    } restore{this, lock};

    m_pullBackRunning = true;
    m_lock = moved;
    runSectionHandler(lock);
    // Where the moved slider stopped at a limit too, the value computed for it lies beyond that
    // limit; it keeps what its slider shows instead.
    takeShownValue(moved);
}

void CalculatorPanel::onLengthTimeEdited()
{
    tbLength->setPosition(dtpLength->secondsOfDay());
    // A picked time outside the range leaves the slider where it was; the picker must still be
    // set back to it.
    if (tbLength->position() == tbLength->maximum() || tbLength->position() == tbLength->minimum())
        onLengthSliderChanged();
}

void CalculatorPanel::onVideoBitrateStepping(bool&, int, UpDown::Direction direction)
{
    if (direction == UpDown::Direction::Up)
        tbVideoBitrate->setPosition(tbVideoBitrate->position() + 100);
    else if (direction == UpDown::Direction::Down)
        tbVideoBitrate->setPosition(tbVideoBitrate->position() - 100);
}

void CalculatorPanel::onVideoBitrateFieldLeft()
{
    const QString text = nseVideoBitrate->text();
    if (text.size() < 6 || text.at(1) != QLatin1Char('.')) {
        tbVideoBitrate->setPosition(0);
        nseVideoBitrate->clear();
        SetBackground(nseVideoBitrate, errorColor());
        nseVideoBitrate->setFocus();
        return;
    }
    int whole = 0;
    int fraction = 0;
    if (!ReadDigits(text.left(1), whole) || !ReadDigits(text.right(4), fraction)) {
        nseVideoBitrate->clear();
        SetBackground(nseVideoBitrate, errorColor());
        return;
    }
    tbVideoBitrate->setPosition(whole * 10000 + fraction);
    // A value beyond the range leaves the slider standing at its end, as the time picker's does:
    // the field must then show that end, not a bitrate nothing uses (and the copy button copies).
    if (tbVideoBitrate->position() != whole * 10000 + fraction && nseVideoBitrate->text() == text)
        onVideoSliderChanged();
    SetBackground(nseVideoBitrate, NormalFieldColor());
}

void CalculatorPanel::onFileSizeFieldLeft()
{
    tbFileSize->setPosition(nseFileSize->upDown()->position());
    // A number the arrows' range refuses leaves the slider where it was; the field must not go on
    // showing a size that nothing uses.
    nseFileSize->upDown()->setPosition(tbFileSize->position());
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
    btnBitrateCopyResult->setFocus(Qt::MouseFocusReason);
    nseVideoBitrate->selectAll();
    const QString text = nseVideoBitrate->selectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}
