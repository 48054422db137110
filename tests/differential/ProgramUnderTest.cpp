#include "differential/ProgramUnderTest.h"

#include "app/Host.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/MainWindow.h"

// The program's one host, as start-up makes it.
struct ProgramUnderTest::Parts {
    std::unique_ptr<Host> host;
};

ProgramUnderTest::ProgramUnderTest(const QString& settingsFile) : parts_(std::make_unique<Parts>())
{
    parts_->host = std::make_unique<Host>(settingsFile);
    runGuarded([&] { parts_->host->start(); });
    parts_->host->mainWindow().show();
}

ProgramUnderTest::~ProgramUnderTest()
{
    End();
}

QWidget* ProgramUnderTest::MainWindow() const
{
    return &parts_->host->mainWindow();
}

void ProgramUnderTest::End()
{
    // The save every way of ending goes through, then the windows.
    if (parts_->host) parts_->host->save();
    parts_->host.reset();
}
