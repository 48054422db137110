#include "core/videofile/intake/VideoFileIntake.h"

#include "core/calculator/Calculator.h"
#include "core/calculator/EncoderFigures.h"
#include "core/calculator/FittedBitrate.h"
#include "core/calculator/LimitRules.h"
#include "core/calculator/Units.h"
#include "core/plan/PlanNames.h"
#include "core/videofile/intake/SetLength.h"
#include "core/videofile/intake/VideoFileLength.h"
#include "core/videofile/listing/FileNameBytes.h"
#include "core/videofile/words/BitsPerPixel.h"
#include "core/videofile/words/StreamBytesText.h"

#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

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

// The bitrate the files' shares are figured at, over the set's own length whatever the length
// section shows. With the video bitrate computed, that is the size the field shows over the
// set's length; with the size computed or nothing locked, the bitrates the sliders show, whose
// total over the set's length is what the set then takes. `lock` is the one the set was taken
// under: a pull-back locks another section for a moment, and the set is let go when the lock
// changes.
double sharesBitrate(const Calculator& calculator, int lock, qint64 setSeconds)
{
    switch (lock) {
        case Calculator::Video:
            return setSeconds > 0 ? Units::fileSizeBits(calculator.position(Calculator::FileSize)) /
                                        double(setSeconds)
                                  : calculator.totalBitrate();
        case Calculator::Length:
        case Calculator::FileSize:
            return calculator.totalBitrate();
        default:
            return calculator.audioBitrate() + calculator.videoBitrate();
    }
}

// The calculator's own audio, as the encoder would be told to make it.
AudioChoice calculatorAudio(const Calculator& calculator)
{
    AudioChoice audio;
    const std::optional<CalculatorAudio> encoded = calculatorEncodedAudio(calculator);
    if (!encoded) {
        audio.mode = AudioChoice::Mode::None;
        return audio;
    }
    audio.mode = AudioChoice::Mode::Encode;
    audio.streams = encoded->streams;
    audio.kbps = encoded->kbps;
    audio.pcm = encoded->pcm;
    return audio;
}

}  // namespace

VideoFileIntake::VideoFileIntake(Calculator& calculator, QString reader, int readers,
                                 QObject* parent)
    : QObject(parent), m_calculator(calculator), m_reading(std::move(reader), readers)
{
    connect(&m_reading, &SetReading::listingProgressed, this, [this](int files) {
        m_found = files;
        if (m_progressShown) tellProgress();
    });
    connect(&m_reading, &SetReading::listed, this, &VideoFileIntake::onListed);
    connect(&m_reading, &SetReading::progressed, this, &VideoFileIntake::onProgressed);
    connect(&m_reading, &SetReading::countProgressed, this, &VideoFileIntake::onCountProgressed);
    connect(&m_reading, &SetReading::finished, this, [this](const SetReading::Result& result) {
        if (m_guard)
            m_guard([&] { onSetRead(result); });
        else
            onSetRead(result);
    });
    connect(&calculator, &Calculator::lockChanged, this, &VideoFileIntake::onLockChanged);
    connect(&calculator, &Calculator::quantitiesChanged, this,
            &VideoFileIntake::onQuantitiesChanged);
}

void VideoFileIntake::readFiles(const QList<QByteArray>& names)
{
    if (names.isEmpty()) return;
    m_names = names;
    m_done = 0;
    m_found = 0;
    m_countPermille = -1;
    m_progressShown = false;
    emit readingChanged(true);
    // Every new set's plan keeps each file's own audio until the user says otherwise: its streams'
    // bytes are counted where the files do not state them.
    m_reading.read(names, true);
}

void VideoFileIntake::cancel()
{
    if (!m_reading.isReading()) return;
    m_reading.cancel();
    emit readingChanged(false);
    // What the status line told before the reading still holds, since nothing changed.
    if (m_held)
        showHeld();
    else
        emit reportEnded();
}

