#include "differential/ProgramUnderTest.h"

#include "ui/calculator/TfrmVelt.h"
#include "ui/controls/ErrorReport.h"
#include "ui/mainwindow/TfrmMain.h"

// As start-up holds them: the main window first, the calculator lending it its panels.
struct ProgramUnderTest::Parts {
    std::unique_ptr<TfrmMain> mainWindow;
    std::unique_ptr<TfrmVelt> calculator;
};

ProgramUnderTest::ProgramUnderTest(const QString& settingsFile) : parts_(std::make_unique<Parts>())
{
    parts_->mainWindow = std::make_unique<TfrmMain>(settingsFile);
    parts_->calculator = std::make_unique<TfrmVelt>(settingsFile);
    RunGuarded([&] { parts_->calculator->FormCreate(parts_->calculator.get()); });
    parts_->mainWindow->show();
}

ProgramUnderTest::~ProgramUnderTest()
{
    End();
}

QWidget* ProgramUnderTest::MainWindow() const
{
    return parts_->mainWindow.get();
}

void ProgramUnderTest::End()
{
    // In reverse order: the calculator's section is written before the main window's.
    parts_->calculator.reset();
    parts_->mainWindow.reset();
}
