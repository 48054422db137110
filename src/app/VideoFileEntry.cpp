#include "app/VideoFileEntry.h"

#include <cstring>

QList<QByteArray> fileArguments(int argc, const char* const* argv)
{
    QList<QByteArray> names;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--") == 0) first = 2;
    for (int i = first; i < argc; ++i) {
        if (argv[i][0] != '\0') names << QByteArray(argv[i]);
    }
    return names;
}
