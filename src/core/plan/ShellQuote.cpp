#include "core/plan/ShellQuote.h"
#include "core/text/Utf8.h"

#include <algorithm>

namespace {

bool isBareInShell(char c)
{
    // Letters, digits and punctuation sh gives no meaning to anywhere in a word. "=" and "~" are
    // left out: an assignment before a command, a home folder at a word's start.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == '/' || c == ':' || c == ',' || c == '+' || c == '@' ||
           c == '%';
}

bool isBareInPowerShell(QChar c)
{
    // Fewer than sh: "." is left out, since Windows PowerShell splits "-a.b" in two before a
    // native command sees it, "," makes an array, "@" splats and "%" is an alias at a word's start.
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
           u == '-' || u == ':' || u == '/';
}

bool isPowerShellQuote(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\'' || u == u'\u2018' || u == u'\u2019' || u == u'\u201A' || u == u'\u201B';
}

// One run of bytes in single quotes.
QByteArray singleQuoted(QByteArrayView bytes)
{
    QByteArray word = "'";
    for (const char c : bytes) {
        if (c == '\'')
            word += "'\\''";
        else
            word += c;
    }
    word += '\'';
    return word;
}

QByteArray printfEscapes(QByteArrayView bytes)
{
    QByteArray word = "\"$(printf '";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        word += '\\';
        word += char('0' + (byte >> 6));
        word += char('0' + ((byte >> 3) & 7));
        word += char('0' + (byte & 7));
    }
    word += "')\"";
    return word;
}

}  // namespace

QByteArray shellWord(QByteArrayView bytes)
{
    if (!bytes.isEmpty() && std::all_of(bytes.begin(), bytes.end(), isBareInShell))
        return bytes.toByteArray();
    return singleQuoted(bytes);
}

QByteArray shellWordAsText(QByteArrayView bytes)
{
    // The length of the text at `at`, or 0 for a byte written through printf: one that is not
    // UTF-8, or a control character an editor or a clipboard may change (a carriage return, a
    // tab). A line break stays as it is: printf's output would lose it at the end of a word.
    const auto textAt = [&bytes](qsizetype at) {
        const char c = bytes[at];
        if ((uchar(c) < 0x20 && c != '\n') || c == 0x7f) return 0;
        return text::utf8SequenceLength(bytes, at);
    };
    bool plain = true;
    for (qsizetype at = 0; plain && at < bytes.size(); at += std::max(textAt(at), 1))
        plain = textAt(at) > 0;
    if (plain) return shellWord(bytes);
    // Runs of text in single quotes and runs of other bytes from printf, side by side: sh joins
    // them into one word.
    QByteArray word;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype start = at;
        const bool text = textAt(at) > 0;
        while (at < bytes.size() && (textAt(at) > 0) == text) at += text ? textAt(at) : 1;
        const QByteArrayView run = bytes.sliced(start, at - start);
        word += text ? singleQuoted(run) : printfEscapes(run);
    }
    return word;
}

QString powerShellWord(QStringView text)
{
    // Dashes alone are quoted: PowerShell may take a bare "--" for the end of its own parameters
    // and drop it before the program sees it.
    const bool onlyDashes =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char('-'); });
    if (!onlyDashes && std::all_of(text.begin(), text.end(), isBareInPowerShell))
        return text.toString();
    QString word = QStringLiteral("'");
    for (const QChar c : text) {
        word += c;
        if (isPowerShellQuote(c)) word += c;
    }
    word += QLatin1Char('\'');
    return word;
}
