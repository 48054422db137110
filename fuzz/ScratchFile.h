#pragma once

#include <QByteArrayView>
#include <QString>

// The one file a fuzz target hands its input to code that reads from a path. Each process uses
// a single path under $TMPDIR (or /tmp), named after the process id, rewritten for every input
// and removed when the process ends normally.
class ScratchFile {
  public:
    // `suffix` ends the file name (".ini"), so the type guess of a reader has something to go by.
    explicit ScratchFile(const char* suffix);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const QString& Path() const { return m_path; }

    // Replaces the file's contents with `bytes`; aborts when that fails, since every check that
    // follows would be about a file we did not write.
    void Write(QByteArrayView bytes) const;

  private:
    QString m_path;
};
