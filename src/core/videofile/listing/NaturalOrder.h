#pragma once

#include <QByteArrayView>

// The order a person expects of file names: "ep2" before "ep10", "Ep3" beside "ep3".
//
// Runs of digits compare by their value (of any length: no number overflows), everything else
// byte by byte with ASCII letters folded to one case; names still equal then compare by their
// plain bytes, so the order is total. It works on the file system's bytes rather than through
// QCollator, whose order depends on the user's locale and the ICU version (punctuation ignored
// or not, where capitals go) and which needs text, where a name that is not UTF-8 would lose its
// bytes: the same folder lists in the same order on every machine.
bool naturalLess(QByteArrayView a, QByteArrayView b);
