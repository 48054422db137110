// Section "Main" of the settings file, and where the window stands: the position read from it
// is kept within the user's reach.
#include "ui/mainwindow/MainWindow.h"

#include "core/settings/IniSection.h"
#include "core/settings/IniSectionWriter.h"
#include "ui/mainwindow/WindowMetrics.h"
#include "ui/mainwindow/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <array>
#include <optional>
#include <utility>
#include <variant>

namespace {

const QString kSection = QStringLiteral("Main");

// What the section holds. An edge is missing when the file has no whole number for it.
struct StoredWindow {
    bool slim = false;
    bool stayOnTop = false;
    std::optional<int> left;
    std::optional<int> top;
};

// The section's keys in the order they are written; loading and saving walk this one table.
using StoredField = std::variant<bool StoredWindow::*, std::optional<int> StoredWindow::*>;
struct StoredKey {
    const char* name;
    StoredField field;
};
const std::array<StoredKey, 4> kKeys{{
    {"Slim", &StoredWindow::slim},
    {"StayOnTop", &StoredWindow::stayOnTop},
    {"Left", &StoredWindow::left},
    {"Top", &StoredWindow::top},
}};

template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The stored value of `key`, or nothing when the key is missing or not a whole number: two reads
// with different defaults agree only on a value that is really there.
std::optional<int> readStoredInteger(const IniSection& ini, const QString& key)
{
    const int value = ini.readInteger(key, 0);
    if (value != 0 || ini.readInteger(key, 1) == 0) return value;
    return std::nullopt;
}

std::optional<int> readStoredCoordinate(const IniSection& ini, const QString& key)
{
    const std::optional<int> stored = readStoredInteger(ini, key);
    if (!stored) return std::nullopt;
    return clampStoredCoordinate(*stored);
}

StoredWindow readStoredWindow(const IniSection& ini)
{
    StoredWindow stored;
    for (const StoredKey& key : kKeys) {
        const QString name = QString::fromLatin1(key.name);
        std::visit(Overloaded{[&](bool StoredWindow::*flag) {
                                  stored.*flag = ini.readBool(name, false);
                              },
                              [&](std::optional<int> StoredWindow::*edge) {
                                  stored.*edge = readStoredCoordinate(ini, name);
                              }},
                   key.field);
    }
    return stored;
}

// Every key is written; an edge that is missing is never asked to be.
void writeStoredWindow(IniSectionWriter& ini, const StoredWindow& stored)
{
    for (const StoredKey& key : kKeys) {
        const QString name = QString::fromLatin1(key.name);
        std::visit(Overloaded{[&](bool StoredWindow::*flag) { ini.writeBool(name, stored.*flag); },
                              [&](std::optional<int> StoredWindow::*edge) {
                                  ini.writeInteger(name, (stored.*edge).value_or(0));
                              }},
                   key.field);
    }
}

// The available areas of all screens, the primary screen's first.
QList<QRect> availableAreas()
{
    QList<QRect> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) areas << screen->availableGeometry();
    }
    return areas;
}

}  // namespace

void MainWindow::loadSettings()
{
    const StoredWindow stored = readStoredWindow(IniSection(m_settingsFile, kSection));
    setSlim(stored.slim);
    setStayOnTop(stored.stayOnTop);
    const std::optional<int> left = stored.left;
    const std::optional<int> top = stored.top;
    m_positionToSettle = left || top;
    if (left && top) {
        // Placed by its client area, as it was saved; placing the frame there instead would let
        // the window creep by the frame's thickness at every start.
        setGeometry(reachableClient(QRect(QPoint(*left, *top), size())));
    } else {
        // Without a stored edge the window system keeps choosing where the window goes; the
        // other edge of a lone one is where it puts the window, known once the window is shown.
        m_loneLeft = left;
        m_loneTop = top;
    }
}

void MainWindow::saveSettings()
{
    // The edges of the client area: the window manager's frame around it is not known before the
    // window is first shown, so only the client area can be put back exactly where it was.
    const QPoint position = savedPosition();
    IniSectionWriter ini(m_settingsFile, kSection);
    writeStoredWindow(ini, {m_slim, m_stayOnTop, position.x(), position.y()});
    ini.save();
}

// A position saved with another screen layout, or edited by hand, must not put the window out
// of reach. The grip is the frame's title bar with the top of the client area below it: the menu
// bar in normal mode, the title strip in slim mode, where there is no frame.
QRect MainWindow::reachableClient(const QRect& client) const
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return reachableFrame(client.marginsAdded(frame), frame.top() + WindowMetrics::kTitleHeight, availableAreas())
        .marginsRemoved(frame);
}

// Before the window is shown the window manager's frame is not known (and on X11 neither is the
// place it gives a window of its own accord); at the first exposure both are.
void MainWindow::settlePosition()
{
    m_positionToSettle = false;
    QRect client = geometry();
    if (m_loneLeft) client.moveLeft(*std::exchange(m_loneLeft, std::nullopt));
    if (m_loneTop) client.moveTop(*std::exchange(m_loneTop, std::nullopt));
    const QRect reachable = reachableClient(client);
    if (reachable != geometry()) setGeometry(reachable);
}

// A window closed before it was ever shown keeps the lone edge it was given.
QPoint MainWindow::savedPosition() const
{
    return {m_loneLeft.value_or(geometry().x()), m_loneTop.value_or(geometry().y())};
}
