#pragma once

#include <QByteArrayView>

// Bytes read as UTF-8, strictly: the names of files are bytes, and only what is valid UTF-8 is
// text. Shared by the plan's names and the shells' quoting.

namespace text {

// The length of the UTF-8 sequence at `at` (1 to 4), or 0 where the bytes there are not UTF-8:
// a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF or cut short. Where
// `codePoint` is given, the sequence's code point goes there.
int utf8SequenceLength(QByteArrayView bytes, qsizetype at, char32_t* codePoint = nullptr);

// Every byte part of a valid UTF-8 sequence.
bool isUtf8(QByteArrayView bytes);

}  // namespace text
