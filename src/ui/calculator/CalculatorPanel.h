#pragma once

#include "core/calculator/Calculator.h"
#include "core/calculator/FittedBitrate.h"
#include "core/encoder/Container.h"

#include <QString>
#include <QWidget>

class AudioSection;
class EncoderFigureMenus;
class FileSizeSection;
class LengthSection;
class OptionsPanel;
class Panel;
class QMenu;
class SliderSection;
class VideoSection;

// The bitrate calculator's widgets: a view of the calculator engine (Calculator), which holds
// every quantity, position, range, lock, limit and audio choice and ties them together. The
// user's input goes to the engine; what the engine changes comes back to the widgets.
//
// It is made of its parts: the audio section, the three sections the lock ties together (each a
// SliderSection with its own field: VideoSection's number, LengthSection's time, FileSizeSection's
// number), the encoder figures' menus (EncoderFigureMenus) and the options panel. The window
// itself is never shown: its two content panels, the sections' and the options', are lent to the
// main window, while this object keeps owning them.
class CalculatorPanel : public QWidget {
    Q_OBJECT

  public:
    // The form alone; the host lends its panels to the main window and restores it. Nothing of
    // the settings file is read or written here: the host's ProgramSettings gives the stored
    // state and takes back what is to be kept.
    CalculatorPanel();
    ~CalculatorPanel() override;

    // --- Start: the quantities as a new calculator has them, the number fields, then the stored
    // state (section "Velt" as read) and every display brought up to date.
    void restore(const CalculatorSettings& stored);
    // What is kept between runs: section "Velt" as it is to be written.
    CalculatorSettings settingsToKeep() const;

    // The calculator itself: what the widgets show.
    Calculator& calculator() { return m_calculator; }
    const Calculator& calculator() const { return m_calculator; }

    // The two content panels the host lends to the main window: the four sections, and the
    // limits shown in their place while the options are open.
    Panel* mainPanel() const { return m_mainPanel; }
    Panel* optionsPanel() const;
    void showOptions();

    // The length section (slider, time field and counts), where a video file's length is asked
    // for through the section's context menu.
    Panel* lengthSection() const;
    // Sets the file size as typing `megabytes` into its field and leaving it does.
    void fitMedium(int megabytes);

    // The copy button's context menu: the button's own copy, the bitrate in encoders' units, the
    // figure fitted to the chosen container and the choice of container.
    QMenu* bitrateCopyMenu();

    // The container the figures for the encoder are fitted to: one of menuContainers(), Matroska
    // until the user chooses another in the copy menu. A choice is kept in the settings file
    // (key "Container" of section "Velt"); a session without one writes no such key.
    Container encoderContainer() const;
    // Chooses it, as the copy menu's entries do.
    void chooseEncoderContainer(Container container);
    // A line added to the video field's tooltip and accessible description (what the bitrate
    // gives the pictures of a video file held); empty for none.
    void setVideoFieldNote(const QString& note);

  signals:
    // The copy button's context menu is made, its own entries in it: entries of what else the
    // calculator holds may be added to its end.
    void bitrateCopyMenuMade(QMenu* menu);
    // The container the figures are fitted to changed: by the user's choice, or read at start.
    void encoderContainerChanged(Container container);

  private:
    // The tests' way to a form no start has reached (tests/support/CalculatorPanelFields.h).
    friend struct CalculatorPanelFields;

    // Makes and wires the two number fields of the video and file-size sections.
    void createNumberFields();
    void loadSettings(const CalculatorSettings& stored);
    // Runs the calculator's audio chain and its three section chains once, so that every
    // display and, with the lock in force, the locked quantity agree with a restored state. A
    // failure of one (a hand-edited settings file) is reported, and the others still run.
    void bringDisplaysUpToDate();

    // The form, one section at a time.
    void buildMainPanel();

    // What the calculator changed, shown by the sections.
    void connectCalculator();
    SliderSection* sliderSection(Calculator::Section section) const;
    void showRange(Calculator::Section section);
    void showPosition(Calculator::Section section);
    void showSection(Calculator::Section section);
    void showLock(Calculator::Section lock);

    // The parts. Each control has an object name of its own, by which the tests find it.
    Panel* m_mainPanel = nullptr;
    AudioSection* m_audioSection = nullptr;
    VideoSection* m_videoSection = nullptr;
    LengthSection* m_lengthSection = nullptr;
    FileSizeSection* m_fileSizeSection = nullptr;
    OptionsPanel* m_optionsPanel = nullptr;
    EncoderFigureMenus* m_figureMenus = nullptr;

    Calculator m_calculator;
};
