#include "ui/about/StringListArray.h"

namespace {

constexpr int TextsPerList = 100;

[[noreturn]] void throwListIndexError(int index)
{
    throw ListIndexError(QStringLiteral("List index out of bounds (%1)").arg(index).toStdString());
}

bool isInside(qsizetype index, qsizetype size)
{
    return index >= 0 && index < size;
}

}  // namespace

StringListArray::StringListArray(int count)
{
    if (count < 0) throw std::invalid_argument("A string-list array needs a count of 0 or more");
    lists.reserve(static_cast<std::size_t>(count) + 1);
    for (int list = 0; list <= count; ++list) {
        QStringList texts;
        texts.reserve(TextsPerList);
        for (int i = 0; i < TextsPerList; ++i) texts.append(QString());
        lists.push_back(std::move(texts));
    }
}

void StringListArray::setText(int list, int index, const QString& text)
{
    if (!isInside(list, static_cast<qsizetype>(lists.size()))) throwListIndexError(list);
    QStringList& texts = lists[static_cast<std::size_t>(list)];
    if (!isInside(index, texts.size())) throwListIndexError(index);
    texts[index] = text;
}

QString StringListArray::text(int list, int index) const
{
    if (!isInside(list, static_cast<qsizetype>(lists.size()))) return QString();
    const QStringList& texts = lists[static_cast<std::size_t>(list)];
    if (!isInside(index, texts.size())) throwListIndexError(index);
    return texts.at(index);
}

QString listArrayText(int list, const StringListArray& array, int index)
{
    QString text = array.text(list, index);
    if (!text.isEmpty()) return text;
    return array.text(0, index);
}
