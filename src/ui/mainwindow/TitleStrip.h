#pragma once

#include <QString>
#include <QWidget>

// The window's title strip: a black strip with one header band, shaded from the accent colour on
// the left to a dark olive on the right, that carries the hosted tool's caption in black bold
// Comic Sans MS. It takes no mouse input of its own, so a press on it reaches the window, which
// moves itself. It may carry a note right of the caption (what a status line would say where
// there is none), cut at a word to the room left, whole in its tooltip above its detail.
class TitleStrip : public QWidget {
    Q_OBJECT

  public:
    explicit TitleStrip(QWidget* parent = nullptr);

    // The caption of the header band.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The note and its detail (plain or rich text, for the tooltip); an empty note shows none.
    QString note() const { return m_note; }
    void setNote(const QString& note, const QString& detail);
    // What the note shows of itself, and what its tooltip shows.
    QString shownNote() const;
    QString noteToolTip() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QRectF band() const;
    QRect captionRect() const;
    QRect noteRect() const;

    QString m_caption;
    QString m_note;
    QString m_noteDetail;
};
