#pragma once

#include <QByteArrayView>
#include <QString>

// A file name's bytes as text that gives the same bytes back: UTF-8 read as UTF-8, and each byte
// of what is not UTF-8 as the lone surrogate U+DC80 + byte (U+DC80–U+DCFF), as Python's
// "surrogateescape" takes such names: os.fsencode() turns the text back into the name's bytes.
// Strict UTF-8: overlong forms, encoded surrogates and values beyond U+10FFFF are no UTF-8.
QString escapedName(QByteArrayView bytes);

