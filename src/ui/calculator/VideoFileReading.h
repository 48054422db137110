#pragma once

#include "core/videofile/VideoFileList.h"
#include "core/videofile/VideoFileProbe.h"
#include "core/videofile/VideoFileSetProbe.h"
#include "core/videofile/VideoFileSetText.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class CalculatorPanel;
class QMenu;
class QPoint;
class QShortcut;
class QWidget;

// Video files' length taken into the calculator: the length section's context menu ("Length of a
// video file…"), the reading of dropped or named files and folders through the file reader, and
// what the calculator does with the answers. One file gives its length; several give their total.
// The words for the status line come out as reported(); reportEnded() tells that they no longer
// hold (the user changed the lock). While files are held, the video field's tooltip tells what
// the bitrate gives their pictures, and the copy button's menu offers the plan of a set.
//
// The host owns it; the panel it reads into outlives it.
class VideoFileReading : public QObject {
    Q_OBJECT

public:
    explicit VideoFileReading(CalculatorPanel& panel,
                              QString reader = VideoFileProbe::readerBesideProgram(),
                              int readers = VideoFileSetProbe::defaultReaderCount());

    // Reads the named files and folders (the file system's bytes) as one set. A set still being
    // read is dropped for it.
    void readFiles(const QList<QByteArray>& names);
    // Stops reading the set (Esc): the calculator stays as it was.
    void cancel();
    // The file dialog of the menu entry; several files picked in it are one set.
    void chooseFiles();

    // The length section's context menu: its one entry, which opens the file dialog.
    QMenu* lengthMenu(QWidget* parent);

signals:
    void reported(const QString& text, const QString& toolTip);
    void reportEnded();

private:
    // What was taken from the files, held until the lock changes or other files come.
    struct Held {
        QList<VideoFileSetFile> files;
        QStringList passedOver;
        LengthTaken taken;
        bool isSet = false;
        VideoFileReport words;  // of one file: its words do not change while it is held
    };

    void attachToLengthSection();
    void showLengthMenu(QWidget* widget, const QPoint& pos);
    void onProgressed(int done, int total);
    void showProgress();
    void onSetRead(const QList<VideoFileSetProbe::FileResult>& results);
    bool tellNoLength(const VideoFileSetProbe::FileResult& file);
    void onFilesRead(const QList<VideoFileSetProbe::FileResult>& results, QStringList passedOver);
    LengthTaken takeLength(qint64 seconds, int files);
    void hold(Held held);
    void release();
    void report(const QString& text, const QString& toolTip = {});
    void showHeld();
    void showPictureNote();
    void onQuantitiesChanged();
    void onLockChanged();
    QStringList listedPassedOver() const;
    void addPlanEntry(QMenu* menu);

    CalculatorPanel& m_panel;
    VideoFileSetProbe m_probe;
    QShortcut* m_cancelShortcut = nullptr;
    // A set shows its progress only once it takes long enough to be noticed.
    QTimer m_progressDelay;
    bool m_progressShown = false;
    int m_done = 0;
    VideoFileList m_reading;
    std::optional<Held> m_held;
    bool m_takingLength = false;
};
