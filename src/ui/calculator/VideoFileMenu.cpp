// The length section's context menu, "Length of video files…", and its file dialog.
#include "ui/calculator/VideoFileReading.h"

#include "core/videofile/listing/FileNameBytes.h"
#include "core/videofile/listing/NaturalOrder.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/ErrorReport.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TimePicker.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace {

const QString kMenuEntry = QStringLiteral("Length of video files…");
const QString kVideoFilter = QStringLiteral(
    "Video files (*.mkv *.webm *.mp4 *.m4v *.mov *.avi *.ts *.m2ts *.mts *.mpg *.mpeg *.vob "
    "*.flv *.ogv *.ogg *.wmv *.asf *.3gp *.nut);;All files (*)");

// The time field keeps its own editing entries below the menu entry.
class TimeFieldMenu : public QObject {
public:
    TimeFieldMenu(VideoFileReading& reading, TimePicker* field)
        : QObject(&reading), m_reading(reading), m_field(field)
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
    menu->setObjectName(QStringLiteral("lengthMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* entry = menu->addAction(kMenuEntry);
    entry->setObjectName(QStringLiteral("lengthOfVideoFileAction"));
    connectGuarded(entry, &QAction::triggered, this, &VideoFileReading::chooseFiles);
    return menu;
}

void VideoFileReading::showLengthMenu(QWidget* widget, const QPoint& pos)
{
    lengthMenu(widget)->popup(widget->mapToGlobal(pos));
}

void VideoFileReading::chooseFiles()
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
        readFiles(names);
    });
    dialog->open();
}
