#pragma once

#include <QLabel>

// A label that sizes itself to its text whenever the caption changes.
class Label : public QLabel {
    Q_OBJECT

public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    void setCaption(const QString& caption);

protected:
    void changeEvent(QEvent* event) override;
};
