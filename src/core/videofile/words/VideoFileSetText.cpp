#include "core/videofile/words/VideoFileSetText.h"

#include "core/videofile/intake/VideoFileLength.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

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

// How many of `count` items `lines` show, where a list cut short takes a line of its own to say
// how many more there are; at least `least`.
qsizetype shownOf(qsizetype count, qsizetype lines, qsizetype least)
{
    if (count <= lines) return count;
    return std::max(lines - 1, std::min(count, least));
}

// The files passed over, each with its reason, as far as `lines` (under the heading) hold them.
QString passedOverHtml(const QStringList& passedOver, qsizetype lines, const TextRoom& room,
                       const QLocale& locale)
{
    if (passedOver.isEmpty()) return {};
    // A sentence may be as wide as a row of the files' table, about twice a name; its middle goes,
    // so its reason at the end stays.
    const int characters = 2 * room.nameCharacters;
    const qsizetype shown = shownOf(passedOver.size(), lines, 0);
    QString html = QStringLiteral("<p>Passed over:");
    for (qsizetype i = 0; i < shown; ++i)
        html += QStringLiteral("<br>") +
                text::elidedInMiddle(passedOver.at(i), characters).toHtmlEscaped();
    if (passedOver.size() > shown)
        html += QStringLiteral("<br>") + moreText(passedOver.size() - shown, locale);
    return html + QStringLiteral("</p>");
}

QString htmlToolTip(const QString& body)
{
    // Names keep their spaces as they are and a row stays on one line; the columns keep apart.
    return QStringLiteral(
               "<html><head><style>th, td { padding: 1px 0 1px 12px; }</style></head>"
               "<body style=\"white-space:pre\">") +
           body + QStringLiteral("</body></html>");
}

}  // namespace

QString wholeSecondsText(qint64 seconds, const QLocale& locale)
{
    const auto two = [&locale](qint64 value) {
        return locale.toString(value).rightJustified(2, locale.zeroDigit().at(0));
    };
    const QString minutes = seconds >= 3600 ? locale.toString(seconds / 3600) + QLatin1Char(':') +
                                                  two(seconds / 60 % 60)
                                            : locale.toString(seconds / 60);
    return minutes + QLatin1Char(':') + two(seconds % 60);
}

qint64 shareBytes(double totalBitsPerSecond, qint64 seconds)
{
    const double bytes = std::floor(totalBitsPerSecond * double(seconds) / 8);
    if (!(bytes > 0)) return 0;                      // also NaN
    constexpr double kLargest = 9007199254740992.0;  // 2^53: every whole number is exact below
    return qint64(std::min(bytes, kLargest));
}

