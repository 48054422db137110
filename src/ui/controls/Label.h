#pragma once

#include <QLabel>

// A caption: one line of plain text that sizes itself to its text whenever the text or its font
// changes.
class Label : public QLabel {
    Q_OBJECT

  public:
    explicit Label(const QString& caption = {}, QWidget* parent = nullptr);

    void setCaption(const QString& caption);

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void fitToText();
};
