#include "core/version/VersionBlockQuery.h"

#include "core/version/SystemVersionQuery.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace version {

namespace {

using namespace VersionBlockFormat;

// Offsets count from the start of the block, and End is one past the node's last byte.
struct NodeView {
    qsizetype End = 0;
    QString Key;
    qsizetype ValueStart = 0;
    qsizetype ValueSize = 0;
    qsizetype ChildrenStart = 0;
};

quint16 wordAt(const QByteArray& block, qsizetype offset)
{
    return qFromLittleEndian<quint16>(block.constData() + offset);
}

// The node starting at `start`, which must lie wholly before `limit` (itself within the block).
std::optional<NodeView> readNode(const QByteArray& block, qsizetype start, qsizetype limit)
{
    if (start < 0 || limit > block.size() || start + HeaderSize > limit) return std::nullopt;
    const quint16 length = wordAt(block, start);
    const quint16 valueLength = wordAt(block, start + 2);
    const quint16 type = wordAt(block, start + 4);
    if (length < HeaderSize || start + length > limit) return std::nullopt;

    NodeView node;
    node.End = start + length;

    qsizetype offset = start + HeaderSize;
    for (;;) {
        if (offset + 2 > node.End) return std::nullopt;  // the key runs past its node
        const quint16 unit = wordAt(block, offset);
        offset += 2;
        if (unit == 0) break;
        node.Key.append(QChar(unit));
    }

    node.ValueSize = type == TextType ? qsizetype(valueLength) * 2 : qsizetype(valueLength);
    // A node without value and children may end right after its key, before the padding.
    node.ValueStart = node.ValueSize == 0 ? std::min(align4(offset), node.End) : align4(offset);
    if (node.ValueStart + node.ValueSize > node.End) return std::nullopt;
    node.ChildrenStart = align4(node.ValueStart + node.ValueSize);
    return node;
}

std::optional<NodeView> findChild(const QByteArray& block, const NodeView& parent, QStringView key)
{
    qsizetype offset = parent.ChildrenStart;
    while (offset + HeaderSize <= parent.End) {
        std::optional<NodeView> child = readNode(block, offset, parent.End);
        if (!child) return std::nullopt;
        if (child->Key.compare(key, Qt::CaseInsensitive) == 0) return child;
        offset = align4(child->End);  // every node is at least a header long, so this advances
    }
    return std::nullopt;
}

// The node at `path`, found by walking the block without ever reading past it.
std::optional<QByteArray> walkVersionBlock(const QByteArray& block, QStringView path)
{
    std::optional<NodeView> node = readNode(block, 0, block.size());
    if (!node || node->Key.compare(QLatin1String(RootKey), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    for (QStringView key : path.split(u'\\', Qt::SkipEmptyParts)) {
        node = findChild(block, *node, key);
        if (!node) return std::nullopt;
    }
    return block.mid(node->ValueStart, node->ValueSize);
}

}  // namespace

std::optional<QByteArray> verQueryValue(const QByteArray& block, QStringView path)
{
    return confirmWithSystem(block, path, walkVersionBlock(block, path));
}

std::optional<QString> verQueryText(const QByteArray& block, QStringView path)
{
    std::optional<QByteArray> value = verQueryValue(block, path);
    if (!value) return std::nullopt;
    QString text;
    for (qsizetype offset = 0; offset + 2 <= value->size(); offset += 2) {
        const quint16 unit = wordAt(*value, offset);
        if (unit == 0) break;
        text.append(QChar(unit));
    }
    return text;
}

std::vector<VersionTranslation> readTranslations(const QByteArray& block)
{
    std::vector<VersionTranslation> translations;
    const QString path = QStringLiteral("\\%1\\%2")
                             .arg(QLatin1String(VarFileInfoKey), QLatin1String(TranslationKey));
    if (std::optional<QByteArray> table = verQueryValue(block, path)) {
        for (qsizetype offset = 0; offset + 4 <= table->size(); offset += 4)
            translations.push_back({wordAt(*table, offset), wordAt(*table, offset + 2)});
    }
    return translations;
}

std::optional<FixedFileInfo> readFixedFileInfo(const QByteArray& block)
{
    std::optional<QByteArray> value = verQueryValue(block, u"\\");
    if (!value) return std::nullopt;
    return parseFixedFileInfo(*value);
}

}  // namespace version
