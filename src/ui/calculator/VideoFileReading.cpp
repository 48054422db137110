// Reading named files and folders as one set, and what their length does to the calculator.
#include "ui/calculator/VideoFileReading.h"

#include "core/calculator/EncoderFigures.h"
#include "core/calculator/LimitRules.h"
#include "core/videofile/FileNameBytes.h"
#include "core/videofile/SetLength.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/controls/ToolTipRoom.h"

#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QShortcut>

namespace {

// Reading that ends sooner passes unnoticed; longer, the user sees how far it is.
constexpr int kProgressDelayMs = 500;

// Bytes that are no UTF-8 show as replacement characters; the file is still read by its bytes.
QString displayName(const QByteArray& fileName)
{
    return QFileInfo(fileNameText(fileName)).fileName();
}

QLocale wordsLocale()
{
    return descriptionLocale(QLocale());
}

bool wasRead(const VideoFileProbe::Result& result)
{
    return !result.failure && result.answer.kind == ProbeAnswer::Kind::Facts;
}

// Why the reader gave no facts of a file, with the file's name.
QString unreadText(const QString& name, const VideoFileProbe::Result& result)
{
    return result.failure ? failureText(name, *result.failure)
                          : refusalText(name, result.answer.refusal);
}

}  // namespace

VideoFileReading::VideoFileReading(CalculatorPanel& panel, QString reader, int readers)
    : m_panel(panel), m_probe(std::move(reader), readers)
{
    connect(&m_probe, &VideoFileSetProbe::progressed, this, &VideoFileReading::onProgressed);
    connectGuarded(&m_probe, &VideoFileSetProbe::finished, this, &VideoFileReading::onSetRead);
    Calculator& calculator = panel.calculator();
    connect(&calculator, &Calculator::lockChanged, this, &VideoFileReading::onLockChanged);
    connect(&calculator, &Calculator::quantitiesChanged, this,
            &VideoFileReading::onQuantitiesChanged);
    connect(&panel, &CalculatorPanel::bitrateCopyMenuMade, this, &VideoFileReading::addPlanEntry);
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, this, &VideoFileReading::showProgress);
    m_cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), panel.mainPanel()->window());
    m_cancelShortcut->setObjectName(QStringLiteral("cancelReadingShortcut"));
    m_cancelShortcut->setContext(Qt::WindowShortcut);
    m_cancelShortcut->setEnabled(false);
    connect(m_cancelShortcut, &QShortcut::activated, this, &VideoFileReading::cancel);
    attachToLengthSection();
}

void VideoFileReading::readFiles(const QList<QByteArray>& names)
{
    if (names.isEmpty()) return;
    m_probe.cancel();
    m_progressDelay.stop();
    m_cancelShortcut->setEnabled(false);
    m_reading = listVideoFiles(names);
    if (m_reading.files.isEmpty()) {
        const QStringList passedOver = listedPassedOver();
        release();
        if (passedOver.isEmpty()) {
            // Only a folder stands for nothing at all: a named file is always read.
            report(QStringLiteral("The folder %1 holds no video file: the length stays")
                       .arg(displayName(names.first())));
        } else {
            const VideoFileReport words = nothingReadReport(
                passedOver, wordsLocale(), toolTipRoomNear(m_panel.mainPanel()));
            report(words.text, words.toolTip);
        }
        return;
    }
    m_done = 0;
    m_progressShown = false;
    m_cancelShortcut->setEnabled(true);
    if (m_reading.files.size() == 1)
        report(QStringLiteral("Reading %1…").arg(displayName(m_reading.files.first())));
    else
        m_progressDelay.start();
    m_probe.read(m_reading.files);
}

void VideoFileReading::cancel()
{
    if (!m_probe.isReading()) return;
    m_probe.cancel();
    m_progressDelay.stop();
    m_cancelShortcut->setEnabled(false);
    // What the status line told before the reading still holds, since nothing changed.
    if (m_held)
        showHeld();
    else
        emit reportEnded();
}

QStringList VideoFileReading::listedPassedOver() const
{
    QStringList sentences;
    for (const PassedOverFile& file : m_reading.passedOver)
        sentences << displayName(file.name) + QStringLiteral(": ") + file.reason;
    return sentences;
}

void VideoFileReading::onProgressed(int done, int)
{
    m_done = done;
    if (m_progressShown) showProgress();
}