VideoFileReport setReport(const QList<VideoFileSetFile>& files, const QStringList& passedOver,
                          double totalBitsPerSecond, int megabytesSet, const LengthTaken& taken,
                          const QLocale& locale, const TextRoom& room)
{
    struct Figures {
        qint64 seconds;
        qint64 share;
    };
    QList<Figures> figures;
    figures.reserve(files.size());
    qint64 totalSeconds = 0;
    qint64 totalBytes = 0;
    qint64 totalShare = 0;
    bool anyOver = false;
    for (const VideoFileSetFile& file : files) {
        const qint64 seconds = lengthOf(file.facts).seconds();
        const qint64 share = shareBytes(totalBitsPerSecond, seconds);
        figures << Figures{seconds, share};
        totalSeconds += seconds;
        totalBytes += file.facts.sizeBytes;
        totalShare += share;
        // A finished encode larger than its share is the one that makes the set not fit.
        anyOver = anyOver || file.facts.sizeBytes > share;
    }
    const QString count =
        countText(files.size(), QStringLiteral("file"), QStringLiteral("files"), locale);
    QStringList parts{count + QStringLiteral(", ") + wholeSecondsText(totalSeconds, locale),
                      sizeAgainstSetText(totalBytes, megabytesSet, locale)};
    const QStringList notes = takenNotes(taken, int(passedOver.size()), locale);
    if (!notes.isEmpty()) parts << notes.join(QStringLiteral("; "));

    // The lines the lists share: all but the heading, the table's head and total, the size, the
    // bold's key, the heading of the files passed over and a line a note.
    const qsizetype fixedLines =
        4 + (anyOver ? 1 : 0) + (passedOver.isEmpty() ? 0 : 1) + notes.size();
    const qsizetype listLines = std::max<qsizetype>(room.lines - fixedLines, 2);
    // The files passed over take what the files leave, and at least a quarter where both are
    // more than the lines hold.
    const qsizetype passedOverLines =
        std::min<qsizetype>(passedOver.size(),
                            std::max<qsizetype>(listLines / 4, listLines - files.size()));
    const qsizetype shownFiles = shownOf(files.size(), listLines - passedOverLines, 1);

    const bool audioKnown = std::any_of(files.cbegin(), files.cend(), [](const auto& file) {
        return !file.audioKnown.isEmpty();
    });
    QStringList head{QStringLiteral("<th align=\"left\">File</th>"),
                     QStringLiteral("<th align=\"right\">Length</th>"),
                     QStringLiteral("<th align=\"right\">Share</th>"),
                     QStringLiteral("<th align=\"right\">Own size</th>")};
    if (audioKnown) head << QStringLiteral("<th align=\"left\">Its audio</th>");
    QStringList rows{row(head)};
    for (qsizetype i = 0; i < shownFiles; ++i) {
        const VideoFileSetFile& file = files.at(i);
        const Figures& figure = figures.at(i);
        QStringList cells{cell(text::elidedInMiddle(file.name, room.nameCharacters)),
                          cell(wholeSecondsText(figure.seconds, locale), true),
                          cell(megabytesText(figure.share, locale), true),
                          cell(megabytesText(file.facts.sizeBytes, locale), true,
                               file.facts.sizeBytes > figure.share)};
        if (audioKnown) cells << cell(file.audioKnown);
        rows << row(cells);
    }
    if (files.size() > shownFiles) rows << row({cell(moreText(files.size() - shownFiles, locale))});
    rows << row({cell(QStringLiteral("Total, ") + count, false, true),
                 cell(wholeSecondsText(totalSeconds, locale), true),
                 cell(megabytesText(totalShare, locale), true),
                 cell(megabytesText(totalBytes, locale), true, totalBytes > totalShare)});

    QString html = paragraph(
        (audioKnown ? QStringLiteral("Each file's share of the %1 MB set at the current bitrates, "
                                     "its own size, and how its audio's bytes were known:")
                    : QStringLiteral("Each file's share of the %1 MB set at the current "
                                     "bitrates, and its own size:"))
            .arg(locale.toString(megabytesSet)));
    html += QStringLiteral("<table cellspacing=\"0\">") + rows.join(QString()) +
            QStringLiteral("</table>");
    if (anyOver) html += paragraph(QStringLiteral("In bold: larger than its share."));
    html +=
        paragraph(sizeAgainstSetText(totalBytes, megabytesSet, locale) + QStringLiteral(" (") +
                  countText(totalBytes, QStringLiteral("byte"), QStringLiteral("bytes"), locale) +
                  QStringLiteral(")."));
    html += passedOverHtml(passedOver, passedOverLines, room, locale);
    for (const QString& sentence : noteSentences(notes)) html += paragraph(sentence);
    return {parts.join(QStringLiteral(" — ")), htmlToolTip(html)};
}

VideoFileReport nothingReadReport(const QStringList& passedOver, const QLocale& locale,
                                  const TextRoom& room)
{
    // One file's reason is told as the reading of one file tells it.
    const QString text = passedOver.size() == 1
                             ? passedOver.first()
                             : QStringLiteral("None of the %1 gives a length: the length stays")
                                   .arg(countText(passedOver.size(), QStringLiteral("file"),
                                                  QStringLiteral("files"), locale));
    // The heading takes a line.
    const qsizetype lines = std::max(room.lines - 1, 1);
    return {text, htmlToolTip(passedOverHtml(passedOver, lines, room, locale))};
}
