#include "core/plan/EncodeOutputs.h"

#include <QSet>

namespace {

bool isSeparator(char c, bool windowsNames)
{
    return c == '/' || (windowsNames && c == '\\');
}

// The same file's name written one way: "./", doubled separators and the case (on Windows) make
// no other file. Links and ".." are beyond what a name tells; the set was read through them.
QByteArray comparable(QByteArrayView path, bool windowsNames)
{
    QByteArray key;
    qsizetype at = 0;
    while (at < path.size()) {
        if (path.sliced(at).startsWith("./") ||
            (windowsNames && path.sliced(at).startsWith(".\\"))) {
            at += 2;
            continue;
        }
        while (at < path.size() && !isSeparator(path[at], windowsNames)) {
            const char c = path[at];
            key += windowsNames && c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            ++at;
        }
        if (at < path.size()) {
            key += '/';
            while (at < path.size() && isSeparator(path[at], windowsNames)) ++at;
        }
    }
    return key;
}

}  // namespace

qsizetype fileNameStart(QByteArrayView path, bool windowsNames)
{
    for (qsizetype at = path.size(); at > 0; --at) {
        if (isSeparator(path[at - 1], windowsNames)) return at;
    }
    return 0;
}

QByteArray notAnOption(QByteArrayView path)
{
    if (path.startsWith('-')) return "./" + path.toByteArray();
    return path.toByteArray();
}

QList<QByteArray> encodeOutputs(const QList<QByteArray>& sources, QByteArrayView folder,
                                QByteArrayView extension, bool windowsNames)
{
    QSet<QByteArray> taken;
    for (const QByteArray& source : sources) taken.insert(comparable(source, windowsNames));

    QByteArray folderPart = folder.toByteArray();
    if (!folderPart.isEmpty() && !isSeparator(folderPart.back(), windowsNames))
        folderPart += windowsNames && folderPart.contains('\\') ? '\\' : '/';

    QList<QByteArray> outputs;
    outputs.reserve(sources.size());
    for (const QByteArray& source : sources) {
        const qsizetype start = fileNameStart(source, windowsNames);
        const QByteArray name = source.sliced(start);
        // A leading dot is a hidden file's, not an extension's.
        const qsizetype dot = name.lastIndexOf('.');
        const QByteArray stem = dot > 0 ? name.first(dot) : name;
        const QByteArray place = folder.isEmpty() ? source.first(start) : folderPart;
        const QByteArray ending = ".velt." + extension.toByteArray();
        QByteArray output = place + stem + ending;
        for (int n = 2; taken.contains(comparable(output, windowsNames)); ++n)
            output = place + stem + " (" + QByteArray::number(n) + ")" + ending;
        taken.insert(comparable(output, windowsNames));
        outputs << output;
    }
    return outputs;
}
