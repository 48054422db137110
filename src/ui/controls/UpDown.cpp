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

int saturate16(qint64 v)
{
    return static_cast<int>(std::clamp(v, kLowest, kHighest));
}

// A whole decimal number: an optional minus and ASCII digits, nothing else.
bool parseWholeNumber(const QString& text, qint64& value)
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
      m_up(makeArrow(Qt::UpArrow, QStringLiteral("upArrow"), tr("Up"), Button::Next)),
      m_down(makeArrow(Qt::DownArrow, QStringLiteral("downArrow"), tr("Down"), Button::Prev))
{
    setAccessibleName(tr("Up-down arrows"));
    resize(kWidth, 21);
    colorArrows();
}

QToolButton* UpDown::makeArrow(Qt::ArrowType arrow, const QString& name, const QString& accessible,
                               Button button)
{
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    // A click on an arrow must leave the focus in the field, so its exit handler does not run.
    b->setFocusPolicy(Qt::NoFocus);
    connectGuarded(b, &QToolButton::clicked, this, [this, button] { click(button); });
    return b;
}

void UpDown::setMin(int v)
{
    m_min = saturate16(v);
    m_position = std::clamp(m_position, low(), high());
}

void UpDown::setMax(int v)
{
    m_max = saturate16(v);
    m_position = std::clamp(m_position, low(), high());
}

int UpDown::position()
{
    takeEditorValue();
    return m_position;
}

void UpDown::setPosition(int v)
{
    takeEditorValue();
    const int value = std::clamp(saturate16(v), low(), high());
    if (value != m_position) {
        bool allow = true;
        emit changing(value, Direction::None, &allow);
        if (!allow) return;
        m_position = value;
    }
    writeEditor();
}

void UpDown::click(Button button)
{
    if (!isEnabled()) return;
    takeEditorValue();
    const qint64 delta = button == Button::Next ? qint64{m_increment} : -qint64{m_increment};
    const qint64 target = m_position + delta;
    Direction direction = delta > 0 ? Direction::Up : delta < 0 ? Direction::Down : Direction::None;
    if ((delta > 0 && target > high()) || (delta < 0 && target < low()))
        direction = Direction::None;

    bool allow = true;
    emit changing(saturate16(target), direction, &allow);
    if (!allow) return;

    const int value = static_cast<int>(std::clamp<qint64>(target, low(), high()));
    if (value == m_position) return;
    m_position = value;
    writeEditor();
    emit clicked(button);
}

QString UpDown::formatPosition(int value) const
{
    QString digits = QString::number(qAbs(qint64{value}));
    if (m_thousands) {
        const QString separator = QLocale().groupSeparator();
        for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, separator);
    }
    if (value < 0) digits.prepend(QLatin1Char('-'));
    return digits;
}

QLineEdit* UpDown::companionEditor() const
{
    return qobject_cast<QLineEdit*>(m_associate.data());
}

QLineEdit* UpDown::associate() const
{
    return companionEditor();
}

void UpDown::setAssociate(QLineEdit* editor)
{
    if (editor == m_associate.data()) return;
    if (m_associate) m_associate->removeEventFilter(this);
    m_associate = editor;
    if (!editor) return;
    editor->installEventFilter(this);
    followEditor();
    // On attaching, the up-down's position wins over whatever the field showed.
    writeEditor();
}

void UpDown::takeEditorValue()
{
    const QLineEdit* editor = companionEditor();
    if (!editor) return;
    QString text = editor->text();
    const QString separator = QLocale().groupSeparator();
    if (!separator.isEmpty()) text.remove(separator);
    qint64 value = 0;
    if (parseWholeNumber(text, value) && value >= low() && value <= high()) {
        m_position = static_cast<int>(value);
    }
}

void UpDown::writeEditor()
{
    QLineEdit* editor = companionEditor();
    if (!editor) return;
    const QString text = formatPosition(m_position);
    // Setting even the same text would move the cursor and drop the selection and undo history.
    if (editor->text() == text) return;
    // The field's owner sees its own change events only for typing and its own writes.
    const QSignalBlocker block(editor);
    editor->setText(text);
}

void UpDown::followEditor()
{
    const QLineEdit* editor = companionEditor();
    if (!editor) return;
    QRect field = editor->geometry();
    // The field's geometry is relative to its own parent; with a different parent here, the corner
    // has to be converted through global coordinates.
    if (parentWidget() != editor->parentWidget() && parentWidget()) {
        const QPoint topLeft = parentWidget()->mapFromGlobal(editor->mapToGlobal(QPoint()));
        field.moveTopLeft(topLeft);
    }
    // x + width is the first column past the field; QRect::right() would be one pixel less and
    // overlap it.
    setGeometry(field.x() + field.width(), field.y(), kWidth, field.height());
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_associate.data() && companionEditor()) {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ParentChange:
                followEditor();
                break;
            case QEvent::KeyPress: {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (key->modifiers() & ~Qt::KeypadModifier) break;
                if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) break;
                const Button button = key->key() == Qt::Key_Up ? Button::Next : Button::Prev;
                runGuarded([&] { click(button); });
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
    // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    m_down->setGeometry(0, half, width(), height() - half);
}

void UpDown::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) colorArrows();
}

void UpDown::colorArrows()
{
    // The style paints arrows in the text colour of the window, which on a dark panel with light
    // captions would vanish into the light button face; take the button's text colour instead.
    for (QToolButton* arrow : {m_up, m_down}) {
        QPalette colors = arrow->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            colors.setColor(group, QPalette::WindowText,
                            palette().color(group, QPalette::ButtonText));
        }
        arrow->setPalette(colors);
    }
}
