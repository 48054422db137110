#pragma once

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <functional>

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
// Detached, a step changes only the up-down's own position; its owner reacts in the events.
//
// Min, Max and Position saturate to -32768..32767. Steps clamp into the range, never wrap.
// A range whose Max lies below Min is taken as the span between the two.
class UpDown : public QWidget {
    Q_OBJECT

public:
    enum class Direction { None, Up, Down };
    enum class Button { Next, Prev };  // Next = the up arrow, Prev = the down arrow

    // Raised before a step or an assignment changes the position. Clearing allowChange cancels
    // it. For a step, newValue is where the step would land before clamping (saturated to 16
    // bits) and the direction is None when that lies beyond the bound it heads for.
    using ChangingExEvent =
        std::function<void(QObject* sender, bool& allowChange, int newValue, Direction direction)>;
    // Raised after a step that moved the position.
    using ClickEvent = std::function<void(QObject* sender, Button button)>;

    static constexpr int kWidth = 15;

    explicit UpDown(QWidget* parent = nullptr);

    ChangingExEvent OnChangingEx;
    ClickEvent OnClick;

    int Min() const { return min_; }
    void setMin(int v);
    int Max() const { return max_; }
    void setMax(int v);

    // Attached: takes the field's number first, when it is a whole number within the range.
    int Position();
    // Clamps into the range; raises OnChangingEx (direction None) when the position changes.
    // Attached: the field then shows the position.
    void setPosition(int v);

    int Increment() const { return increment_; }
    void setIncrement(int v) { increment_ = v; }

    bool Thousands() const { return thousands_; }
    void setThousands(bool v) { thousands_ = v; }

    QLineEdit* Associate() const;
    void setAssociate(QLineEdit* editor);  // nullptr = detached

    // Exactly what a click on that arrow does (nothing while disabled).
    void Click(Button button);

    // The text the field shows for a position.
    QString FormatPosition(int value) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QToolButton* MakeArrow(Qt::ArrowType arrow, const QString& name, const QString& accessible,
                           Button button);
    int Low() const { return std::min(min_, max_); }
    int High() const { return std::max(min_, max_); }
    void TakeEditorValue();
    void WriteEditor();
    void FollowEditor();
    void ColorArrows();

    QToolButton* up_;
    QToolButton* down_;
    // Kept as an object: while the field is being destroyed it is no longer a line edit, and
    // Editor() then gives none.
    QPointer<QObject> associate_;
    QLineEdit* Editor() const;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int increment_ = 1;
    bool thousands_ = true;
};