void VideoFileReading::showProgress()
{
    m_progressShown = true;
    report(QStringLiteral("Reading %1 of %2 files…")
               .arg(wordsLocale().toString(m_done),
                    wordsLocale().toString(qsizetype(m_reading.files.size()))));
}

void VideoFileReading::onSetRead(const QList<VideoFileSetProbe::FileResult>& results)
{
    m_progressDelay.stop();
    m_cancelShortcut->setEnabled(false);
    // What the files held before no longer holds, whatever these give.
    release();
    const QStringList passedOver = listedPassedOver();
    // Without its reader no file reads: that is told once for all of them.
    for (const VideoFileSetProbe::FileResult& file : results) {
        if (file.result.failure == ReaderFailure::Missing) {
            report(failureText(displayName(results.first().name), ReaderFailure::Missing));
            return;
        }
    }
    // One file named alone that gives no length is told as it always was.
    if (results.size() == 1 && passedOver.isEmpty() && tellNoLength(results.first())) return;
    onFilesRead(results, passedOver);
}

bool VideoFileReading::tellNoLength(const VideoFileSetProbe::FileResult& file)
{
    const QString name = displayName(file.name);
    if (!wasRead(file.result)) {
        report(unreadText(name, file.result));
        return true;
    }
    if (lengthOf(file.result.answer.facts).isKnown()) return false;
    const VideoFileReport words =
        readReport(name, file.result.answer.facts,
                   m_panel.calculator().position(Calculator::FileSize), {}, wordsLocale());
    report(words.text, words.toolTip);
    return true;
}

void VideoFileReading::onFilesRead(const QList<VideoFileSetProbe::FileResult>& results,
                                   QStringList passedOver)
{
    QList<VideoFileSetFile> files;
    QList<VideoFileLength> lengths;
    for (const VideoFileSetProbe::FileResult& file : results) {
        const QString name = displayName(file.name);
        if (!wasRead(file.result)) {
            passedOver << unreadText(name, file.result);
            continue;
        }
        const VideoFileLength length = lengthOf(file.result.answer.facts);
        if (!length.isKnown()) {
            passedOver << noLengthText(name, length, wordsLocale());
            continue;
        }
        files << VideoFileSetFile{name, file.result.answer.facts};
        lengths << length;
    }
    if (files.isEmpty()) {
        const VideoFileReport words = nothingReadReport(passedOver, wordsLocale(),
                                                        toolTipRoomNear(m_panel.mainPanel()));
        report(words.text, words.toolTip);
        return;
    }
    LengthTaken taken = takeLength(totalSeconds(lengths), int(files.size()));
    taken.filesLeftOut = m_reading.leftOut;
    // Where one file of them gives the length, it is told as one file is, with its streams.
    if (files.size() == 1) {
        const VideoFileReport words =
            readReport(files.first().name, files.first().facts,
                       m_panel.calculator().position(Calculator::FileSize), taken, wordsLocale(),
                       passedOver);
        hold({files, passedOver, taken, false, words});
        report(words.text, words.toolTip);
        return;
    }
    hold({files, passedOver, taken, true, {}});
    showHeld();
}

LengthTaken VideoFileReading::takeLength(qint64 seconds, int files)
{
    Calculator& calculator = m_panel.calculator();
    // The lock this moves is no change of the user's: the files' words stay.
    const QScopedValueRollback taking(m_takingLength, true);
    const LengthPlan plan =
        planLength(seconds, calculator.lengthMaximumItem(), calculator.lock(),
                   calculator.slider(Calculator::Length).maximum());
    LengthTaken taken;
    taken.files = files;
    // A user who brings source files asks for their bitrate: the length is no longer computed.
    if (plan.moveLockToVideo) {
        calculator.clickLock(Calculator::Video);
        taken.lockMoved = true;
    }
    // As picking it in the options' list does, so that the list shows it.
    if (plan.longestRaised) {
        calculator.pickLengthMaximum(plan.longestItem);
        taken.longestRaisedTo = LimitRules::lengthMaximumOfItem(plan.longestItem);
    }
    if (plan.beyondLongestOffered) {
        taken.beyondLongestOffered = true;
        taken.longestOffered = int(plan.seconds);
    }
    // Exactly what typing the time into the field and leaving it does.
    const int entered = int(plan.seconds);
    m_panel.enterLengthTime(entered);
    if (calculator.position(Calculator::Length) != entered)
        taken.pulledBackTo = calculator.position(Calculator::Length);
    return taken;
}

void VideoFileReading::report(const QString& text, const QString& toolTip)
{
    emit reported(text, toolTip);
}

