// The four limits and the options panel that sets them.
#include "ui/calculator/TfrmVelt.h"

#include "ui/controls/TdpNumSpinEdit.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TrackBar.h"

#include <array>

namespace {

constexpr std::array kFrameRates{15, 24, 25, 29, 30};

}  // namespace

// The audio handlers also call this with the value already in force, to undo the lower slider
// maximum that PCM sets.
void TfrmVelt::setPrefsVideoMax(int value)
{
    FPrefsVideoMax = value;
    // The minimum goes first: with these two ranges both writes then always take effect.
    if (value == 1) {
        tbVideoBitrate->setMin(0);
        tbVideoBitrate->setMax(99999);
        cbPrefsVBR->setItemIndex(0);
    } else if (value == 2) {
        tbVideoBitrate->setMin(15000);
        tbVideoBitrate->setMax(90000);
        cbPrefsVBR->setItemIndex(1);
    }
    // A value other than 1 or 2 is stored but leaves the slider's range and the list as they were.
    Recalculate();
}

void TfrmVelt::setPrefsLengthMax(int value)
{
    FPrefsLengthMax = value;
    tbLength->setMax(value);
    // Whole hours map to items counted from 0: 7200 / 3600 - 1 = 1, while 0 to 3599 gives -1.
    cbPrefsLength->setItemIndex(value / 3600 - 1);
    Recalculate();
}

void TfrmVelt::setPrefsFileSize(int value)
{
    FPrefsFileSize = value;
    tbFileSize->setMax(value);
    // The editor's arrows follow the slider, also when the slider refused the value.
    nseFileSize->UD->setMax(tbFileSize->Max());
    cbPrefsFileSize->setItemIndex(value / 1024 - 1);
    Recalculate();
}

void TfrmVelt::setPrefsFPS(int value)
{
    FPrefsFPS = value;
    for (std::size_t i = 0; i < kFrameRates.size(); ++i) {
        // A rate missing from the table is still stored; the list then keeps its selection.
        if (kFrameRates[i] == value) cbPrefsFPS->setItemIndex(static_cast<int>(i));
    }
    // Recalculate does not use the frame rate, so the length section's handler runs instead.
    tbLengthChange(nullptr);
}

void TfrmVelt::cbPrefsVBRChange(QObject*)
{
    setPrefsVideoMax(cbPrefsVBR->ItemIndex() + 1);
}

void TfrmVelt::cbPrefsLengthChange(QObject*)
{
    setPrefsLengthMax((cbPrefsLength->ItemIndex() + 1) * 3600);
}

void TfrmVelt::cbPrefsFileSizeChange(QObject*)
{
    // Reverses the setter's index: item 3 gives 4 << 10 = 4096, and 4096 / 1024 - 1 = 3 again.
    setPrefsFileSize((cbPrefsFileSize->ItemIndex() + 1) << 10);
}

void TfrmVelt::cbPrefsFPSChange(QObject*)
{
    const int i = cbPrefsFPS->ItemIndex();
    // An index outside the table, such as -1, changes nothing.
    if (i >= 0 && i < static_cast<int>(kFrameRates.size())) setPrefsFPS(kFrameRates[i]);
}

void TfrmVelt::ShowOptions(QObject*)
{
    pnlOptions->show();
    pnlOptions->raise();
}

void TfrmVelt::btnOKClick(QObject*)
{
    pnlOptions->hide();
}
