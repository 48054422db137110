#include "ui/calculator/VideoFileReading.h"

#include "core/calculator/LimitRules.h"
#include "core/calculator/EncoderFigures.h"
#include "core/videofile/FileNameBytes.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TimePicker.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

namespace {

const QString kMenuEntry = QStringLiteral("Length of a video file…");
const QString kVideoFilter = QStringLiteral(
    "Video files (*.mkv *.webm *.mp4 *.m4v *.mov *.avi *.ts *.m2ts *.mts *.mpg *.mpeg *.vob "
    "*.flv *.ogv *.ogg *.wmv *.asf *.3gp *.nut);;All files (*)");
// The longest length the options offer at all.
const int kLongestOffered = LimitRules::lengthMaximumOfItem(LimitRules::kLengthItems - 1);

// The time field keeps its own editing entries below the menu entry.
class TimeFieldMenu : public QObject {
public:
    TimeFieldMenu(VideoFileReading& reading, TimePicker* field)
        : QObject(field), m_reading(reading), m_field(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu) return false;
        const auto* context = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = m_reading.lengthMenu(m_field);
        if (auto* edit = m_field->findChild<QLineEdit*>()) {
            QMenu* standard = edit->createStandardContextMenu();
            menu->addSeparator();
            menu->addActions(standard->actions());
            standard->setParent(menu, standard->windowFlags());
        }
        menu->popup(context->globalPos());
        return true;
    }

private:
    VideoFileReading& m_reading;
    TimePicker* m_field;
};

}  // namespace

VideoFileReading::VideoFileReading(CalculatorPanel& panel, QString reader)
    : QObject(&panel), m_panel(panel), m_probe(std::move(reader))
{
    setObjectName(QStringLiteral("videoFileReading"));
    connect(&m_probe, &VideoFileProbe::finished, this, &VideoFileReading::onRead);
    connect(&panel.calculator(), &Calculator::lockChanged, this, &VideoFileReading::onLockChanged);
    attachToLengthSection();
}

void VideoFileReading::attachToLengthSection()
{
    // The slider, the counts and their captions pass a right-click on to their section.
    QWidget* section = m_panel.lengthSection();
    section->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(section, &QWidget::customContextMenuRequested, this,
            [this, section](const QPoint& pos) { showLengthMenu(section, pos); });
    new TimeFieldMenu(*this, section->findChild<TimePicker*>());
}

QMenu* VideoFileReading::lengthMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("mnuLength"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* entry = menu->addAction(kMenuEntry);
    entry->setObjectName(QStringLiteral("actLengthOfVideoFile"));
    connect(entry, &QAction::triggered, this, [this] { runGuarded([this] { chooseFile(); }); });
    return menu;
}

void VideoFileReading::showLengthMenu(QWidget* widget, const QPoint& pos)
{
    lengthMenu(widget)->popup(widget->mapToGlobal(pos));
}

void VideoFileReading::chooseFile()
{
    auto* dialog = new QFileDialog(m_panel.mainPanel()->window(), kMenuEntry.chopped(1));
    dialog->setObjectName(QStringLiteral("dlgVideoFile"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(kVideoFilter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& file) {
        runGuarded([this, &file] { readFiles({fileNameBytes(file)}); });
    });
    dialog->open();
}

void VideoFileReading::readFiles(const QList<QByteArray>& fileNames)
{
    if (fileNames.isEmpty()) return;
    m_pending = fileNames;
    m_leftOut = 0;
    m_firstFailure.clear();
    readNext();
}

QString VideoFileReading::currentName() const
{
    // Bytes that are no UTF-8 show as replacement characters; the file is still read by its bytes.
    return QFileInfo(fileNameText(m_current)).fileName();
}

void VideoFileReading::readNext()
{
    m_current = m_pending.takeFirst();
    emit reported(QStringLiteral("Reading %1…").arg(currentName()), {});
    m_probe.read(m_current);
}

void VideoFileReading::onRead(const VideoFileProbe::Result& result)
{
    runGuarded([&] {
        const bool read = !result.failure && result.answer.kind == ProbeAnswer::Kind::Facts;
        if (read) {
            m_leftOut = int(m_pending.size());
            m_pending.clear();
            takeLength(result.answer.facts);
            return;
        }
        const QString failure = result.failure
                                    ? failureText(currentName(), *result.failure)
                                    : refusalText(currentName(), result.answer.refusal);
        if (m_firstFailure.isEmpty()) m_firstFailure = failure;
        if (!m_pending.isEmpty() && result.failure != ReaderFailure::Missing) {
            readNext();
            return;
        }
        m_pending.clear();
        emit reported(m_firstFailure, {});
    });
}

void VideoFileReading::takeLength(const VideoFileFacts& facts)
{
    Calculator& calculator = m_panel.calculator();
    LengthTaken taken;
    taken.filesLeftOut = m_leftOut;
    const VideoFileLength length = lengthOf(facts);
    if (length.isKnown()) {
        m_takingLength = true;
        // A user who brings a source file asks for its bitrate: the length is no longer computed.
        if (calculator.lock() == Calculator::Length) {
            m_panel.onLockClicked(Calculator::Video);
            taken.lockMoved = true;
        }
        m_takingLength = false;
        const int longest = calculator.slider(Calculator::Length).maximum();
        if (length.seconds() > longest) {
            taken.longestSeconds = longest;
            taken.beyondOptions = length.seconds() > kLongestOffered;
        }
        // Exactly what typing the time into the field and leaving it does.
        const int entered = int(std::min<qint64>(length.seconds(), longest));
        m_panel.enterLengthTime(entered);
        if (calculator.position(Calculator::Length) != entered)
            taken.pulledBackTo = calculator.position(Calculator::Length);
    }
    const int megabytesSet = calculator.position(Calculator::FileSize);
    const VideoFileReport report =
        readReport(currentName(), facts, megabytesSet, taken, descriptionLocale(QLocale()));
    emit reported(report.text, report.toolTip);
}

void VideoFileReading::onLockChanged()
{
    if (!m_takingLength) emit reportEnded();
}
