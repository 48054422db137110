#pragma once

#include <QString>
#include <QWidget>

// The window's title strip: a black strip with one header band, shaded from the accent colour on
// the left to a dark olive on the right, that carries the hosted tool's caption in black bold
// Comic Sans MS. It takes no mouse input of its own, so a press on it reaches the window, which
// moves itself.
class TitleStrip : public QWidget {
    Q_OBJECT

public:
    explicit TitleStrip(QWidget* parent = nullptr);

    // The caption of the header band.
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
};
