#pragma once

#include "ui/calculator/LockButton.h"
#include "ui/calculator/VeltSettings.h"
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
class TdpNumSpinEdit;
class TimePicker;
class TrackBar;

// The bitrate calculator. Five quantities tie together: the total, audio and video bitrates
// (bit/s), the length (s) and the file size (bits). The user locks the section to be computed
// with its "?" button; from then on every change of the others recomputes it.
//
// The window itself is never shown: its two content panels, pnlMain (the four sections) and
// pnlOptions (the limits), are lent to the main window, while this object keeps owning them.
class TfrmVelt : public QWidget {
    Q_OBJECT

public:
    // Section lock values, also the Tag of each lock button.
    enum Lock { LockNone = 0, LockVideo = 1, LockLength = 2, LockFileSize = 3 };

    // The form alone. FormCreate hosts it in the main window and restores it; a calculator that
    // has been through FormCreate saves its state when it is destroyed. An empty settings file
    // name stands for the program's own file (settings/SettingsFileName.h).
    explicit TfrmVelt(QString settingsFileName = {});
    ~TfrmVelt() override;

    // --- Set-up and shutdown.
    void FormCreate(QObject* sender);
    void InitCalculator();
    void EmbedInMainWindow();
    void SetUpAboutBox();
    void FormDestroy(QObject* sender);
    // Section "Velt" of the settings file, read in one pass over the file and written in one
    // replacement of it. SaveSettings throws IniWriteError when the file cannot be written,
    // leaving it as it was: the section is written whole or not at all.
    void LoadSettings();
    void SaveSettings();
    // The calculator goes without writing its section: a start that the session's end cut short.
    void DiscardSettings() { created_ = false; }

    // --- Quantities. Writing any but CalcBR recalculates the locked section.
    double CalcBR() const { return FCalcBR; }
    void setCalcBR(double value) { FCalcBR = value; }
    double CalcBRA() const { return FCalcBRA; }
    void setCalcBRA(double value);
    double CalcBRV() const { return FCalcBRV; }
    void setCalcBRV(double value);
    double CalcLength() const { return FCalcLength; }
    void setCalcLength(double value);
    double CalcSize() const { return FCalcSize; }
    void setCalcSize(double value);

    // --- Section lock: captions, colours and enabled controls follow it; nothing is recomputed.
    int PrefsCalcLock() const { return FPrefsCalcLock; }
    void setPrefsCalcLock(int value);

    void Recalculate();
    void btnLockClick(QObject* sender);

    // --- Limits. Each setter applies its value to the sliders and lists, then recalculates.
    int PrefsVideoMax() const { return FPrefsVideoMax; }
    void setPrefsVideoMax(int value);
    int PrefsLengthMax() const { return FPrefsLengthMax; }
    void setPrefsLengthMax(int value);
    int PrefsFileSize() const { return FPrefsFileSize; }
    void setPrefsFileSize(int value);
    int PrefsFPS() const { return FPrefsFPS; }
    void setPrefsFPS(int value);

    // --- Section handlers.
    void tbVideoBitrateChange(QObject* sender);
    void tbLengthChange(QObject* sender);
    void tbFileSizeChange(QObject* sender);
    void dtpLengthChange(QObject* sender);
    void OonExit_nseVideoBitrate(QObject* sender);
    void OonChangingEx_nseVideoBitrate(QObject* sender, bool& allowChange, int newValue,
                                       UpDown::Direction direction);
    void OonChange_nseFileSize(QObject* sender);
    void OonClicknseFileSize(QObject* sender, UpDown::Button button);
    void btnBitrateCopyResultClick(QObject* sender);

    // --- Audio section.
    void cbAudioStreamsChange(QObject* sender);
    void cbAudioFormatChange(QObject* sender);
    void cbAudioBitrateChange(QObject* sender);

    // --- Options panel.
    void cbPrefsVBRChange(QObject* sender);
    void cbPrefsLengthChange(QObject* sender);
    void cbPrefsFileSizeChange(QObject* sender);
    void cbPrefsFPSChange(QObject* sender);
    void ShowOptions(QObject* sender);
    void btnOKClick(QObject* sender);

    // Creates and wires the two number editors of the video and file-size sections.
    void CreateSpinEdits();

    // --- The numbers as encoders and media count them (VeltEncoderFigures.cpp).
    // The copy button's context menu: the button's own copy and the bitrate in encoders' units.
    QMenu* BitrateCopyMenu();
    void btnBitrateCopyResultContextPopup(const QPoint& pos);
    // Puts "Fit a medium" above the file-size field's usual context menu entries.
    void OonContextPopup_nseFileSize(QObject* sender, QMenu* menu);
    // Sets the file size as typing `megabytes` into its field and leaving it does.
    void FitMedium(int megabytes);
    // The tooltips and accessible descriptions of the video and file-size fields.
    void ShowEncoderFigures();

    // Restores a saved state: each value is applied at once, in the order that keeps every
    // recalculation it triggers lock-free; the lock comes last.
    void ApplySettings(const VeltSettings& settings);
    VeltSettings CurrentSettings() const;
    // Runs the audio handler and the three slider handlers once, so that every display and,
    // with the lock in force, the locked quantity agree with the restored positions.
    void BringDisplaysUpToDate();

    // The colour a rejected video-bitrate entry leaves the field in (the program's accent).
    static QColor ErrorColor();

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
    TrackBar* tbVideoBitrate = nullptr;
    TdpNumSpinEdit* nseVideoBitrate = nullptr;
    QToolButton* btnBitrateCopyResult = nullptr;

    Panel* pnLength = nullptr;
    Label* lbLength = nullptr;
    QLabel* lbSeconds = nullptr;
    Label* lbSecondsLabel = nullptr;
    QLabel* lbFrames = nullptr;
    Label* lbFramesLabel = nullptr;
    LockButton* btnLength = nullptr;
    TrackBar* tbLength = nullptr;
    TimePicker* dtpLength = nullptr;

    Panel* pnFileSize = nullptr;
    Label* lbFileSize = nullptr;
    LockButton* btnFileSize = nullptr;
    TrackBar* tbFileSize = nullptr;
    TdpNumSpinEdit* nseFileSize = nullptr;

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
    void BuildMainPanel();
    void BuildAudioSection();
    void BuildVideoSection();
    void BuildLengthSection();
    void BuildFileSizeSection();
    void BuildOptionsPanel();
    LockButton* MakeLockButton(Panel* section, const char* name, const QString& accessibleName,
                               Lock tag);

    // When the locked section's slider rests at a limit after `moved`'s handler, runs the locked
    // section's handler once under a temporary lock so that `moved` is pulled back to fit.
    void PullBack(Lock moved);
    bool LockedSliderAtLimit(int lock) const;
    void RunSectionHandler(int section);
    void TakeShownValue(int section);
    QString SettingsFile() const;
    void WireEncoderFigures();

    double FCalcBR = 0;
    double FCalcBRA = 0;
    double FCalcBRV = 0;
    double FCalcLength = 0;
    double FCalcSize = 0;
    int FPrefsCalcLock = LockNone;
    int FPrefsVideoMax = 0;
    int FPrefsLengthMax = 0;
    int FPrefsFileSize = 0;
    int FPrefsFPS = 0;
    bool pullBackRunning_ = false;
    QString settingsFileName_;
    bool created_ = false;
};
