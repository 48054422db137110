#pragma once

#include <QStatusBar>

class QLabel;

// A status bar with one panel of plain text across its whole width. The text stays while menus
// are browsed: it is not the status bar's temporary message, which status tips replace.
class StatusBar : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusBar(QWidget* parent = nullptr);

    QString simpleText() const;
    void setSimpleText(const QString& text);

private:
    QLabel* m_panel;
};
