// The main of every widget test program: one QApplication on the offscreen platform (unless the
// environment names another), the style and the fonts the program uses, then GoogleTest.
#include "app/ProgramFont.h"
#include "app/ProgramStyle.h"
#include "app/WindowsFonts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(createProgramStyle());
    registerWindowsFonts();
    registerClassicFont();
    useFormFontByDefault();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
