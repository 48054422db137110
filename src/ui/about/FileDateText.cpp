#include "ui/about/FileDateText.h"

#include <QList>
#include <QTime>

#include <utility>

namespace {

// Where the unquoted time-zone fields (runs of 't') lie in a format.
QList<std::pair<qsizetype, qsizetype>> zoneFields(const QString& format)
{
    QList<std::pair<qsizetype, qsizetype>> fields;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('\'')) {
            quoted = !quoted;  // a doubled quote inside quotes toggles twice
            continue;
        }
        if (quoted || format.at(i) != QLatin1Char('t')) continue;
        qsizetype end = i;
        while (end < format.size() && format.at(end) == QLatin1Char('t')) ++end;
        fields.append({i, end});
        i = end - 1;
    }
    return fields;
}

// Brackets that some languages put around the zone ("HH:mm:ss (t)", "h:mm:ss [t]").
bool enclosedBy(QChar opening, QChar closing)
{
    for (const char16_t* pair : {u"()", u"[]", u"\uFF08\uFF09"}) {
        if (opening == QChar(pair[0]) && closing == QChar(pair[1])) return true;
    }
    return false;
}

}  // namespace

QString withoutTimeZone(const QString& format)
{
    QString result = format;
    const auto fields = zoneFields(format);
    // From the back, so the positions of the fields still to go stay valid.
    // (Not std::ranges::reverse_view, which clang 14 cannot compile with GCC 12's library.)
    // NOLINTNEXTLINE(modernize-loop-convert)
    for (auto field = fields.crbegin(); field != fields.crend(); ++field) {
        auto [begin, end] = *field;
        if (begin > 0 && end < result.size() && enclosedBy(result.at(begin - 1), result.at(end))) {
            --begin;
            ++end;
        }
        if (begin > 0 && result.at(begin - 1).isSpace()) {
            --begin;
        } else if (end < result.size() && result.at(end).isSpace()) {
            ++end;
        }
        result.remove(begin, end - begin);
    }
    return result;
}

QString fileDateText(const QDateTime& modified, const QLocale& locale)
{
    if (!modified.isValid()) return {};
    QString text = locale.toString(modified.date(), QLocale::ShortFormat);
    const QTime time = modified.time();
    // The file system keeps fractions of a second that the time format never shows.
    if (QTime(time.hour(), time.minute(), time.second()) != QTime(0, 0)) {
        text += QLatin1Char(' ') +
                locale.toString(time, withoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
    }
    return text;
}
