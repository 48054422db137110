#include "differential/Transcript.h"

#include "ui/KeptLines.h"

#include <QCryptographicHash>

namespace differential {

namespace {

const QString kHeadingStart = QStringLiteral("== session ");
const QString kFileStart = QStringLiteral("\nfile: ");

}  // namespace

QString Heading(std::uint64_t seed, int session, int actions)
{
    return kHeadingStart +
           QStringLiteral("%1, seed %2, %3 actions").arg(session).arg(seed).arg(actions);
}

QString Entry(const QString& heading, const QStringList& reported, const QByteArray& file)
{
    QString entry = heading + QLatin1Char('\n');
    for (const QString& message : reported)
        entry += QStringLiteral("reported: ") + message + QLatin1Char('\n');
    entry += kFileStart.mid(1) +
             QStringLiteral("%1 bytes, sha256 %2\n")
                 .arg(file.size())
                 .arg(QString::fromLatin1(
                     QCryptographicHash::hash(file, QCryptographicHash::Sha256).toHex()));
    // Every line end shows as \x0a followed by a real one; a last line without one gets a real
    // one all the same, so that the next heading starts a line.
    entry += startup::Readable(file, true);
    if (!entry.endsWith(QLatin1Char('\n'))) entry += QLatin1Char('\n');
    return entry;
}

QString Digest(const QString& entry)
{
    const qsizetype file = entry.indexOf(kFileStart);
    return file < 0 ? entry : entry.left(entry.indexOf(QLatin1Char('\n'), file + 1) + 1);
}

bool Agrees(const QString& before, const QString& now)
{
    return before == now || before == Digest(now);
}

QString FirstDifference(const QString& before, const QString& now)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = now.split(QLatin1Char('\n'));
    // The digest differs with any byte; the bytes show which, where the entries hold them.
    const auto same = [&](qsizetype line) {
        const bool bytesFollow = line + 1 < a.size() && line + 1 < b.size();
        return a[line] == b[line] || (bytesFollow && a[line].startsWith(kFileStart.mid(1)) &&
                                      b[line].startsWith(kFileStart.mid(1)));
    };
    qsizetype line = 0;
    while (line < a.size() && line < b.size() && same(line)) ++line;
    const auto text = [line](const QStringList& lines) {
        return line < lines.size() ? lines[line] : QStringLiteral("(no such line)");
    };
    return QStringLiteral("line %1 of its entry\n  before: %2\n  now:    %3")
        .arg(line + 1)
        .arg(text(a), text(b));
}

std::map<QString, QString> Entries(const QString& transcript)
{
    std::map<QString, QString> entries;
    QString* current = nullptr;
    // Each line gets its line end back; the transcript's last one ends no further line.
    QStringView text(transcript);
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    for (const QStringView line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(kHeadingStart)) current = &entries[line.toString()];
        if (current) *current += line.toString() + QLatin1Char('\n');
    }
    return entries;
}

}  // namespace differential
