#include "ScratchFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

ScratchFile::ScratchFile(const char* suffix)
    : m_path(QDir::tempPath() +
             QStringLiteral("/velt-fuzz-%1%2").arg(getpid()).arg(QLatin1String(suffix)))
{}

ScratchFile::~ScratchFile()
{
    QFile::remove(m_path);
}

void ScratchFile::Write(QByteArrayView bytes) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes.data(), bytes.size()) != bytes.size()) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(m_path));
        // No destructor runs after abort, so the file stays behind.
        std::abort();
    }
}
