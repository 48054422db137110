#include "app/ProgramFont.h"

#include "ui/controls/Look.h"

#include <QApplication>
#include <QFont>
#include <QList>
#include <utility>

namespace {

// Windows of their own, which keep the face they had: dialogs (message boxes, the file dialog, the
// about box), menus and the tool tips' window.
constexpr const char* kOwnWindows[] = {"QDialog", "QMenu", "QTipLabel"};

// The other classes a platform theme may give fonts of their own, in QApplication's font table,
// which a new default font empties.
constexpr const char* kThemedClasses[] = {"QMenuBar",          "QMenuItem",
                                          "QMessageBox",       "QLabel",
                                          "QStatusBar",        "QMdiSubWindowTitleBar",
                                          "QDockWidgetTitle",  "QPushButton",
                                          "QCheckBox",         "QRadioButton",
                                          "QToolButton",       "QLineEdit",
                                          "QAbstractItemView", "QListView",
                                          "QHeaderView",       "QListBox",
                                          "QComboMenuItem",    "QComboLineEdit",
                                          "QSmallFont",        "QMiniFont"};

}  // namespace

void useFormFontByDefault()
{
    const QFont system = QApplication::font();
    QList<std::pair<const char*, QFont>> classFonts;
    for (const char* name : kOwnWindows) classFonts.append({name, QApplication::font(name)});
    for (const char* name : kThemedClasses) {
        const QFont font = QApplication::font(name);
        if (font != system) classFonts.append({name, font});
    }

    QApplication::setFont(formFont());
    for (const auto& [name, font] : std::as_const(classFonts)) QApplication::setFont(font, name);
}
