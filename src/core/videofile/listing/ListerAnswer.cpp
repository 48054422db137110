#include "core/videofile/listing/ListerAnswer.h"

#include "core/videofile/listing/ListerAnswerForm.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// A name of the longest path Linux takes, or a reason of a few sentences, in hexadecimal.
constexpr qsizetype kLongestLine = 40000;
constexpr qsizetype kLongestReason = 2000;

QByteArrayView word(std::string_view text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

bool isLowerHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// Lower-case hexadecimal of at least one byte, nothing else.
std::optional<QByteArray> fromHex(QByteArrayView hex)
{
    if (hex.isEmpty() || hex.size() % 2 != 0 || !std::all_of(hex.begin(), hex.end(), isLowerHex))
        return std::nullopt;
    return QByteArray::fromHex(hex.toByteArray());
}

std::optional<int> count(QByteArrayView digits, int most)
{
    if (digits.isEmpty() || digits.size() > 9 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = digits.toInt();
    if (value > most || (digits.size() > 1 && digits.front() == '0')) return std::nullopt;
    return value;
}

// UTF-8 without control characters, of a tooltip's length.
std::optional<QString> reasonText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError() || text.size() > kLongestReason) return std::nullopt;
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; }))
        return std::nullopt;
    return text;
}

}  // namespace

ListerAnswer::ListerAnswer(QList<QByteArray> names, int limit)
    : m_names(std::move(names)), m_limit(limit)
{}

bool ListerAnswer::take(QByteArrayView bytes)
{
    if (m_garbage) return false;
    m_pending += bytes;
    qsizetype start = 0;
    for (qsizetype end; (end = m_pending.indexOf('\n', start)) >= 0; start = end + 1) {
        if (!takeLine(QByteArrayView(m_pending).sliced(start, end - start))) {
            m_garbage = true;
            return false;
        }
    }
    m_pending.remove(0, start);
    if (m_pending.size() > kLongestLine || (m_complete && !m_pending.isEmpty())) m_garbage = true;
    return !m_garbage;
}

bool ListerAnswer::takeLine(QByteArrayView line)
{
    if (m_complete || line.size() > kLongestLine) return false;
    if (!m_headerSeen) return m_headerSeen = line == word(listeranswer::kHeader);
    const qsizetype space = line.indexOf(' ');
    const QByteArrayView kind = space < 0 ? line : line.first(space);
    const QByteArrayView rest = space < 0 ? QByteArrayView() : line.sliced(space + 1);
    if (kind == word(listeranswer::kEnd)) {
        if (space >= 0 || !m_leftSeen) return false;
        return m_complete = true;
    }
    if (space < 0 || m_leftSeen) return false;
    if (kind == word(listeranswer::kNamed)) {
        const std::optional<int> index = count(rest, int(m_names.size()) - 1);
        if (!index || *index <= m_named) return false;
        m_named = *index;
        return true;
    }
    if (kind == word(listeranswer::kLeft)) {
        const std::optional<int> left = count(rest, 999'999'999);
        if (!left) return false;
        m_list.leftOut = *left;
        return m_leftSeen = true;
    }
    if (kind == word(listeranswer::kFile)) {
        const std::optional<QByteArray> name = fromHex(rest);
        if (!name || !isListedName(*name) || m_list.files.size() >= m_limit) return false;
        m_list.files.append(*name);
        return true;
    }
    if (kind == word(listeranswer::kPassed)) {
        const qsizetype gap = rest.indexOf(' ');
        if (gap < 0 || m_list.passedOver.size() >= listeranswer::kMostPassedOver) return false;
        const std::optional<QByteArray> name = fromHex(rest.first(gap));
        const std::optional<QByteArray> reason = fromHex(rest.sliced(gap + 1));
        const std::optional<QString> text = reason ? reasonText(*reason) : std::nullopt;
        if (!name || !text || !isListedName(*name)) return false;
        m_list.passedOver.append({*name, *text});
        return true;
    }
    return false;
}

// The named file or folder being listed, or an entry directly inside it, as the listing joins
// a folder's name and an entry's.
bool ListerAnswer::isListedName(const QByteArray& name) const
{
    if (m_named < 0) return false;
    const QByteArray& named = m_names.at(m_named);
    if (name == named) return true;
    const QByteArray folder = named.endsWith('/') ? named : named + '/';
    if (!name.startsWith(folder)) return false;
    const QByteArrayView entry = QByteArrayView(name).sliced(folder.size());
    return !entry.isEmpty() && !entry.contains('/') && !entry.contains('\0') &&
           !entry.startsWith('.');
}
