#include "core/version/VersionBlockBuilder.h"

#include <QtEndian>

#include <stdexcept>

namespace version {

namespace {

using namespace VersionBlockFormat;

struct Node {
    QString Key;
    quint16 Type = TextType;
    QByteArray Value;
    // Kept apart from Value because its unit depends on the type: UTF-16 units for text, bytes for
    // binary.
    quint16 ValueLength = 0;
    std::vector<Node> Children;
};

void appendWord(QByteArray& out, quint16 word)
{
    char bytes[2];
    qToLittleEndian<quint16>(word, bytes);
    out.append(bytes, 2);
}

// UTF-16LE with the terminating null.
QByteArray utf16Text(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text) appendWord(bytes, c.unicode());
    appendWord(bytes, 0);
    return bytes;
}

void padTo4(QByteArray& out)
{
    out.append(align4(out.size()) - out.size(), '\0');
}

quint16 checkedLength(qsizetype length, const QString& key)
{
    if (length > MaxNodeLength)
        throw std::length_error("The version block node \"" + key.toStdString() +
                                "\" is too long for its 16-bit length");
    return static_cast<quint16>(length);
}

Node textNode(const QString& key, const QString& value)
{
    QByteArray data = utf16Text(value);
    return {key, TextType, data, checkedLength(data.size() / 2, key), {}};
}

Node binaryNode(const QString& key, const QByteArray& value)
{
    return {key, BinaryType, value, checkedLength(value.size(), key), {}};
}

Node groupNode(const QString& key)
{
    return {key, TextType, {}, 0, {}};
}

// Writes the node at the end of `out`, which must be 32-bit aligned relative to the block.
void write(const Node& node, QByteArray& out)
{
    const qsizetype start = out.size();
    out.append(HeaderSize, '\0');
    out.append(utf16Text(node.Key));
    padTo4(out);
    out.append(node.Value);
    for (const Node& child : node.Children) {
        padTo4(out);
        write(child, out);
    }
    const quint16 length = checkedLength(out.size() - start, node.Key);
    qToLittleEndian<quint16>(length, out.data() + start);
    qToLittleEndian<quint16>(node.ValueLength, out.data() + start + 2);
    qToLittleEndian<quint16>(node.Type, out.data() + start + 4);
}

Node stringFileInfoNode(const std::vector<VersionStringTable>& tables)
{
    Node info = groupNode(QString::fromLatin1(StringFileInfoKey));
    for (const VersionStringTable& table : tables) {
        Node tableNode = groupNode(stringTableKey(table.Translation));
        for (const auto& [key, value] : table.Strings)
            tableNode.Children.push_back(textNode(key, value));
        info.Children.push_back(std::move(tableNode));
    }
    return info;
}

Node varFileInfoNode(const std::vector<VersionTranslation>& translations)
{
    QByteArray table;
    for (VersionTranslation translation : translations) {
        appendWord(table, translation.Language);
        appendWord(table, translation.CodePage);
    }
    Node info = groupNode(QString::fromLatin1(VarFileInfoKey));
    info.Children.push_back(binaryNode(QString::fromLatin1(TranslationKey), table));
    return info;
}

}  // namespace

QByteArray buildVersionBlock(const VersionBlockContent& content)
{
    Node root = content.Fixed ? binaryNode(QString::fromLatin1(RootKey),
                                           serializeFixedFileInfo(*content.Fixed))
                              : binaryNode(QString::fromLatin1(RootKey), QByteArray());
    if (!content.StringTables.empty())
        root.Children.push_back(stringFileInfoNode(content.StringTables));
    if (content.Translations) root.Children.push_back(varFileInfoNode(*content.Translations));

    QByteArray block;
    write(root, block);
    return block;
}

}  // namespace version