void VideoFileIntake::onListed(int files)
{
    if (files == 1 || (files > 1 && m_progressShown)) tellProgress();
    emit listed(files);
}

void VideoFileIntake::onProgressed(int done, int)
{
    m_done = done;
    if (m_progressShown) tellProgress();
}

void VideoFileIntake::onCountProgressed(int permille)
{
    m_countPermille = permille;
    // One file is told at once ("Reading ep1.mkv…"); its count shows as it goes.
    if (m_progressShown || m_reading.listing().files.size() == 1) tellProgress();
}

void VideoFileIntake::tellProgress()
{
    const QLocale locale = wordsLocale();
    if (m_reading.isListing()) {
        m_progressShown = true;
        report(
            m_found > 0
                ? QStringLiteral("Looking for video files… %1 found").arg(locale.toString(m_found))
                : QStringLiteral("Looking for video files…"));
        return;
    }
    const VideoFileList& listing = m_reading.listing();
    // How far the count of the streams' bytes is, where the files' own audio is counted.
    const QString counted = m_countPermille >= 0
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

void VideoFileIntake::onSetRead(const SetReading::Result& result)
{
    emit readingChanged(false);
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

bool VideoFileIntake::tellNoLength(const VideoFileSetProbe::FileResult& file)
{
    const QString name = displayName(file.name);
    if (!wasRead(file.result)) {
        report(unreadText(name, file.result));
        return true;
    }
    if (lengthOf(file.result.answer.facts).isKnown()) return false;
    const VideoFileReport words =
        readReport(name, file.result.answer.facts, m_calculator.position(Calculator::FileSize), {},
                   wordsLocale());
    report(words.text, words.toolTip);
    return true;
}

void VideoFileIntake::onFilesRead(const SetReading::Result& result)
{
    QStringList passedOver;
    for (const PassedOverFile& file : result.passedOver)
        passedOver << displayName(file.name) + QStringLiteral(": ") + file.reason;
    if (result.files.isEmpty()) {
        const VideoFileReport words = nothingReadReport(passedOver, wordsLocale(), toolTipRoom());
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
    held.lock = m_calculator.lock();
    held.planFiles = result.files;
    held.planPassedOver = result.passedOver;
    held.leftOut = result.leftOut;
    held.files = files;
    held.passedOver = passedOver;
    // Where one file of them gives the length, it is told as one file is, with its streams.
    if (files.size() == 1) {
        held.words = readReport(files.first().name, files.first().facts,
                                m_calculator.position(Calculator::FileSize), held.taken,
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

LengthTaken VideoFileIntake::takeLength(qint64 seconds, int files)
{
    // The lock this moves is no change of the user's: the files' words stay.
    const QScopedValueRollback taking(m_takingLength, true);
    const LengthPlan plan =
        planLength(seconds, m_calculator.lengthMaximumItem(), m_calculator.lock(),
                   m_calculator.slider(Calculator::Length).maximum());
    LengthTaken taken;
    taken.files = files;
    // A user who brings source files asks for their bitrate: the length is no longer computed.
    if (plan.moveLockToVideo) {
        m_calculator.clickLock(Calculator::Video);
        taken.lockMoved = true;
    }
    // As picking it in the options' list does, so that the list shows it.
    if (plan.longestRaised) {
        m_calculator.pickLengthMaximum(plan.longestItem);
        taken.longestRaisedTo = LimitRules::lengthMaximumOfItem(plan.longestItem);
    }
    if (plan.beyondLongestOffered) {
        taken.beyondLongestOffered = true;
        taken.longestOffered = int(plan.seconds);
    }
    // As a length typed into the length section's time field.
    const int entered = int(plan.seconds);
    m_calculator.enterLength(entered);
    if (m_calculator.position(Calculator::Length) != entered)
        taken.pulledBackTo = m_calculator.position(Calculator::Length);
    return taken;
}

void VideoFileIntake::report(const QString& text, const QString& toolTip)
{
    emit reported(text, toolTip);
}

TextRoom VideoFileIntake::toolTipRoom() const
{
    return m_toolTipRoom ? m_toolTipRoom() : TextRoom{};
}

void VideoFileIntake::hold(Held held)
{
    m_held = std::move(held);
    tellAudioKnown();
    showPictureNote();
}

void VideoFileIntake::tellAudioKnown()
{
    for (VideoFileSetFile& file : m_held->files) {
        if (!m_held->keepAudio) {
            file.audioKnown.clear();
            continue;
        }
        const std::optional<StreamBytesSource> known = ownAudioKnown(file.facts);
        file.audioKnown = known ? streamBytesSourceText(*known) : QStringLiteral("no audio");
    }
}

void VideoFileIntake::release()
{
    m_held.reset();
    emit videoFieldNoteChanged({});
}

bool VideoFileIntake::lengthIsTheSets() const
{
    return m_calculator.position(Calculator::Length) == m_held->seconds;
}

void VideoFileIntake::showHeld()
{
    if (!m_held->isSet) {
        report(m_held->words.text, m_held->words.toolTip);
        return;
    }
    const QLocale locale = wordsLocale();
    VideoFileReport words = setReport(m_held->files, m_held->passedOver,
                                      sharesBitrate(m_calculator, m_held->lock, m_held->seconds),
                                      m_calculator.position(Calculator::FileSize), m_held->taken,
                                      locale, toolTipRoom());
    // A pull-back, a limit or the user's own move left another length: what the set holds is
    // still figured for its own, and the first words say the length shown is not it.
    if (!lengthIsTheSets()) {
        const QString shown = wholeSecondsText(m_calculator.position(Calculator::Length), locale);
        words.text =
            QStringLiteral("The length shows %1, not the set's — ").arg(shown) + words.text;
        words.toolTip.replace(
            QStringLiteral("<body style=\"white-space:pre\">"),
            QStringLiteral("<body style=\"white-space:pre\"><p>The length section shows %1, not "
                           "the set's %2: the shares and the plan are for the set's %2.</p>")
                .arg(shown, wholeSecondsText(m_held->seconds, locale)));
    }
    report(words.text, words.toolTip);
}

void VideoFileIntake::showPictureNote()
{
    QList<VideoStreamFacts> videos;
    for (const VideoFileSetFile& file : m_held->files) {
        if (file.facts.video) videos << *file.facts.video;
    }
    emit videoFieldNoteChanged(
        bitsPerPixelText(m_calculator.videoBitrate(), videos, wordsLocale()));
}

void VideoFileIntake::onQuantitiesChanged()
{
    if (!m_held) return;
    // The figures follow the bitrates while the files are held.
    showPictureNote();
    if (m_held->isSet) showHeld();
}

void VideoFileIntake::onLockChanged()
{
    if (m_takingLength) return;
    release();
    emit reportEnded();
}

SetPlan VideoFileIntake::heldPlan(Container container) const
{
    // The set's length at the shares' bitrate: the size set where the video bitrate is computed.
    const double bits =
        sharesBitrate(m_calculator, m_held->lock, m_held->seconds) * double(m_held->seconds);
    const qint64 target = bits > 0 ? qint64(bits / 8) : 0;
    AudioChoice audio;
    if (!m_held->keepAudio) audio = calculatorAudio(m_calculator);
    SetPlan plan =
        planSet(m_held->planFiles, target, container, audio, double(m_calculator.frameRate()));
    plan.passedOver = m_held->planPassedOver;
    plan.leftOut = m_held->leftOut;
    return plan;
}

QList<PlanInputFile> VideoFileIntake::heldPlanFiles() const
{
    return m_held ? m_held->planFiles : QList<PlanInputFile>{};
}

void VideoFileIntake::setKeepEachFilesAudio(bool keep)
{
    if (!m_held) return;
    m_held->keepAudio = keep;
    tellAudioKnown();
    showHeld();
}
