#pragma once

#include <QByteArray>
#include <QList>

// The program's arguments, its own name first, as the bytes of a file's name that the file
// reader takes (core/videofile/listing/FileNameBytes.h). On Linux these are argv's bytes
// themselves. Windows hands main() its arguments in the ANSI code page, which has no letter for
// most names: there they come from the command line's own UTF-16, in UTF-8. Called once the
// application object has taken its options.
QList<QByteArray> commandLine(int argc, const char* const* argv);
