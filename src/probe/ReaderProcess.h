#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the reader's process is allowed, set before it reads a byte: its CPU time and its memory
// (the bytes of its address space on Linux, of its committed memory on Windows) are limited, so
// that a demuxer that spins or that a damaged file sends allocating is stopped by the system as
// well as by the calculator's time limit. A limit that cannot be set leaves the calculator's.
// One source file per platform.
void confineReader(int cpuSeconds, std::uint64_t memoryBytes);

// The reader's arguments after its own name, a file name's as the file system spells it: argv's
// bytes on Linux, the UTF-16 command line in UTF-8 on Windows, whose argv has only the letters of
// the ANSI code page.
std::vector<std::string> readerArguments(int argc, char** argv);
