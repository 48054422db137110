#pragma once

#include "core/videofile/intake/VideoFileIntake.h"
#include "core/videofile/reader/VideoFileProbe.h"
#include "core/videofile/reader/VideoFileSetProbe.h"

#include <QObject>
#include <QString>
#include <QTimer>

class CalculatorPanel;
class QEvent;
class QMenu;
class QPoint;
class QShortcut;
class QWidget;

// The widgets' side of taking video files into the calculator (VideoFileIntake, which it owns):
// the length section's context menu ("Length of video files…") and its file dialog, Esc to stop
// a reading, the delay before a slow reading's progress is told, the video field's note and the
// held set's plan in the copy button's menu. What the files mean is the intake's; this shows it.
//
// The host owns it; the panel it reads into outlives it.
class VideoFileIntakeView : public QObject {
    Q_OBJECT

  public:
    explicit VideoFileIntakeView(CalculatorPanel& panel,
                                 QString reader = VideoFileProbe::readerBesideProgram(),
                                 int readers = VideoFileSetProbe::defaultReaderCount());

    // Where files go in, and the words about them come out.
    VideoFileIntake& intake() { return m_intake; }

    // The length section's context menu: its one entry, which opens the file dialog.
    QMenu* lengthMenu(QWidget* parent);
    // The file dialog of the menu entry; several files picked in it are one set.
    void chooseFiles();

  protected:
    // The time field's own context menu, with the menu entry above its editing entries.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void attachToLengthSection();
    void showLengthMenu(QWidget* widget, const QPoint& pos);
    void onReadingChanged(bool reading);
    void onListed(int files);
    void addPlanEntry(QMenu* menu);

    CalculatorPanel& m_panel;
    VideoFileIntake m_intake;
    QWidget* m_lengthField = nullptr;
    QShortcut* m_cancelShortcut = nullptr;
    // A set's progress is told only once it takes long enough to be noticed.
    QTimer m_progressDelay;
};
