// What the files taken hold while the status line tells of them: the set's words, which follow
// the bitrates, the bits per pixel in the video field's tooltip, and the plan in the copy menu.
#include "ui/calculator/VideoFileReading.h"

#include "core/calculator/EncoderFigures.h"
#include "core/videofile/BitsPerPixel.h"
#include "core/videofile/VideoFilePlan.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/Panel.h"
#include "ui/controls/ToolTipRoom.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

// The bitrate the files' shares are figured at. The engine computes its total only while a
// section is locked; with none locked, the total is what the sliders show.
double sharesBitrate(const Calculator& calculator)
{
    switch (calculator.lock()) {
        case Calculator::Video:
        case Calculator::Length:
        case Calculator::FileSize:
            return calculator.totalBitrate();
        default:
            return calculator.audioBitrate() + calculator.videoBitrate();
    }
}

}  // namespace

void VideoFileReading::hold(Held held)
{
    m_held = std::move(held);
    showPictureNote();
}

void VideoFileReading::release()
{
    m_held.reset();
    m_panel.setVideoFieldNote({});
}

void VideoFileReading::showHeld()
{
    if (!m_held->isSet) {
        report(m_held->words.text, m_held->words.toolTip);
        return;
    }
    const Calculator& calculator = m_panel.calculator();
    const VideoFileReport words = setReport(
        m_held->files, m_held->passedOver, sharesBitrate(calculator),
        calculator.position(Calculator::FileSize), m_held->taken, descriptionLocale(QLocale()),
        toolTipRoomNear(m_panel.mainPanel()));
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

void VideoFileReading::addPlanEntry(QMenu* menu)
{
    if (!m_held || !m_held->isSet) return;
    menu->addSeparator();
    QAction* copy = menu->addAction(
        QStringLiteral("Copy the plan (%1 files)").arg(m_held->files.size()));
    copy->setObjectName(QStringLiteral("copyPlanAction"));
    QList<PlanFile> plan;
    for (const VideoFileSetFile& file : m_held->files)
        plan << PlanFile{file.name, lengthOf(file.facts).seconds()};
    connect(copy, &QAction::triggered, this, [this, plan] {
        const Calculator& calculator = m_panel.calculator();
        const EncoderBitrate bitrate =
            encoderBitrateOf(calculator.videoBitrate(), calculator.audioBitrate());
        QGuiApplication::clipboard()->setText(
            planText(plan, sharesBitrate(calculator), bitrate.videoKbit()));
    });
}
