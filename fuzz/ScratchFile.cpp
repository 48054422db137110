#include "ScratchFile.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

ScratchFile::ScratchFile(const char* suffix)
    : path_(QDir::tempPath() + QStringLiteral("/velt-fuzz-%1%2").arg(getpid()).arg(
                                   QLatin1String(suffix)))
{
}

ScratchFile::~ScratchFile()
{
    QFile::remove(path_);
}

void ScratchFile::Write(QByteArrayView bytes) const
{
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path_));
        std::abort();
    }
}
