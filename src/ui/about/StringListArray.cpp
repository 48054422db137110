/*
 * Keeps texts in numbered lists and reads them with a fallback to list 0. Writes check both
 * numbers and throw, while a read from an unknown list gives an empty text, which GetListArrayText
 * treats like a missing one.
 */
#include "ui/about/StringListArray.h"

namespace {

constexpr int TextsPerList = 100;

[[noreturn]] void ThrowListIndexError(int index)
{
    throw ListIndexError(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
}

// The index stays signed, so -1 fails the first test instead of wrapping to a huge unsigned value.
bool IsInside(qsizetype index, qsizetype size) { return index >= 0 && index < size; }

}  // namespace

StringListArray::StringListArray(int count)
{
    if (count < 0)
        throw std::invalid_argument("A string-list array needs a count of 0 or more");
    Lists.reserve(static_cast<std::size_t>(count) + 1);
    for (int list = 0; list <= count; ++list) {
        QStringList texts;
        texts.reserve(TextsPerList);
        for (int i = 0; i < TextsPerList; ++i)
            texts.append(QString());
        Lists.push_back(std::move(texts));
    }
}

void StringListArray::Put(int list, int index, const QString& text)
{
    if (!IsInside(list, static_cast<qsizetype>(Lists.size())))
        ThrowListIndexError(list);
    QStringList& texts = Lists[static_cast<std::size_t>(list)];
    if (!IsInside(index, texts.size()))
        ThrowListIndexError(index);
    texts[index] = text;
}

QString StringListArray::Get(int list, int index) const
{
    if (!IsInside(list, static_cast<qsizetype>(Lists.size())))
        return QString();
    const QStringList& texts = Lists[static_cast<std::size_t>(list)];
    // The bound is the list's current size, since Lists is public and an owner may have resized
    // it.
    if (!IsInside(index, texts.size()))
        ThrowListIndexError(index);
    return texts.at(index);
}

QString GetListArrayText(int list, const StringListArray& array, int index)
{
    QString text = array.Get(list, index);
    if (!text.isEmpty())
        return text;
    // With count 1, list 7 reads as empty and the text comes from list 0. Index 100 still throws
    // here if list 0 has its initial 100 texts.
    return array.Get(0, index);
}
