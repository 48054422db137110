/*
 * Turns version content into bytes in two stages: it first builds a tree of nodes in memory, then
 * writes that tree recursively into one buffer. Value lengths are settled when a node is made, but
 * a node's total length is known only once its children are written, so its header is filled in
 * last. A length that does not fit in 16 bits throws at either stage, and no partial block is
 * returned.
 */
#include "core/version/VersionBlockBuilder.h"

#include <QtEndian>

#include <stdexcept>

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

void AppendWord(QByteArray& out, quint16 word)
{
    char bytes[2];
    qToLittleEndian<quint16>(word, bytes);
    out.append(bytes, 2);
}

// UTF-16LE with the terminating null.
QByteArray Utf16Text(const QString& text)
{
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar c : text)
        AppendWord(bytes, c.unicode());
    AppendWord(bytes, 0);
    return bytes;
}

// Appends zero to three null bytes: a size of 38 grows to 40, a size of 40 stays.
void PadTo4(QByteArray& out) { out.append(Align4(out.size()) - out.size(), '\0'); }

// Checks before narrowing, since the cast alone would wrap silently: 65540 would become 4.
quint16 CheckedLength(qsizetype length, const QString& key)
{
    if (length > MaxNodeLength)
        throw std::length_error("The version block node \"" + key.toStdString() +
                                "\" is too long for its 16-bit length");
    return static_cast<quint16>(length);
}

Node TextNode(const QString& key, const QString& value)
{
    // The halved size counts the terminating null: "Ab" gives 6 bytes and a length of 3.
    QByteArray data = Utf16Text(value);
    return {key, TextType, data, CheckedLength(data.size() / 2, key), {}};
}

Node BinaryNode(const QString& key, const QByteArray& value)
{
    return {key, BinaryType, value, CheckedLength(value.size(), key), {}};
}

Node GroupNode(const QString& key) { return {key, TextType, {}, 0, {}}; }

// Writes the node at the end of `out`, which must be 32-bit aligned relative to the block.
void Write(const Node& node, QByteArray& out)
{
    // An offset rather than a pointer, because the appends below may reallocate the buffer.
    const qsizetype start = out.size();
    out.append(HeaderSize, '\0');
    out.append(Utf16Text(node.Key));
    PadTo4(out);
    out.append(node.Value);
    for (const Node& child : node.Children) {
        // Padding goes before each child, not after it, so a child's own length leaves out the gap
        // to its next sibling while the parent's length includes it.
        PadTo4(out);
        Write(child, out);
    }
    const quint16 length = CheckedLength(out.size() - start, node.Key);
    qToLittleEndian<quint16>(length, out.data() + start);
    qToLittleEndian<quint16>(node.ValueLength, out.data() + start + 2);
    qToLittleEndian<quint16>(node.Type, out.data() + start + 4);
}

Node StringFileInfoNode(const std::vector<VersionStringTable>& tables)
{
    Node info = GroupNode(QString::fromLatin1(StringFileInfoKey));
    for (const VersionStringTable& table : tables) {
        Node tableNode = GroupNode(StringTableKey(table.Translation));
        for (const auto& [key, value] : table.Strings)
            tableNode.Children.push_back(TextNode(key, value));
        info.Children.push_back(std::move(tableNode));
    }
    return info;
}

Node VarFileInfoNode(const std::vector<VersionTranslation>& translations)
{
    QByteArray table;
    for (VersionTranslation translation : translations) {
        AppendWord(table, translation.Language);
        AppendWord(table, translation.CodePage);
    }
    // An empty translation list still yields a Translation node, with a zero-length value.
    Node info = GroupNode(QString::fromLatin1(VarFileInfoKey));
    info.Children.push_back(BinaryNode(QString::fromLatin1(TranslationKey), table));
    return info;
}

}  // namespace

QByteArray BuildVersionBlock(const VersionBlockContent& content)
{
    Node root = content.Fixed
                    ? BinaryNode(QString::fromLatin1(RootKey), SerializeFixedFileInfo(*content.Fixed))
                    : BinaryNode(QString::fromLatin1(RootKey), QByteArray());
    if (!content.StringTables.empty())
        root.Children.push_back(StringFileInfoNode(content.StringTables));
    if (content.Translations)
        root.Children.push_back(VarFileInfoNode(*content.Translations));

    // Starts empty so that its size doubles as the offset within the block, which the alignment in
    // Write relies on.
    QByteArray block;
    Write(root, block);
    return block;
}
