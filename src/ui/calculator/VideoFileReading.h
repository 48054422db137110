#pragma once

#include "core/plan/SetPlan.h"
#include "core/plan/SetReading.h"
#include "core/videofile/reader/VideoFileProbe.h"
#include "core/videofile/reader/VideoFileSetProbe.h"
#include "core/videofile/words/VideoFileSetText.h"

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
// the bitrate gives their pictures, and the copy button's menu offers the plan of a set. What the
// files mean (the listing, the reading, what is passed over, the plan) is the engine's
// (SetReading, planSet); this shows it and takes the length into the calculator.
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
        // For the plan: the files as the engine read them, what it passed over and left out.
        QList<PlanInputFile> planFiles;
        QList<PassedOverFile> planPassedOver;
        int leftOut = 0;
        qint64 seconds = 0;  // the set's length, the sum of the files' (SetLength.h)
        int lock = 0;        // the calculator's lock once the length was taken
        // The plan keeps each file's own audio (the default for a set), else the calculator's.
        bool keepAudio = true;
    };

    void attachToLengthSection();
    void showLengthMenu(QWidget* widget, const QPoint& pos);
    void onListed(int files);
    void onProgressed(int done, int total);
    void onCountProgressed(int permille);
    void showProgress();
    void onSetRead(const SetReading::Result& result);
    bool tellNoLength(const VideoFileSetProbe::FileResult& file);
    void onFilesRead(const SetReading::Result& result);
    LengthTaken takeLength(qint64 seconds, int files);
    void hold(Held held);
    // The set's tooltip tells how each file's audio bytes were known while the plan keeps it.
    void tellAudioKnown();
    void release();
    void report(const QString& text, const QString& toolTip = {});
    void showHeld();
    void showPictureNote();
    void onQuantitiesChanged();
    void onLockChanged();
    void addPlanEntry(QMenu* menu);
    SetPlan heldPlan() const;
    bool lengthIsTheSets() const;

    CalculatorPanel& m_panel;
    SetReading m_reading;
    QList<QByteArray> m_names;  // as the set being read was named
    QShortcut* m_cancelShortcut = nullptr;
    // A set shows its progress only once it takes long enough to be noticed.
    QTimer m_progressDelay;
    bool m_progressShown = false;
    int m_done = 0;
    int m_found = 0;  // files found by the listing so far
    int m_countPermille = -1;  // of the count of the streams' bytes, -1 before it reports
    std::optional<Held> m_held;
    bool m_takingLength = false;
};
