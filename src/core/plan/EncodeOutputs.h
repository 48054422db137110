#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The paths the plan's commands read and write, as bytes.

// A relative path that begins with "-" as "./-…", the same file, which no program takes for one
// of its options.
QByteArray notAnOption(QByteArrayView path);

// Where a path's file name begins, after its last separator (`windowsNames`: "/" or "\").
qsizetype fileNameStart(QByteArrayView path, bool windowsNames);

// Where each source is encoded to: beside it as "NAME.velt.EXT" (its own extension replaced), or
// in `folder` under the same name. Never one of the sources, never another source's output: a
// name already taken becomes "NAME (2).velt.EXT", "NAME (3).velt.EXT", …. `windowsNames`: "\"
// parts a path too and names are compared without regard to ASCII case, as Windows does.
QList<QByteArray> encodeOutputs(const QList<QByteArray>& sources, QByteArrayView folder,
                                QByteArrayView extension, bool windowsNames);
