#pragma once

#include <QStatusBar>

class QLabel;

// A status bar with one panel of plain text across its whole width. The text stays while menus
// are browsed: it is not the status bar's temporary message, which status tips replace.
//
// A text wider than the panel is cut at a word, with "…" (fittedStatusText); the tooltip then
// holds the whole text above the status bar's own tooltip.
class StatusBar : public QStatusBar {
    Q_OBJECT

  public:
    explicit StatusBar(QWidget* parent = nullptr);

    // The whole text, however much of it the panel shows.
    QString simpleText() const { return m_text; }
    void setSimpleText(const QString& text);
    // What the panel shows of it.
    QString shownText() const;
    // What the tooltip shows: the status bar's tooltip, below the whole text where that is cut.
    QString toolTipText() const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showFitted();

    QLabel* m_panel;
    QString m_text;
};
