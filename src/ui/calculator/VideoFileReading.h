#pragma once

#include "core/videofile/VideoFileProbe.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class CalculatorPanel;
class QMenu;
class QPoint;
class QWidget;

// A video file's length taken into the calculator: the length section's context menu
// ("Length of a video file…"), the reading of dropped or named files through the file reader,
// and what the calculator does with the answer. The words for the status line come out as
// reported(); reportEnded() tells that they no longer hold (the user changed the lock).
class VideoFileReading : public QObject {
    Q_OBJECT

public:
    explicit VideoFileReading(CalculatorPanel& panel,
                              QString reader = VideoFileProbe::readerBesideProgram());

    // Reads the files in turn and takes the first one that reads; the others are counted as
    // left out. Names are the file system's bytes. A list given while one is read replaces it.
    void readFiles(const QList<QByteArray>& fileNames);
    // The file dialog of the menu entry.
    void chooseFile();

    // The length section's context menu: its one entry, which opens the file dialog.
    QMenu* lengthMenu(QWidget* parent);

signals:
    void reported(const QString& text, const QString& toolTip);
    void reportEnded();

private:
    void attachToLengthSection();
    void showLengthMenu(QWidget* widget, const QPoint& pos);
    void readNext();
    void onRead(const VideoFileProbe::Result& result);
    void takeLength(const VideoFileFacts& facts);
    void onLockChanged();
    QString currentName() const;

    CalculatorPanel& m_panel;
    VideoFileProbe m_probe;
    QList<QByteArray> m_pending;
    QByteArray m_current;
    int m_leftOut = 0;
    // The first failure of a drop, told when no file of it reads.
    QString m_firstFailure;
    bool m_takingLength = false;
};
