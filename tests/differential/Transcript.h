#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The differential run's record: one entry per session, made of a heading that names the session
// (the seed, its number, how many actions), the failures the program reported during it, and the
// settings file it left, byte for byte in readable form. Two builds behave alike on a session
// when their entries for it are equal.
namespace differential {

QString Heading(std::uint64_t seed, int session, int actions);

QString Entry(const QString& heading, const QStringList& reported, const QByteArray& file);

// An entry without the file's bytes: its size and SHA-256 stand for them. Where a transcript
// holds a session this way, the session's file is compared by its digest alone.
QString Digest(const QString& entry);

// Whether `now`, a full entry, shows the session as `before` (full or a digest) holds it.
bool Agrees(const QString& before, const QString& now);

// Where two entries part: the number of the first line that differs, with both versions of it.
QString FirstDifference(const QString& before, const QString& now);

// The entries of a transcript by heading. Lines before the first heading (a comment on how the
// transcript was made) belong to none.
std::map<QString, QString> Entries(const QString& transcript);

}  // namespace differential
