#pragma once

#include "core/calculator/Calculator.h"
#include "ui/calculator/LockButton.h"
#include "ui/controls/UpDown.h"

#include <QString>
#include <QWidget>

class DropDownList;
class Label;
class Panel;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QToolButton;
class NumberField;
class TimePicker;
class Slider;

// The bitrate calculator's widgets: a view of the calculator engine (Calculator), which holds
// every quantity, position, range, lock, limit and audio choice and ties them together. The
// user's input goes to the engine; what the engine changes comes back to the widgets.
//
// The window itself is never shown: its two content panels, m_mainPanel (the four sections) and
// m_optionsPanel (the limits), are lent to the main window, while this object keeps owning them.
class CalculatorPanel : public QWidget {
    Q_OBJECT

public:
    // The form alone; the host lends its panels to the main window and starts it. Nothing is
    // written when it is destroyed: only saveSettings writes. `settingsFile` is the path of the
    // settings file, which the host resolves.
    explicit CalculatorPanel(QString settingsFile);
    ~CalculatorPanel() override;

    // --- Start. The quantities as a new calculator has them, before anything is restored.
    void resetQuantities();
    // Makes the number fields, reads the saved state and brings every display up to date.
    void restore();
    // Section "Velt" of the settings file, read in one pass over the file and written in one
    // replacement of it. saveSettings throws IniWriteError when the file cannot be written,
    // leaving it as it was: the section is written whole or not at all.
    void loadSettings();
    void saveSettings();

    // The calculator itself: what the widgets show.
    Calculator& calculator() { return m_calculator; }
    const Calculator& calculator() const { return m_calculator; }

    // --- The user's input in the sections, handed to the calculator.
    void onLockClicked(Calculator::Section section);
    void onLengthTimeEdited();
    void onVideoBitrateFieldLeft();
    void onVideoBitrateStepping(int newValue, UpDown::Direction direction, bool* allowChange);
    void onFileSizeFieldLeft();
    void onFileSizeArrowClicked(UpDown::Button button);
    void onCopyClicked();

    // --- Audio section.
    void onAudioStreamsPicked();
    void onAudioFormatPicked();
    void onAudioBitratePicked();

    // --- Options panel.
    void onVideoMaxPicked();
    void onLengthMaxPicked();
    void onFileSizeMaxPicked();
    void onFpsPicked();
    void showOptions();
    void onOkClicked();

    // Creates and wires the two number editors of the video and file-size sections.
    void createNumberFields();

    // --- The numbers as encoders and media count them (EncoderFigureMenus.cpp).
    // The copy button's context menu: the button's own copy and the bitrate in encoders' units.
    QMenu* bitrateCopyMenu();
    void onCopyContextMenu(const QPoint& pos);
    // Puts "Fit a medium" above the file-size field's usual context menu entries.
    void onFileSizeContextMenu(QMenu* menu);
    // Sets the file size as typing `megabytes` into its field and leaving it does.
    void fitMedium(int megabytes);
    // The tooltips and accessible descriptions of the video and file-size fields.
    void showEncoderFigures();
    // A line added to the video field's tooltip and accessible description (what the bitrate
    // gives the pictures of a video file held); empty for none.
    void setVideoFieldNote(const QString& note);

    // Runs the calculator's audio chain and its three section chains once, so that every
    // display and, with the lock in force, the locked quantity agree with a restored state. A
    // failure of one (a hand-edited settings file) is reported, and the others still run.
    void bringDisplaysUpToDate();

    // The colour a rejected video-bitrate entry leaves the field in (the program's accent).
    static QColor errorColor();

    // The two content panels the host lends to the main window: the four sections, and the
    // limits shown in their place while the options are open.
    Panel* mainPanel() const { return m_mainPanel; }
    Panel* optionsPanel() const { return m_optionsPanel; }
    // The length section (slider, time field and counts), where a video file's length is asked
    // for through the section's context menu.
    Panel* lengthSection() const { return m_lengthSection; }
    // Sets the length as typing `seconds` into the time field and leaving it does.
    void enterLengthTime(int seconds);

signals:
    // The copy button's context menu is made, its own entries in it: entries of what else the
    // calculator holds may be added to its end.
    void bitrateCopyMenuMade(QMenu* menu);

private:
    // Form construction, one section at a time.
    void buildMainPanel();
    void buildAudioSection();
    void buildVideoSection();
    void buildLengthSection();
    void buildFileSizeSection();
    void buildOptionsPanel();
    LockButton* makeLockButton(Panel* section, const char* name, const QString& accessibleName,
                               Calculator::Section tag);

    // What the calculator changed, shown by the widgets.
    void connectCalculator();
    Slider* slider(Calculator::Section section) const;
    void showRange(Calculator::Section section);
    void showPosition(Calculator::Section section);
    void showSection(Calculator::Section section);
    void showLock(int lock);
    void showAudio();
    void showLimits();
    void wireEncoderFigures();

    // The controls. Each has an object name of its own, by which the tests find it.
    Panel* m_mainPanel = nullptr;
    Panel* m_optionsPanel = nullptr;

    Panel* m_audioSection = nullptr;
    Label* m_audioCaption = nullptr;
    Label* m_audioStreamsCaption = nullptr;
    DropDownList* m_audioStreamsList = nullptr;
    Label* m_audioFormatCaption = nullptr;
    DropDownList* m_audioFormatList = nullptr;
    Label* m_audioBitrateCaption = nullptr;
    DropDownList* m_audioBitrateList = nullptr;
    QLineEdit* m_pcmBitrateField = nullptr;

    Panel* m_videoSection = nullptr;
    Label* m_videoCaption = nullptr;
    LockButton* m_videoLock = nullptr;
    Slider* m_videoSlider = nullptr;
    NumberField* m_videoField = nullptr;
    QToolButton* m_copyButton = nullptr;

    Panel* m_lengthSection = nullptr;
    Label* m_lengthCaption = nullptr;
    QLabel* m_secondsText = nullptr;
    Label* m_secondsCaption = nullptr;
    QLabel* m_framesText = nullptr;
    Label* m_framesCaption = nullptr;
    LockButton* m_lengthLock = nullptr;
    Slider* m_lengthSlider = nullptr;
    TimePicker* m_lengthTime = nullptr;

    Panel* m_fileSizeSection = nullptr;
    Label* m_fileSizeCaption = nullptr;
    LockButton* m_fileSizeLock = nullptr;
    Slider* m_fileSizeSlider = nullptr;
    NumberField* m_fileSizeField = nullptr;

    Label* m_videoMaxCaption = nullptr;
    DropDownList* m_videoMaxList = nullptr;
    Label* m_lengthMaxCaption = nullptr;
    DropDownList* m_lengthMaxList = nullptr;
    Label* m_fileSizeMaxCaption = nullptr;
    DropDownList* m_fileSizeMaxList = nullptr;
    Label* m_fpsCaption = nullptr;
    DropDownList* m_fpsList = nullptr;
    QPushButton* m_okButton = nullptr;

    Calculator m_calculator;
    const QString m_settingsFile;
    QString m_videoFieldNote;
};
