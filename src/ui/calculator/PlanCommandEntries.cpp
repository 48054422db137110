#include "ui/calculator/PlanCommandEntries.h"

#include "core/plan/PlanCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

void addEntry(QMenu* menu, const QString& caption, const char* name, CommandShell shell,
              const SetPlan& plan, const QList<PlanInputFile>& files)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(plan.fits);
    if (!plan.fits) {
        action->setToolTip(QStringLiteral("The set does not fit: no commands encode it"));
        return;
    }
    action->setToolTip(shell == CommandShell::PowerShell
                           ? QStringLiteral("PowerShell commands that encode each file with "
                                            "ffmpeg: save them as plan.ps1, run pwsh plan.ps1")
                           : QStringLiteral("sh commands that encode each file with ffmpeg: "
                                            "save them as plan.sh, run sh plan.sh"));
    // Made when copied: a menu of a thousand files opens without writing their commands.
    QObject::connect(action, &QAction::triggered, menu, [shell, plan, files] {
        CommandOptions options;
        options.shell = shell;
        options.utf8Text = true;
        QGuiApplication::clipboard()->setText(
            QString::fromUtf8(planCommands(plan, files, options)));
    });
}

}  // namespace

void addPlanCommandEntries(QMenu* menu, const SetPlan& plan, const QList<PlanInputFile>& files)
{
    addEntry(menu, QStringLiteral("Copy as commands"), "copyCommandsAction", platformCommandShell(),
             plan, files);
    if (platformCommandShell() != CommandShell::Posix) {
        addEntry(menu, QStringLiteral("Copy as sh commands"), "copyShCommandsAction",
                 CommandShell::Posix, plan, files);
    }
}
