#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

// One run of a helper program (the file reader, the lister) whose standard output is read
// through the event loop; its standard input and error are the null device. Nothing here ever
// waits for the helper: one that is stopped, or still runs when this is destroyed, is killed and
// let go, and the system reaps it whenever it ends. A helper held in the kernel by a file system
// that stopped answering cannot end before the file system answers, and nothing of the program
// waits for that, at exit either. One source file per platform.
class HelperProcess : public QObject {
    Q_OBJECT

  public:
    explicit HelperProcess(QObject* parent = nullptr);
    // Lets a helper that still runs go, as stop() does.
    ~HelperProcess() override;

    // Runs the program with these arguments. Reports come from the event loop only, also the
    // failure to start. One run per object.
    void start(const QString& program, const QStringList& arguments);
    // Kills the helper and lets it go: nothing more is reported of it.
    void stop();
    bool isRunning() const;
    // What the helper has written since the last call.
    QByteArray readAll();

  signals:
    // More output is there to be read.
    void readyRead();
    // The helper has ended and all of its output is there. crashed: a signal ended it.
    void finished(int exitCode, bool crashed);
    // The program could not be started (it is not there, or may not be run).
    void failedToStart();

  private:
    struct Run;
    std::unique_ptr<Run> m_run;
};
