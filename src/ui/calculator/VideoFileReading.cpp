// Reading named files and folders as one set, and what their length does to the calculator.
#include "ui/calculator/VideoFileReading.h"

#include "core/calculator/EncoderFigures.h"
#include "core/calculator/LimitRules.h"
#include "core/plan/PlanNames.h"
#include "core/videofile/listing/FileNameBytes.h"
#include "core/videofile/intake/SetLength.h"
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

// A plan's name for the screen: a byte that is no UTF-8 shows as a replacement character.
QString shownName(QString name)
{
    for (QChar& c : name) {
        if (c.isLowSurrogate() || c.isHighSurrogate()) c = QChar::ReplacementCharacter;
    }
    return name;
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
    : m_panel(panel), m_reading(std::move(reader), readers)
{
    connect(&m_reading, &SetReading::listingProgressed, this, [this](int files) {
        m_found = files;
        if (m_progressShown) showProgress();
    });
    connect(&m_reading, &SetReading::listed, this, &VideoFileReading::onListed);
    connect(&m_reading, &SetReading::progressed, this, &VideoFileReading::onProgressed);
    connect(&m_reading, &SetReading::countProgressed, this, &VideoFileReading::onCountProgressed);
    connectGuarded(&m_reading, &SetReading::finished, this, &VideoFileReading::onSetRead);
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
    m_progressDelay.stop();
    m_names = names;
    m_done = 0;
    m_found = 0;
    m_countPermille = -1;
    m_progressShown = false;
    m_cancelShortcut->setEnabled(true);
    // A listing that takes long (a slow or stuck file system) shows too.
    m_progressDelay.start();
    // Every new set's plan keeps each file's own audio until the user says otherwise: its streams'
    // bytes are counted where the files do not state them.
    m_reading.read(names, true);
}

void VideoFileReading::cancel()
{
    if (!m_reading.isReading()) return;
    m_reading.cancel();
    m_progressDelay.stop();
    m_cancelShortcut->setEnabled(false);
    // What the status line told before the reading still holds, since nothing changed.
    if (m_held)
        showHeld();
    else
        emit reportEnded();
}

void VideoFileReading::onListed(int files)
{
    m_progressDelay.stop();
    if (files == 1 || (files > 1 && m_progressShown))
        showProgress();
    else if (files > 1)
        m_progressDelay.start();
}

void VideoFileReading::onProgressed(int done, int)
{
    m_done = done;
    if (m_progressShown) showProgress();
}

void VideoFileReading::onCountProgressed(int permille)
{
    m_countPermille = permille;
    // One file is told at once ("Reading ep1.mkv…"); its count shows as it goes.
    if (m_progressShown || m_reading.listing().files.size() == 1) showProgress();
}

void VideoFileReading::showProgress()
{
    const QLocale locale = wordsLocale();
    if (m_reading.isListing()) {
        m_progressShown = true;
        report(m_found > 0 ? QStringLiteral("Looking for video files… %1 found")
                                 .arg(locale.toString(m_found))
                           : QStringLiteral("Looking for video files…"));
        return;
    }
    const VideoFileList& listing = m_reading.listing();
    // How far the count of the streams' bytes is, where the files' own audio is counted.
    const QString counted =
        m_countPermille >= 0
            ? QStringLiteral(" %1 %").arg(locale.toString(m_countPermille / 10))
            : QString();
    if (listing.files.size() == 1) {
        report(QStringLiteral("Reading %1…%2").arg(displayName(listing.files.first()), counted));
        return;
    }
    m_progressShown = true;
    report(QStringLiteral("Reading %1 of %2 files…%3")
               .arg(locale.toString(m_done), locale.toString(qsizetype(listing.files.size())),
                    counted));
}

void VideoFileReading::onSetRead(const SetReading::Result& result)
{
    m_progressDelay.stop();
    m_cancelShortcut->setEnabled(false);
    // What the files held before no longer holds, whatever these give.
    release();
    if (result.read.isEmpty() && result.passedOver.isEmpty()) {
        // Only a folder stands for nothing at all: a named file is always read.
        report(QStringLiteral("The folder %1 holds no video file: the length stays")
                   .arg(displayName(m_names.first())));
        return;
    }
    // Without its reader no file reads: that is told once for all of them.
    if (result.readerMissing) {
        report(failureText(displayName(result.read.first().name), ReaderFailure::Missing));
        return;
    }
    // One file named alone that gives no length is told as it always was.
    if (result.read.size() == 1 && m_reading.listing().passedOver.isEmpty() &&
        tellNoLength(result.read.first()))
        return;
    onFilesRead(result);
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

void VideoFileReading::onFilesRead(const SetReading::Result& result)
{
    QStringList passedOver;
    for (const PassedOverFile& file : result.passedOver)
        passedOver << displayName(file.name) + QStringLiteral(": ") + file.reason;
    if (result.files.isEmpty()) {
        const VideoFileReport words = nothingReadReport(passedOver, wordsLocale(),
                                                        toolTipRoomNear(m_panel.mainPanel()));
        report(words.text, words.toolTip);
        return;
    }
    // A set's rows are named as its plan names them, below the folder they share, so that two
    // seasons' "Episode 1.mkv" stay apart; one file goes by its own name.
    QList<QByteArray> paths;
    for (const PlanInputFile& file : result.files) paths << file.path;
    const QList<QString> setNames = planNames(paths).names;
    QList<VideoFileSetFile> files;
    for (qsizetype i = 0; i < result.files.size(); ++i) {
        const PlanInputFile& file = result.files.at(i);
        files << VideoFileSetFile{result.files.size() == 1 ? displayName(file.path)
                                                            : shownName(setNames.at(i)),
                                  file.facts};
    }
    Held held;
    held.seconds = totalSeconds(result.lengths);
    held.taken = takeLength(held.seconds, int(files.size()));
    held.taken.filesLeftOut = result.leftOut;
    held.lock = m_panel.calculator().lock();
    held.planFiles = result.files;
    held.planPassedOver = result.passedOver;
    held.leftOut = result.leftOut;
    held.files = files;
    held.passedOver = passedOver;
    // Where one file of them gives the length, it is told as one file is, with its streams.
    if (files.size() == 1) {
        held.words = readReport(files.first().name, files.first().facts,
                                m_panel.calculator().position(Calculator::FileSize), held.taken,
                                wordsLocale(), passedOver);
        const VideoFileReport words = held.words;
        hold(std::move(held));
        report(words.text, words.toolTip);
        return;
    }
    held.isSet = true;
    hold(std::move(held));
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

