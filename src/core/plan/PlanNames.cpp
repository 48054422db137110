#include "core/plan/PlanNames.h"

#include "core/text/Utf8.h"
#include "core/videofile/listing/FileNameBytes.h"

#include <QDir>
#include <QHash>

#include <algorithm>

namespace {

constexpr char16_t kHeldByte = 0xDC00;

QByteArray withSlashes(QByteArray path)
{
#ifdef Q_OS_WIN
    path.replace('\\', '/');
#endif
    return path;
}

bool isAbsolute(const QByteArray& path)
{
#ifdef Q_OS_WIN
    return path.startsWith('/') || (path.size() >= 3 && path.at(1) == ':' && path.at(2) == '/');
#else
    return path.startsWith('/');
#endif
}

// The path's folders and name, absolute, with "." and empty parts gone and ".." taken back, as
// the file system would walk them without links.
QList<QByteArray> partsOf(const QByteArray& named)
{
    QByteArray path = withSlashes(named);
    if (!isAbsolute(path)) path = withSlashes(fileNameBytes(QDir::currentPath())) + '/' + path;
    QList<QByteArray> parts;
    // The root stays the first part: "" for "/", "C:" on Windows, so that joining gives it back.
    const QList<QByteArray> split = path.split('/');
    parts << split.first();
    for (qsizetype i = 1; i < split.size(); ++i) {
        const QByteArray& part = split.at(i);
        if (part.isEmpty() || part == ".") continue;
        if (part == "..") {
            if (parts.size() > 1) parts.removeLast();
            continue;
        }
        parts << part;
    }
    return parts;
}

QByteArray joined(const QList<QByteArray>& parts, qsizetype from, qsizetype to)
{
    QByteArray path;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from) path += '/';
        path += parts.at(i);
    }
    return path;
}

QByteArray folderOf(const QList<QByteArray>& parts, qsizetype depth)
{
    // The root alone is "/" (or "C:/"), not "".
    return depth == 1 ? parts.first() + '/' : joined(parts, 0, depth);
}

}  // namespace

QString planNameOfBytes(const QByteArray& bytes)
{
    QString name;
    name.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = text::utf8SequenceLength(bytes, at, &codePoint);
        if (length == 0) {
            name += QChar(char16_t(kHeldByte + uchar(bytes.at(at))));
            ++at;
            continue;
        }
        if (codePoint >= 0x10000) {
            const char32_t below = codePoint - 0x10000;
            name += QChar(char16_t(0xD800 + (below >> 10)));
            name += QChar(char16_t(0xDC00 + (below & 0x3FF)));
        } else {
            name += QChar(char16_t(codePoint));
        }
        at += length;
    }
    return name;
}

QString escapedPlanName(const QString& name)
{
    QString escaped;
    escaped.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        const bool pairedLow =
            c >= 0xD800 && c <= 0xDBFF && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        if (pairedLow) {
            escaped += name.at(i);
            escaped += name.at(++i);
            continue;
        }
        switch (c) {
            case u'\\':
                escaped += QStringLiteral("\\\\");
                continue;
            case u'"':
                escaped += QStringLiteral("\\\"");
                continue;
            case u'\t':
                escaped += QStringLiteral("\\t");
                continue;
            case u'\n':
                escaped += QStringLiteral("\\n");
                continue;
            case u'\r':
                escaped += QStringLiteral("\\r");
                continue;
            default:
                break;
        }
        // Control characters and surrogates without their pair (a held byte among them).
        if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF))
            escaped += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
        else
            escaped += QChar(c);
    }
    return escaped;
}

PlanNames planNames(const QList<QByteArray>& paths)
{
    PlanNames result;
    if (paths.isEmpty()) return result;
    QList<QList<QByteArray>> all;
    all.reserve(paths.size());
    for (const QByteArray& path : paths) all << partsOf(path);
    // The folders shared: never the last part of a path, which is the file's own name.
    qsizetype depth = all.first().size() - 1;
    for (const QList<QByteArray>& parts : all) {
        depth = std::min(depth, parts.size() - 1);
        for (qsizetype i = 0; i < depth; ++i) {
            if (parts.at(i) != all.first().at(i)) {
                depth = i;
                break;
            }
        }
    }
    if (depth >= 1) result.folder = folderOf(all.first(), depth);
    for (const QList<QByteArray>& parts : all) {
        const qsizetype from = depth >= 1 ? depth : 0;
        result.names << planNameOfBytes(joined(parts, from, parts.size()));
    }
    // ".." taken back through a link can make two files' names one ("/a/link/../x.mkv" is not
    // "/a/x.mkv"): such files keep the names they were given.
    QHash<QString, int> seen;
    for (const QString& name : std::as_const(result.names)) ++seen[name];
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (seen.value(result.names.at(i)) > 1) result.names[i] = planNameOfBytes(paths.at(i));
    }
    return result;
}

QString planNameBelow(const QByteArray& folder, const QByteArray& path)
{
    const QList<QByteArray> parts = partsOf(path);
    const QByteArray whole = joined(parts, 0, parts.size());
    const QByteArray prefix = folder.endsWith('/') ? folder : folder + '/';
    if (!folder.isEmpty() && whole.startsWith(prefix) && whole.size() > prefix.size())
        return planNameOfBytes(whole.mid(prefix.size()));
    return planNameOfBytes(whole);
}
