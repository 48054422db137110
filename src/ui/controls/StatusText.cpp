#include "ui/controls/StatusText.h"

#include <QFontMetrics>
#include <QTextDocument>

namespace {

const QString kEllipsis = QStringLiteral("…");
const QString kPartSeparator = QStringLiteral(" — ");

// What a cut may not end on: the space, a separator or punctuation before the next word.
bool endsBadly(const QString& head)
{
    return !head.isEmpty() &&
           (head.back().isSpace() || QStringLiteral(",;:—–-").contains(head.back()));
}

QString cutAtWord(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    QString best;
    for (qsizetype space = text.indexOf(QLatin1Char(' ')); space > 0;
         space = text.indexOf(QLatin1Char(' '), space + 1)) {
        QString head = text.left(space);
        while (endsBadly(head)) head.chop(1);
        if (head.isEmpty()) continue;
        // A longer head is never narrower: the first one that does not fit ends the search.
        if (metrics.horizontalAdvance(head + kEllipsis) > width) break;
        best = head + kEllipsis;
    }
    if (!best.isEmpty()) return best;
    const QString firstWord = text.section(QLatin1Char(' '), 0, 0);
    return metrics.elidedText(firstWord, Qt::ElideMiddle,
                              width - metrics.horizontalAdvance(kEllipsis)) +
           kEllipsis;
}

}  // namespace

QString fittedStatusText(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    const qsizetype firstEnd = text.indexOf(kPartSeparator);
    if (firstEnd > 0 && metrics.horizontalAdvance(text.left(firstEnd)) > width / 2) {
        const QString first = metrics.elidedText(text.left(firstEnd), Qt::ElideMiddle, width / 2);
        return cutAtWord(first + text.mid(firstEnd), metrics, width);
    }
    return cutAtWord(text, metrics, width);
}

QString wholeStatusToolTip(const QString& text, const QString& detail)
{
    if (detail.isEmpty()) return text;
    if (!Qt::mightBeRichText(detail)) return text + QStringLiteral("\n\n") + detail;
    // The whole line wraps as a paragraph of its own above the detail's rows.
    const QString paragraph = QStringLiteral("<p style=\"white-space:normal\">") +
                              text.toHtmlEscaped() + QStringLiteral("</p>");
    const qsizetype body = detail.indexOf(QStringLiteral("<body"));
    const qsizetype bodyEnd = body < 0 ? -1 : detail.indexOf(QLatin1Char('>'), body);
    if (bodyEnd < 0) return paragraph + detail;
    return detail.left(bodyEnd + 1) + paragraph + detail.mid(bodyEnd + 1);
}
