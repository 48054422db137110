#include "ui/controls/UpDown.h"

#include "ui/controls/ErrorReport.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QToolButton>

#include <limits>

namespace {

constexpr qint64 kLowest = std::numeric_limits<qint16>::min();
constexpr qint64 kHighest = std::numeric_limits<qint16>::max();

int Saturate16(qint64 v)
{
    return static_cast<int>(std::clamp(v, kLowest, kHighest));
}

// A whole decimal number: an optional minus and ASCII digits, nothing else.
bool ParseWholeNumber(const QString& text, qint64& value)
{
    const int start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    if (text.size() == start || text.size() - start > 18) return false;
    for (int i = start; i < text.size(); ++i) {
        if (text.at(i) < QLatin1Char('0') || text.at(i) > QLatin1Char('9')) return false;
    }
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

}  // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(Qt::UpArrow, QStringLiteral("Up"), tr("Up"), Button::Next)),
      down_(MakeArrow(Qt::DownArrow, QStringLiteral("Down"), tr("Down"), Button::Prev))
{
    setAccessibleName(tr("Up-down arrows"));
    resize(kWidth, 21);
    ColorArrows();
}

QToolButton* UpDown::MakeArrow(Qt::ArrowType arrow, const QString& name, const QString& accessible,
                               Button button)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    // A click on an arrow must leave the focus in the field, so its exit handler does not run.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, button] { RunGuarded([&] { Click(button); }); });
    return b;
}

void UpDown::setMin(int v)
{
    min_ = Saturate16(v);
    position_ = std::clamp(position_, Low(), High());
}

void UpDown::setMax(int v)
{
    max_ = Saturate16(v);
    position_ = std::clamp(position_, Low(), High());
}

int UpDown::Position()
{
    TakeEditorValue();
    return position_;
}

void UpDown::setPosition(int v)
{
    TakeEditorValue();
    const int value = std::clamp(Saturate16(v), Low(), High());
    if (value != position_) {
        bool allow = true;
        if (OnChangingEx) OnChangingEx(this, allow, value, Direction::None);
        if (!allow) return;
        position_ = value;
    }
    WriteEditor();
}

void UpDown::Click(Button button)
{
    if (!isEnabled()) return;
    TakeEditorValue();
    const qint64 delta = button == Button::Next ? qint64{increment_} : -qint64{increment_};
    const qint64 target = position_ + delta;
    Direction direction = delta > 0 ? Direction::Up : delta < 0 ? Direction::Down : Direction::None;
    if ((delta > 0 && target > High()) || (delta < 0 && target < Low())) direction = Direction::None;

    bool allow = true;
    if (OnChangingEx) OnChangingEx(this, allow, Saturate16(target), direction);
    if (!allow) return;

    const int value = static_cast<int>(std::clamp<qint64>(target, Low(), High()));
    if (value == position_) return;
    position_ = value;
    WriteEditor();
    if (OnClick) OnClick(this, button);
}

QString UpDown::FormatPosition(int value) const
{
    QString digits = QString::number(qAbs(qint64{value}));
    if (thousands_) {
        const QString separator = QLocale().groupSeparator();
        for (int at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    }
    if (value < 0) digits.prepend(QLatin1Char('-'));
    return digits;
}

QLineEdit* UpDown::Editor() const
{
    return qobject_cast<QLineEdit*>(associate_.data());
}

QLineEdit* UpDown::Associate() const
{
    return Editor();
}

void UpDown::setAssociate(QLineEdit* editor)
{
    if (editor == associate_.data()) return;
    if (associate_) associate_->removeEventFilter(this);
    associate_ = editor;
    if (!editor) return;
    editor->installEventFilter(this);
    FollowEditor();
    WriteEditor();
}

void UpDown::TakeEditorValue()
{
    const QLineEdit* editor = Editor();
    if (!editor) return;
    QString text = editor->text();
    const QString separator = QLocale().groupSeparator();
    if (!separator.isEmpty()) text.remove(separator);
    qint64 value = 0;
    if (ParseWholeNumber(text, value) && value >= Low() && value <= High()) {
        position_ = static_cast<int>(value);
    }
}

void UpDown::WriteEditor()
{
    QLineEdit* editor = Editor();
    if (!editor) return;
    const QString text = FormatPosition(position_);
    if (editor->text() == text) return;
    // The field's owner sees its own change events only for typing and its own writes.
    const QSignalBlocker block(editor);
    editor->setText(text);
}

void UpDown::FollowEditor()
{
    const QLineEdit* editor = Editor();
    if (!editor) return;
    QRect field = editor->geometry();
    if (parentWidget() != editor->parentWidget() && parentWidget()) {
        const QPoint topLeft = parentWidget()->mapFromGlobal(editor->mapToGlobal(QPoint()));
        field.moveTopLeft(topLeft);
    }
    setGeometry(field.x() + field.width(), field.y(), kWidth, field.height());
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_.data() && Editor()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
                FollowEditor();
                break;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->modifiers() & ~Qt::KeypadModifier) break;
                if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) break;
                const Button button = key->key() == Qt::Key_Up ? Button::Next : Button::Prev;
                RunGuarded([&] { Click(button); });
                return true;
            }
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void UpDown::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ColorArrows();
}

void UpDown::ColorArrows()
{
    // The style paints arrows in the text colour of the window, which on a dark panel with light
    // captions would vanish into the light button face; take the button's text colour instead.
    for (QToolButton* arrow : {up_, down_}) {
        QPalette colors = arrow->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colors.setColor(group, QPalette::WindowText, palette().color(group, QPalette::ButtonText));
        }
        arrow->setPalette(colors);
    }
}
