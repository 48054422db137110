#pragma once

#include "core/calculator/Calculator.h"
#include "core/encoder/Container.h"
#include "core/plan/SetPlan.h"
#include "core/plan/SetReading.h"
#include "core/text/TextRoom.h"
#include "core/videofile/intake/LengthTaken.h"
#include "core/videofile/reader/VideoFileProbe.h"
#include "core/videofile/reader/VideoFileSetProbe.h"
#include "core/videofile/words/VideoFileSetText.h"
#include "core/videofile/words/VideoFileText.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Video files taken into the calculator: named or dropped files and folders read as one set
// (SetReading), what of them counts, their length taken through the calculator's own entry as
// the length plan says (SetLength.h), and what the files hold while they are held. One file gives
// its length; several give their total.
//
// What the view shows comes out of it: the status line's words and their tooltip (reported(),
// and reportEnded() once they no longer hold because the user changed the lock), the set's
// shares, which follow the bitrates, the video field's note of the bits per pixel, and the plan of
// a set for the copy menu. The view decides only when a slow reading's progress is told.
//
// The calculator outlives it.
class VideoFileIntake : public QObject {
    Q_OBJECT

  public:
    explicit VideoFileIntake(Calculator& calculator,
                             QString reader = VideoFileProbe::readerBesideProgram(),
                             int readers = VideoFileSetProbe::defaultReaderCount(),
                             QObject* parent = nullptr);

    // Reads the named files and folders (the file system's bytes) as one set. A set still being
    // read is dropped for it.
    void readFiles(const QList<QByteArray>& names);
    // Stops reading the set (Esc): the calculator stays as it was, and what was told of the files
    // held before is told again.
    void cancel();
    bool isReading() const { return m_reading.isReading(); }

    // Tells how far the listing or the reading of several files is, and from then on each step
    // of it; the view calls it once they have taken long enough to be noticed. One file is told
    // at once, and so is a set whose listing was told.
    void tellProgress();
    bool tellsProgress() const { return m_progressShown; }

    // The room the tooltips have where they show, asked each time one is made (the screen the
    // calculator is on may change); without it, TextRoom's own.
    void setToolTipRoom(std::function<TextRoom()> room) { m_toolTipRoom = std::move(room); }
    // What a finished reading does runs through `guard` (Calculator::Guard), which may catch a
    // failure of the calculator's chains: it comes from the event loop, where no exception may
    // go. Without one, it runs as it is.
    void setGuard(Calculator::Guard guard) { m_guard = std::move(guard); }

    // --- A held set of several files, for the copy menu.
    bool holdsSet() const { return m_held && m_held->isSet; }
    int heldFiles() const { return m_held ? int(m_held->files.size()) : 0; }
    // Its plan in `container`, for its own length whatever the length section shows, at the
    // bitrate its shares are figured at. Only while holdsSet().
    SetPlan heldPlan(Container container) const;
    // Its files as the engine read them, for the plan's commands.
    QList<PlanInputFile> heldPlanFiles() const;
    // Whether the plan keeps each file's own audio (the default for a set) or encodes the
    // calculator's; the set's words follow.
    bool keepsEachFilesAudio() const { return m_held && m_held->keepAudio; }
    void setKeepEachFilesAudio(bool keep);

  signals:
    // The reading started (a new set) or ended (read or cancelled).
    void readingChanged(bool reading);
    // The listing of the set being read is done: how many files will be read.
    void listed(int files);
    void reported(const QString& text, const QString& toolTip);
    void reportEnded();
    // What the bitrate gives the pictures of the files held, a line for the video field's tooltip
    // and description; empty once nothing is held.
    void videoFieldNoteChanged(const QString& note);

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

    void onListed(int files);
    void onProgressed(int done, int total);
    void onCountProgressed(int permille);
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
    bool lengthIsTheSets() const;
    TextRoom toolTipRoom() const;

    Calculator& m_calculator;
    SetReading m_reading;
    QList<QByteArray> m_names;  // as the set being read was named
    std::function<TextRoom()> m_toolTipRoom;
    Calculator::Guard m_guard;
    bool m_progressShown = false;
    int m_done = 0;
    int m_found = 0;           // files found by the listing so far
    int m_countPermille = -1;  // of the count of the streams' bytes, -1 before it reports
    std::optional<Held> m_held;
    bool m_takingLength = false;
};
