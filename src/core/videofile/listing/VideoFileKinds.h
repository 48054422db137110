#pragma once

#include <QByteArray>
#include <QHash>
#include <QMimeDatabase>
#include <QString>

// Tells video files from the rest, for a listing of many files: each type is judged once.
class VideoFileKinds {
  public:
    // Why the regular file of this name is no video file: "no video file (text)", "(picture)",
    // "(subtitles)", "(playlist)", or the name its type goes by on the desktop ("PDF document");
    // "cannot be read" where only its bytes could tell and may not be read. Empty for a video
    // file, and for an audio file, which gives a length as well.
    //
    // The name decides where it says something (".mkv", ".srt"); the first bytes of the file
    // decide where it says nothing ("episode1") or more than one thing (".ts" is an MPEG
    // transport stream or a translation file), so a folder of videos is read without opening them.
    QString noVideoReason(const QByteArray& name);

  private:
    bool isVideo(const QMimeType& type);
    QString reasonFor(const QMimeType& type);
    QString reasonByContent(const QByteArray& name, const QString& fileName, bool nameHasTypes);

    QMimeDatabase m_types;
    QHash<QString, QString> m_reasons;  // by type name; empty for a video type
};
