#pragma once

#include "ui/calculator/LockButton.h"
#include "core/calculator/VeltSettings.h"
#include "ui/controls/Events.h"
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

// The bitrate calculator. Five quantities tie together: the total, audio and video bitrates
// (bit/s), the length (s) and the file size (bits). The user locks the section to be computed
// with its "?" button; from then on every change of the others recomputes it.
//
// The window itself is never shown: its two content panels, pnlMain (the four sections) and
// pnlOptions (the limits), are lent to the main window, while this object keeps owning them.
class CalculatorPanel : public QWidget {
    Q_OBJECT

public:
    // Section lock values, also the Tag of each lock button.
    enum Lock { LockNone = 0, LockVideo = 1, LockLength = 2, LockFileSize = 3 };

    // The form alone; the host lends its panels to the main window and starts it. Nothing is
    // written when it is destroyed: only saveSettings writes. An empty settings file name stands
    // for the program's own file (core/settings/SettingsFileName.h).
    explicit CalculatorPanel(QString settingsFileName = {});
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

    // --- Quantities. Writing any but totalBitrate recalculates the locked section.
    double totalBitrate() const { return m_totalBitrate; }
    void setTotalBitrate(double value) { m_totalBitrate = value; }
    double audioBitrate() const { return m_audioBitrate; }
    void setAudioBitrate(double value);
    double videoBitrate() const { return m_videoBitrate; }
    void setVideoBitrate(double value);
    double length() const { return m_length; }
    void setLength(double value);
    double fileSize() const { return m_fileSize; }
    void setFileSize(double value);

    // --- Section lock: captions, colours and enabled controls follow it; nothing is recomputed.
    int lock() const { return m_lock; }
    void setLock(int value);

    void recalculate();
    void onLockClicked(Lock section);

    // --- Limits. Each setter applies its value to the sliders and lists, then recalculates.
    int videoMax() const { return m_videoMax; }
    void setVideoMax(int value);
    int lengthMax() const { return m_lengthMax; }
    void setLengthMax(int value);
    int fileSizeMax() const { return m_fileSizeMax; }
    void setFileSizeMax(int value);
    int fps() const { return m_fps; }
    void setFps(int value);

    // --- Section handlers.
    void onVideoSliderChanged();
    void onLengthSliderChanged();
    void onFileSizeSliderChanged();
    void onLengthTimeEdited();
    void onVideoBitrateFieldLeft();
    void onVideoBitrateStepping(bool& allowChange, int newValue, UpDown::Direction direction);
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

    // Restores a saved state: each value is applied at once, in the order that keeps every
    // recalculation it triggers lock-free; the lock comes last.
    void applySettings(const VeltSettings& settings);
    VeltSettings currentSettings() const;
    // Runs the audio handler and the three slider handlers once, so that every display and,
    // with the lock in force, the locked quantity agree with the restored positions.
    void bringDisplaysUpToDate();

    // The colour a rejected video-bitrate entry leaves the field in (the program's accent).
    static QColor errorColor();

    // --- Controls, by the names the rest of the program and the tests know them by.
    Panel* pnlMain = nullptr;
    Panel* pnlOptions = nullptr;

    Panel* pnBRAudio = nullptr;
    Label* lbBRAudio = nullptr;
    Label* lbAudioStreams = nullptr;
    DropDownList* cbAudioStreams = nullptr;
    Label* lblAudioFormat = nullptr;
    DropDownList* cbAudioFormat = nullptr;
    Label* lblAudioBitrate = nullptr;
    DropDownList* cbAudioBitrate = nullptr;
    QLineEdit* meAudioBitratePCM = nullptr;

    Panel* pnBRVideo = nullptr;
    Label* lbBRVideo = nullptr;
    LockButton* btnBitrate = nullptr;
    Slider* tbVideoBitrate = nullptr;
    NumberField* nseVideoBitrate = nullptr;
    QToolButton* btnBitrateCopyResult = nullptr;

    Panel* pnLength = nullptr;
    Label* lbLength = nullptr;
    QLabel* lbSeconds = nullptr;
    Label* lbSecondsLabel = nullptr;
    QLabel* lbFrames = nullptr;
    Label* lbFramesLabel = nullptr;
    LockButton* btnLength = nullptr;
    Slider* tbLength = nullptr;
    TimePicker* dtpLength = nullptr;

    Panel* pnFileSize = nullptr;
    Label* lbFileSize = nullptr;
    LockButton* btnFileSize = nullptr;
    Slider* tbFileSize = nullptr;
    NumberField* nseFileSize = nullptr;

    Label* lbPrefsVBR = nullptr;
    DropDownList* cbPrefsVBR = nullptr;
    Label* lbPrefsLength = nullptr;
    DropDownList* cbPrefsLength = nullptr;
    Label* lbPrefsFileSize = nullptr;
    DropDownList* cbPrefsFileSize = nullptr;
    Label* lbPrefsFrames = nullptr;
    DropDownList* cbPrefsFPS = nullptr;
    QPushButton* btnOK = nullptr;

private:
    // Form construction, one section at a time.
    void buildMainPanel();
    void buildAudioSection();
    void buildVideoSection();
    void buildLengthSection();
    void buildFileSizeSection();
    void buildOptionsPanel();
    LockButton* makeLockButton(Panel* section, const char* name, const QString& accessibleName,
                               Lock tag);

    // When the locked section's slider rests at a limit after `moved`'s handler, runs the locked
    // section's handler once under a temporary lock so that `moved` is pulled back to fit.
    void pullBack(Lock moved);
    bool lockedSliderAtLimit(int lock) const;
    void runSectionHandler(int section);
    void takeShownValue(int section);
    QString settingsFile() const;
    void wireEncoderFigures();

    double m_totalBitrate = 0;
    double m_audioBitrate = 0;
    double m_videoBitrate = 0;
    double m_length = 0;
    double m_fileSize = 0;
    int m_lock = LockNone;
    int m_videoMax = 0;
    int m_lengthMax = 0;
    int m_fileSizeMax = 0;
    int m_fps = 0;
    bool m_pullBackRunning = false;
    QString m_settingsFileName;
};
