#pragma once

#include <QByteArray>
#include <QString>

// A file's name as the calculator hands it to the file reader (VideoFileProbe::read): bytes,
// UTF-8 on every platform. On Linux those are the name's own bytes in the file system, as Qt 6
// takes every name there (QFile::encodeName gives the same), and a dropped name that is no UTF-8
// keeps its raw bytes instead. Windows names are UTF-16, which UTF-8 holds whole, where
// QFile::encodeName would give the ANSI code page and lose every letter beyond it.
inline QByteArray fileNameBytes(const QString& name)
{
    return name.toUtf8();
}

inline QString fileNameText(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes);
}
