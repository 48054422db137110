#pragma once

#include "core/calculator/FittedBitrate.h"
#include "core/encoder/Container.h"

#include <QObject>
#include <QString>

#include <optional>

class Calculator;
class FileSizeSection;
class QMenu;
class QPoint;
class VideoSection;

// The calculator's numbers as encoders and media count them: the video and file-size fields'
// tooltips and accessible descriptions, the copy button's context menu with the figure fitted to
// a container, and the file-size field's "Fit a medium" menu. The menus are made when they are
// opened, with the numbers of that moment.
class EncoderFigureMenus : public QObject {
    Q_OBJECT

  public:
    EncoderFigureMenus(Calculator& calculator, VideoSection& video, FileSizeSection& fileSize,
                       QObject* parent);

    // Opens the menus on the sections' fields, once those are made, and describes the fields.
    void wire();

    // The copy button's context menu: the button's own copy, the bitrate in encoders' units, the
    // figure fitted to the chosen container and the choice of container.
    QMenu* bitrateCopyMenu();

    // The container the figures are fitted to: one of menuContainers(), Matroska until another
    // is chosen in the copy menu or shown from the settings.
    Container container() const { return m_container; }
    // The container the user chose in the copy menu, none until one is chosen.
    std::optional<Container> chosenContainer() const;
    // Chooses it, as the copy menu's entries do.
    void chooseContainer(Container container);
    // Fits the figures to it without its being chosen: a container read at start.
    void showContainer(Container container);

    // A line added to the video field's description; empty for none.
    void setVideoFieldNote(const QString& note);
    // The tooltips and accessible descriptions of the video and file-size fields.
    void showDescriptions();

  signals:
    // The copy button's context menu is made, its own entries in it: entries of what else the
    // calculator holds may be added to its end.
    void bitrateCopyMenuMade(QMenu* menu);
    void containerChanged(Container container);

  private:
    void onCopyContextMenu(const QPoint& pos);
    // Puts "Fit a medium" above the file-size field's usual context menu entries.
    void onFileSizeContextMenu(QMenu* menu);
    // The copy menu's fitted entry and its submenu of containers.
    void addFittedEntries(QMenu* menu);

    Calculator& m_calculator;
    VideoSection& m_video;
    FileSizeSection& m_fileSize;
    QString m_videoFieldNote;
    Container m_container = kDefaultEncoderContainer;
    // Only a container the user chose is written back: a session without a choice leaves the
    // settings file as a program without the choice would.
    bool m_chosen = false;
};
