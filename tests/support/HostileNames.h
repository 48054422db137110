#pragma once

// File names that break commands written without care: a shell's expansions and quotes, its
// separators, a line break, what cmd and history expansion read, a name taken for an option or a
// protocol, and bytes that are not UTF-8. Each is a name a Linux folder can hold.
#include <QByteArray>
#include <QList>

inline const QList<QByteArray>& hostileNames()
{
    static const QList<QByteArray> names = {
        "$(touch ran-dollar)",
        "`touch ran-backtick`",
        "it's \"both\" quotes",
        "line\nbreak",
        "semi;colon & amp | pipe",
        "100% off!",
        "-y",
        "--help",
        "http:not-a-protocol",
        "$HOME and ${PATH}",
        "glob * ? [ab]",
        "~tilde",
        "a=b",
        " space first and tab\tinside ",
        "back\\slash\\",
        "#not a comment",
        "\xe9t\xe9 latin-1",        // not UTF-8
        "mixed \xc3\xa9 and \xe9",  // UTF-8 beside a byte that is not
        "\xff\xfe",
        "\xe2\x80\x98smart\xe2\x80\x99 \xe2\x80\x9a\xe2\x80\x9b quotes",
        "'",
        "''",
        "carriage\rreturn",
        // One name, cut after its hex escape so that the escape ends there.
        "\x01"  // NOLINT(bugprone-suspicious-missing-comma)
        "control",
        "{a,b}",
        "<in >out",
    };
    return names;
}
