// The program as it looks: every text readable against what it is drawn on, in the light and in a
// dark system palette, and icons sharp at the screen's scale. Set VELT_SCREENSHOT_DIR to keep
// pictures of the windows for a look by eye.
#include "app/Host.h"
#include "support/ErrorRecorder.h"
#include "support/NamedChild.h"
#include "ui/about/AboutDialog.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/Panel.h"
#include "ui/mainwindow/MainWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1, with green counting most and blue least.
double Luminance(const QColor& color)
{
    // Undoes the sRGB gamma of one channel in 0 to 1, as the weights hold for linear light. Very
    // dark values lie on the straight part of the curve, the others on the power part.
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// The WCAG contrast ratio, the same whichever colour comes first. It runs from 1 for equal colours
// to 1.05 / 0.05 = 21 for black on white; the added 0.05 also keeps black from dividing by zero.
double Contrast(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a widget's text lies on: its own field for editors and lists, else the nearest
// widget up the tree that paints a background.
QColor Background(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QComboBox*>(widget))
        return widget->palette().color(QPalette::Base);
    if (qobject_cast<const QAbstractButton*>(widget))
        return widget->palette().color(QPalette::Button);
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (const auto* panel = qobject_cast<const Panel*>(w);
            panel && panel->testAttribute(Qt::WA_OpaquePaintEvent))  // a colour of its own
            return panel->color();
        if (w->autoFillBackground() || w->isWindow() || qobject_cast<const QMenuBar*>(w))
            return w->palette().color(w->backgroundRole());
    }
    return widget->palette().color(QPalette::Window);
}

// Sorts widgets into the same groups as Background(), so that Text is compared with Base and
// ButtonText with Button. A widget type added to one function must be added to the other, or the
// contrast is taken between colours that never meet.
QColor Foreground(const QWidget* widget)
{
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
        qobject_cast<const QComboBox*>(widget))
        return widget->palette().color(QPalette::Text);
    if (qobject_cast<const QAbstractButton*>(widget))
        return widget->palette().color(QPalette::ButtonText);
    return widget->palette().color(widget->foregroundRole());
}

QPalette DarkPalette()
{
    // Setting a role without a group sets it for active, inactive and disabled widgets alike. The
    // text grey 0xe6 reaches a contrast of about 11 on the window colour and about 9 on the button
    // colour, well above the 3.0 that ExpectReadable() asks for.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    p.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ToolTipText, QColor(0xe6, 0xe6, 0xe6));
    return p;
}

class Appearance : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override
    {
        // The palette belongs to the whole application, so it is kept here for TearDown() to put
        // back; otherwise a dark run would colour the tests after it.
        saved = QApplication::palette();
        // Set before the Host exists, so that its widgets are built under this palette, as in a
        // program started on a dark desktop.
        if (GetParam()) QApplication::setPalette(DarkPalette());
        QFile file(dir.filePath("vantor-velt.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Velt]\nLockButton=3\n");
        // Closing flushes the text to disk before the Host is given the file's name.
        file.close();
        host = std::make_unique<Host>(file.fileName());
        mainWindow = &host->mainWindow();
        calculator = &host->calculator();
        host->start();
        mainWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow));
    }

    void TearDown() override
    {
        // Saving needs the Host alive, and the palette goes back once its windows are gone. The
        // two window pointers dangle after the reset.
        host->save();
        host.reset();
        QApplication::setPalette(saved);
    }

    // Does nothing unless the variable is set, and a picture that can't be saved fails no test. A
    // dark run at double scale names its file like "calculator-dark-x2.png", so runs with
    // different palettes or scales don't overwrite one another.
    void KeepPicture(QWidget* window, const QString& name) const
    {
        const QString folder = qEnvironmentVariable("VELT_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        const QString scale = QString::number(window->devicePixelRatioF());
        window->grab().save(QStringLiteral("%1/%2-%3-x%4.png")
                                .arg(folder, name, GetParam() ? "dark" : "light", scale));
    }

    // Every text on screen in `window` stands out from what it is drawn on.
    void ExpectReadable(QWidget* window) const
    {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            const bool hasText =
                (qobject_cast<QLabel*>(w) && !qobject_cast<QLabel*>(w)->text().isEmpty()) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QMenuBar*>(w) ||
                qobject_cast<QStatusBar*>(w) ||
                (qobject_cast<QAbstractButton*>(w) &&
                 !qobject_cast<QAbstractButton*>(w)->text().isEmpty());
            if (!hasText) continue;
            EXPECT_GE(Contrast(Foreground(w), Background(w)), 3.0)
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " text "
                << Foreground(w).name().toStdString() << " on "
                << Background(w).name().toStdString();
        }
    }

    // Declared before the Host and so destroyed after it: the settings file's folder is still
    // there when the Host saves.
    QTemporaryDir dir;
    ErrorRecorder errors;
    QPalette saved;
    std::unique_ptr<Host> host;
    // Borrowed from the Host, which owns what they point to.
    MainWindow* mainWindow = nullptr;
    CalculatorPanel* calculator = nullptr;
};

TEST_P(Appearance, TheCalculatorsTextsAreReadable)
{
    ExpectReadable(mainWindow);
    KeepPicture(mainWindow, "calculator");
    // The first pass skipped the options because they were hidden, so the window is checked again
    // with them open.
    calculator->showOptions();
    ExpectReadable(mainWindow);
    KeepPicture(mainWindow, "options");
}

TEST_P(Appearance, TheAboutBoxTextsAreReadable)
{
    mainWindow->aboutDialog()->setLanguage(0);
    mainWindow->aboutDialog()->show();
    // Without a shown dialog ExpectReadable() would skip its widgets as invisible and pass without
    // having checked any.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow->aboutDialog()));
    ExpectReadable(mainWindow->aboutDialog());
    KeepPicture(mainWindow->aboutDialog(), "about");
    mainWindow->aboutDialog()->hide();
}

TEST_P(Appearance, IconsAreDrawnAtEveryScale)
{
    // The icons are vector pictures: at twice the scale they come out at twice the pixels, drawn
    // afresh rather than blown up (which needs Qt's SVG icon engine at run time).
    auto* copy = namedChild<QToolButton>(mainWindow, "copyButton");
    for (const qreal scale : {1.0, 2.0, mainWindow->devicePixelRatioF()}) {
        const QPixmap pixmap = copy->icon().pixmap(copy->iconSize(), scale);
        ASSERT_FALSE(pixmap.isNull()) << scale;
        EXPECT_EQ(pixmap.width(), qRound(copy->iconSize().width() * scale)) << scale;
        EXPECT_EQ(pixmap.devicePixelRatio(), scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, Appearance, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
