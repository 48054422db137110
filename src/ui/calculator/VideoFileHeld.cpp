// What the files taken hold while the status line tells of them: the set's words, which follow
// the bitrates, the bits per pixel in the video field's tooltip, and the plan in the copy menu.
#include "ui/calculator/VideoFileReading.h"

#include "core/calculator/EncoderFigures.h"
#include "core/calculator/FittedBitrate.h"
#include "core/calculator/Units.h"
#include "core/videofile/words/BitsPerPixel.h"
#include "core/videofile/intake/StreamBytesPlan.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/PlanCommandEntries.h"
#include "ui/controls/Panel.h"
#include "ui/controls/ToolTipRoom.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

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

void VideoFileReading::hold(Held held)
{
    m_held = std::move(held);
    tellAudioKnown();
    showPictureNote();
}

void VideoFileReading::tellAudioKnown()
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

void VideoFileReading::release()
{
    m_held.reset();
    m_panel.setVideoFieldNote({});
}

bool VideoFileReading::lengthIsTheSets() const
{
    return m_panel.calculator().position(Calculator::Length) == m_held->seconds;
}

void VideoFileReading::showHeld()
{
    if (!m_held->isSet) {
        report(m_held->words.text, m_held->words.toolTip);
        return;
    }
    const Calculator& calculator = m_panel.calculator();
    const QLocale locale = descriptionLocale(QLocale());
    VideoFileReport words = setReport(
        m_held->files, m_held->passedOver, sharesBitrate(calculator, m_held->lock, m_held->seconds),
        calculator.position(Calculator::FileSize), m_held->taken, locale,
        toolTipRoomNear(m_panel.mainPanel()));
    // A pull-back, a limit or the user's own move left another length: what the set holds is
    // still figured for its own, and the first words say the length shown is not it.
    if (!lengthIsTheSets()) {
        const QString shown =
            wholeSecondsText(calculator.position(Calculator::Length), locale);
        words.text = QStringLiteral("The length shows %1, not the set's — ").arg(shown) +
                     words.text;
        words.toolTip.replace(
            QStringLiteral("<body style=\"white-space:pre\">"),
            QStringLiteral("<body style=\"white-space:pre\"><p>The length section shows %1, not "
                           "the set's %2: the shares and the plan are for the set's %2.</p>")
                .arg(shown, wholeSecondsText(m_held->seconds, locale)));
    }
    report(words.text, words.toolTip);
}

void VideoFileReading::showPictureNote()
{
    QList<VideoStreamFacts> videos;
    for (const VideoFileSetFile& file : m_held->files) {
        if (file.facts.video) videos << *file.facts.video;
    }
    m_panel.setVideoFieldNote(bitsPerPixelText(m_panel.calculator().videoBitrate(), videos,
                                               descriptionLocale(QLocale())));
}

void VideoFileReading::onQuantitiesChanged()
{
    if (!m_held) return;
    // The figures follow the bitrates while the files are held.
    showPictureNote();
    if (m_held->isSet) showHeld();
}

void VideoFileReading::onLockChanged()
{
    if (m_takingLength) return;
    release();
    emit reportEnded();
}

SetPlan VideoFileReading::heldPlan() const
{
    const Calculator& calculator = m_panel.calculator();
    // The set's length at the shares' bitrate: the size set where the video bitrate is computed.
    const double bits =
        sharesBitrate(calculator, m_held->lock, m_held->seconds) * double(m_held->seconds);
    const qint64 target = bits > 0 ? qint64(bits / 8) : 0;
    AudioChoice audio;
    if (!m_held->keepAudio) audio = calculatorAudio(calculator);
    SetPlan plan = planSet(m_held->planFiles, target, m_panel.encoderContainer(), audio,
                           double(calculator.frameRate()));
    plan.passedOver = m_held->planPassedOver;
    plan.leftOut = m_held->leftOut;
    return plan;
}

void VideoFileReading::addPlanEntry(QMenu* menu)
{
    if (!m_held || !m_held->isSet) return;
    menu->addSeparator();
    const SetPlan plan = heldPlan();
    const QString text = planText(plan);
    const QString files = QStringLiteral("Copy the plan (%1 files)").arg(m_held->files.size());
    QAction* copy = menu->addAction(
        plan.fits ? files : files + QStringLiteral(": the set does not fit"));
    copy->setObjectName(QStringLiteral("copyPlanAction"));
    // Its first line: whether the set fits, and by how much it does not.
    copy->setToolTip(text.section(QLatin1Char('\n'), 0, 0));
    connect(copy, &QAction::triggered, this,
            [text] { QGuiApplication::clipboard()->setText(text); });
    addPlanCommandEntries(menu, plan, m_held->planFiles);
    QAction* keep = menu->addAction(QStringLiteral("Keep each file's audio as it is"));
    keep->setObjectName(QStringLiteral("keepAudioAction"));
    keep->setCheckable(true);
    keep->setChecked(m_held->keepAudio);
    connect(keep, &QAction::toggled, this, [this](bool checked) {
        if (!m_held) return;
        m_held->keepAudio = checked;
        tellAudioKnown();
        showHeld();
    });
    menu->setToolTipsVisible(true);
}
