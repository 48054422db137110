#include "core/videofile/VideoFileSetText.h"

#include "core/videofile/VideoFileLength.h"

#include <cmath>
#include <algorithm>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
// A tooltip taller than a screen shows nothing of its end: the rest is counted.
constexpr int kMostRows = 40;

QString megabytesText(qint64 bytes, const QLocale& locale)
{
    return locale.toString(double(bytes) / kBytesPerMegabyte, 'f', 1) + QStringLiteral(" MB");
}

QString cell(const QString& text, bool right = false, bool bold = false)
{
    const QString escaped = text.toHtmlEscaped();
    return QStringLiteral("<td%1>%2</td>")
        .arg(right ? QStringLiteral(" align=\"right\"") : QString(),
             bold ? QStringLiteral("<b>") + escaped + QStringLiteral("</b>") : escaped);
}

QString row(const QStringList& cells)
{
    return QStringLiteral("<tr>") + cells.join(QString()) + QStringLiteral("</tr>");
}

QString paragraph(const QString& text)
{
    return QStringLiteral("<p>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

QString moreText(qint64 more, const QLocale& locale)
{
    return QStringLiteral("… and ") +
           countText(more, QStringLiteral("more"), QStringLiteral("more"), locale);
}

// The files passed over, each with its reason, as far as a tooltip holds them.
QString passedOverHtml(const QStringList& passedOver, const QLocale& locale)
{
    if (passedOver.isEmpty()) return {};
    QString html = QStringLiteral("<p>Passed over:");
    for (qsizetype i = 0; i < passedOver.size() && i < kMostRows; ++i)
        html += QStringLiteral("<br>") + passedOver.at(i).toHtmlEscaped();
    if (passedOver.size() > kMostRows)
        html += QStringLiteral("<br>") + moreText(passedOver.size() - kMostRows, locale);
    return html + QStringLiteral("</p>");
}

QString htmlToolTip(const QString& body)
{
    // Names keep their spaces as they are and a row stays on one line; the columns keep apart.
    return QStringLiteral("<html><head><style>th, td { padding: 1px 0 1px 12px; }</style></head>"
                          "<body style=\"white-space:pre\">") +
           body + QStringLiteral("</body></html>");
}

}  // namespace

QString wholeSecondsText(qint64 seconds, const QLocale& locale)
{
    const auto two = [&locale](qint64 value) {
        return locale.toString(value).rightJustified(2, locale.zeroDigit().at(0));
    };
    const QString minutes = seconds >= 3600
                                ? locale.toString(seconds / 3600) + QLatin1Char(':') +
                                      two(seconds / 60 % 60)
                                : locale.toString(seconds / 60);
    return minutes + QLatin1Char(':') + two(seconds % 60);
}

qint64 shareBytes(double totalBitsPerSecond, qint64 seconds)
{
    const double bytes = std::floor(totalBitsPerSecond * double(seconds) / 8);
    if (!(bytes > 0)) return 0;  // also NaN
    constexpr double kLargest = 9007199254740992.0;  // 2^53: every whole number is exact below
    return qint64(std::min(bytes, kLargest));
}

VideoFileReport setReport(const QList<VideoFileSetFile>& files, const QStringList& passedOver,
                          double totalBitsPerSecond, int megabytesSet, const LengthTaken& taken,
                          const QLocale& locale)
{
    qint64 totalSeconds = 0;
    qint64 totalBytes = 0;
    qint64 totalShare = 0;
    bool anyOver = false;
    QStringList rows{row({QStringLiteral("<th align=\"left\">File</th>"),
                          QStringLiteral("<th align=\"right\">Length</th>"),
                          QStringLiteral("<th align=\"right\">Share</th>"),
                          QStringLiteral("<th align=\"right\">Own size</th>")})};
    for (qsizetype i = 0; i < files.size(); ++i) {
        const VideoFileSetFile& file = files.at(i);
        const qint64 seconds = lengthOf(file.facts).seconds();
        const qint64 share = shareBytes(totalBitsPerSecond, seconds);
        // A finished encode larger than its share is the one that makes the set not fit.
        const bool over = file.facts.sizeBytes > share;
        totalSeconds += seconds;
        totalBytes += file.facts.sizeBytes;
        totalShare += share;
        anyOver = anyOver || over;
        if (i < kMostRows) {
            rows << row({cell(file.name), cell(wholeSecondsText(seconds, locale), true),
                         cell(megabytesText(share, locale), true),
                         cell(megabytesText(file.facts.sizeBytes, locale), true, over)});
        }
    }
    if (files.size() > kMostRows)
        rows << row({cell(moreText(files.size() - kMostRows, locale))});
    const QString count =
        countText(files.size(), QStringLiteral("file"), QStringLiteral("files"), locale);
    rows << row({cell(QStringLiteral("Total, ") + count, false, true),
                 cell(wholeSecondsText(totalSeconds, locale), true),
                 cell(megabytesText(totalShare, locale), true),
                 cell(megabytesText(totalBytes, locale), true, totalBytes > totalShare)});

    QStringList parts{count + QStringLiteral(", ") + wholeSecondsText(totalSeconds, locale),
                      sizeAgainstSetText(totalBytes, megabytesSet, locale)};
    const QStringList notes = takenNotes(taken, int(passedOver.size()), locale);
    if (!notes.isEmpty()) parts << notes.join(QStringLiteral("; "));

    QString html = paragraph(QStringLiteral("Each file's share of the %1 MB set at the current "
                                            "bitrates, and its own size:")
                                 .arg(locale.toString(megabytesSet)));
    html += QStringLiteral("<table cellspacing=\"0\">") + rows.join(QString()) +
            QStringLiteral("</table>");
    if (anyOver) html += paragraph(QStringLiteral("In bold: larger than its share."));
    html += paragraph(sizeAgainstSetText(totalBytes, megabytesSet, locale) + QStringLiteral(" (") +
                      countText(totalBytes, QStringLiteral("byte"), QStringLiteral("bytes"),
                                locale) +
                      QStringLiteral(")."));
    html += passedOverHtml(passedOver, locale);
    for (const QString& sentence : noteSentences(notes)) html += paragraph(sentence);
    return {parts.join(QStringLiteral(" — ")), htmlToolTip(html)};
}

VideoFileReport nothingReadReport(const QStringList& passedOver, const QLocale& locale)
{
    // One file's reason is told as the reading of one file tells it.
    const QString text =
        passedOver.size() == 1
            ? passedOver.first()
            : QStringLiteral("None of the %1 gives a length: the length stays")
                  .arg(countText(passedOver.size(), QStringLiteral("file"),
                                 QStringLiteral("files"), locale));
    return {text, htmlToolTip(passedOverHtml(passedOver, locale))};
}
