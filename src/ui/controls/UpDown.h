#pragma once

#include <QPointer>
#include <QWidget>

#include <algorithm>

class QLineEdit;
class QToolButton;

// A pair of arrow buttons, up over down, that step a 16-bit position.
//
// Attached to a line edit (Associate), the line edit is the position's companion field: a step
// starts from the number the field shows, the new position is written back into it (with
// thousands separators when Thousands is on), the Up and Down keys in the field step like the
// arrows, and the arrows stand right beside the field at its height, following it when it moves
// or resizes. Writing into the field never raises the field's signals.
//
// Detached, a step changes only the up-down's own position; its owner reacts to the signals.
//
// Min, Max and Position saturate to -32768..32767. Steps clamp into the range, never wrap.
// A range whose Max lies below Min is taken as the span between the two.
class UpDown : public QWidget {
    Q_OBJECT

  public:
    enum class Direction { None, Up, Down };
    enum class Button { Next, Prev };  // Next = the up arrow, Prev = the down arrow

    static constexpr int kWidth = 15;

    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return m_min; }
    void setMin(int v);
    int maximum() const { return m_max; }
    void setMax(int v);

    // Attached: takes the field's number first, when it is a whole number within the range.
    int position();
    // Clamps into the range; emits changing() (direction None) when the position changes.
    // Attached: the field then shows the position.
    void setPosition(int v);

    int increment() const { return m_increment; }
    void setIncrement(int v) { m_increment = v; }

    bool thousands() const { return m_thousands; }
    void setThousands(bool v) { m_thousands = v; }

    QLineEdit* associate() const;
    void setAssociate(QLineEdit* editor);  // nullptr = detached

    // Exactly what a click on that arrow does (nothing while disabled).
    void click(Button button);

    // The text the field shows for a position.
    QString formatPosition(int value) const;

  signals:
    // Emitted before a step or an assignment changes the position. Setting *allowChange to false
    // cancels it. For a step, newValue is where the step would land before clamping (saturated
    // to 16 bits) and the direction is None when that lies beyond the bound it heads for.
    void changing(int newValue, UpDown::Direction direction, bool* allowChange);
    // Emitted after a step that moved the position.
    void clicked(UpDown::Button button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QToolButton* makeArrow(Qt::ArrowType arrow, const QString& name, const QString& accessible,
                           Button button);
    int low() const { return std::min(m_min, m_max); }
    int high() const { return std::max(m_min, m_max); }
    void takeEditorValue();
    void writeEditor();
    void followEditor();
    void colorArrows();

    QToolButton* m_up;
    QToolButton* m_down;
    // Kept as an object: while the field is being destroyed it is no longer a line edit, and
    // companionEditor() then gives none.
    QPointer<QObject> m_associate;
    QLineEdit* companionEditor() const;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    int m_increment = 1;
    bool m_thousands = true;
};
