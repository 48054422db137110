#include "ui/calculator/VideoFileIntakeView.h"

#include "core/plan/SetPlan.h"
#include "core/videofile/listing/FileNameBytes.h"
#include "core/videofile/listing/NaturalOrder.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/calculator/PlanCommandEntries.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/ToolTipRoom.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include <algorithm>

namespace {

// Reading that ends sooner passes unnoticed; longer, the user sees how far it is.
constexpr int kProgressDelayMs = 500;

const QString kMenuEntry = QStringLiteral("Length of video files…");
const QString kVideoFilter = QStringLiteral(
    "Video files (*.mkv *.webm *.mp4 *.m4v *.mov *.avi *.ts *.m2ts *.mts *.mpg *.mpeg *.vob "
    "*.flv *.ogv *.ogg *.wmv *.asf *.3gp *.nut);;All files (*)");

}  // namespace

VideoFileIntakeView::VideoFileIntakeView(CalculatorPanel& panel, QString reader, int readers)
    : m_panel(panel), m_intake(panel.calculator(), std::move(reader), readers)
{
    m_intake.setToolTipRoom([this] { return toolTipRoomNear(m_panel.mainPanel()); });
    m_intake.setGuard([](const std::function<void()>& step) { runGuarded(step); });
    connect(&m_intake, &VideoFileIntake::readingChanged, this,
            &VideoFileIntakeView::onReadingChanged);
    connect(&m_intake, &VideoFileIntake::listed, this, &VideoFileIntakeView::onListed);
    connect(&m_intake, &VideoFileIntake::videoFieldNoteChanged, &panel,
            &CalculatorPanel::setVideoFieldNote);
    connect(&panel, &CalculatorPanel::bitrateCopyMenuMade, this,
            &VideoFileIntakeView::addPlanEntry);
    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(kProgressDelayMs);
    connect(&m_progressDelay, &QTimer::timeout, &m_intake, &VideoFileIntake::tellProgress);
    m_cancelShortcut = new QShortcut(QKeySequence(Qt::Key_Escape), panel.mainPanel()->window());
    m_cancelShortcut->setObjectName(QStringLiteral("cancelReadingShortcut"));
    m_cancelShortcut->setContext(Qt::WindowShortcut);
    m_cancelShortcut->setEnabled(false);
    connect(m_cancelShortcut, &QShortcut::activated, &m_intake, &VideoFileIntake::cancel);
    attachToLengthSection();
}

void VideoFileIntakeView::onReadingChanged(bool reading)
{
    m_progressDelay.stop();
    // Esc stops a reading only while there is one.
    m_cancelShortcut->setEnabled(reading);
    // A listing that takes long (a slow or stuck file system) shows too.
    if (reading) m_progressDelay.start();
}

void VideoFileIntakeView::onListed(int files)
{
    m_progressDelay.stop();
    // One file is told at once by the intake itself, and so is a set whose listing was told.
    if (files > 1 && !m_intake.tellsProgress()) m_progressDelay.start();
}

// --- The length section's menu.

void VideoFileIntakeView::attachToLengthSection()
{
    // The slider, the counts and their captions pass a right-click on to their section.
    QWidget* section = m_panel.lengthSection();
    section->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(section, &QWidget::customContextMenuRequested, this,
            [this, section](const QPoint& pos) { showLengthMenu(section, pos); });
    m_lengthField = section->findChild<TimePicker*>();
    m_lengthField->installEventFilter(this);
}

bool VideoFileIntakeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_lengthField || event->type() != QEvent::ContextMenu) return false;
    const auto* context = static_cast<QContextMenuEvent*>(event);
    QMenu* menu = lengthMenu(m_lengthField);
    // The time field keeps its own editing entries below the menu entry.
    if (auto* edit = m_lengthField->findChild<QLineEdit*>()) {
        QMenu* standard = edit->createStandardContextMenu();
        menu->addSeparator();
        menu->addActions(standard->actions());
        standard->setParent(menu, standard->windowFlags());
    }
    menu->popup(context->globalPos());
    return true;
}

QMenu* VideoFileIntakeView::lengthMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("lengthMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* entry = menu->addAction(kMenuEntry);
    entry->setObjectName(QStringLiteral("lengthOfVideoFileAction"));
    connectGuarded(entry, &QAction::triggered, this, &VideoFileIntakeView::chooseFiles);
    return menu;
}

void VideoFileIntakeView::showLengthMenu(QWidget* widget, const QPoint& pos)
{
    lengthMenu(widget)->popup(widget->mapToGlobal(pos));
}

void VideoFileIntakeView::chooseFiles()
{
    auto* dialog = new QFileDialog(m_panel.mainPanel()->window(), kMenuEntry.chopped(1));
    dialog->setObjectName(QStringLiteral("videoFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilter(kVideoFilter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    connectGuarded(dialog, &QFileDialog::filesSelected, this, [this](const QStringList& files) {
        QList<QByteArray> names;
        for (const QString& file : files) names << fileNameBytes(file);
        // The dialog hands its picks over as it sorts or as they were typed; a set of them is in
        // the order a folder of the same files would be.
        std::sort(names.begin(), names.end(), naturalLess);
        m_intake.readFiles(names);
    });
    dialog->open();
}

// --- The held set's plan in the copy menu.

void VideoFileIntakeView::addPlanEntry(QMenu* menu)
{
    if (!m_intake.holdsSet()) return;
    menu->addSeparator();
    const SetPlan plan = m_intake.heldPlan(m_panel.encoderContainer());
    const QString text = planText(plan);
    const QString files = QStringLiteral("Copy the plan (%1 files)").arg(m_intake.heldFiles());
    QAction* copy =
        menu->addAction(plan.fits ? files : files + QStringLiteral(": the set does not fit"));
    copy->setObjectName(QStringLiteral("copyPlanAction"));
    // Its first line: whether the set fits, and by how much it does not.
    copy->setToolTip(text.section(QLatin1Char('\n'), 0, 0));
    connect(copy, &QAction::triggered, this,
            [text] { QGuiApplication::clipboard()->setText(text); });
    addPlanCommandEntries(menu, plan, m_intake.heldPlanFiles());
    QAction* keep = menu->addAction(QStringLiteral("Keep each file's audio as it is"));
    keep->setObjectName(QStringLiteral("keepAudioAction"));
    keep->setCheckable(true);
    keep->setChecked(m_intake.keepsEachFilesAudio());
    connect(keep, &QAction::toggled, &m_intake, &VideoFileIntake::setKeepEachFilesAudio);
    menu->setToolTipsVisible(true);
}
