#pragma once

#include <string>

// The name libavformat is told for the reader's file: the file's ending, which some formats are
// known by where their first bytes are damaged (raw AC-3, MP3), on a name of no meaning of its
// own ("file.ac3"). Nothing else of the real name reaches libavformat, so that no part of it
// (a protocol's "scheme:", an image sequence's "%d", a folder) can mean anything to it. Empty for
// a name without an ending of letters and digits (a hidden file's ".ac3" is one, as libavformat
// sees it).
std::string nameHint(const std::string& path);
