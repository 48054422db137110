// The five quantities, the section lock and the recalculation that ties them together.
#include "ui/calculator/TfrmVelt.h"

#include "core/calculator/Arithmetic.h"
#include "ui/controls/TdpNumSpinEdit.h"
#include "core/text/TextHelpers.h"
#include "ui/controls/Panel.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/TrackBar.h"

#include <QScopeGuard>

namespace {

constexpr double kMega = 1048576.0;  // 2^20: one Mbps in bit/s, one MB in bytes

}  // namespace

void TfrmVelt::setCalcBRA(double value)
{
    FCalcBRA = value;
    Recalculate();
}

void TfrmVelt::setCalcBRV(double value)
{
    FCalcBRV = value;
    Recalculate();
}

void TfrmVelt::setCalcLength(double value)
{
    FCalcLength = value;
    Recalculate();
}

void TfrmVelt::setCalcSize(double value)
{
    FCalcSize = value;
    Recalculate();
}

// The computed quantity is stored in its field, not through its property, so storing it starts
// no recalculation of its own. Moving the locked slider runs its handler, which writes the
// quantity back through the property; that nested run finds the position already in place.
void TfrmVelt::Recalculate()
{
    // The fields' encoder figures follow every quantity written, also when a division fails.
    const auto showFigures = qScopeGuard([this] { ShowEncoderFigures(); });
    if (FPrefsCalcLock == LockNone) return;
    FCalcBR = FCalcBRA + FCalcBRV;
    switch (FPrefsCalcLock) {
        case LockVideo:
            FCalcBR = Divide(FCalcSize, FCalcLength);
            FCalcBRV = FCalcBR - FCalcBRA;
            tbVideoBitrate->setPosition(TruncToInt(FCalcBRV / kMega * 10000));
            break;
        case LockLength:
            // Nothing to carry the bits: no length at all (the slider then rests at 1 second).
            FCalcLength = (FCalcBR == 0 && FCalcSize != 0) ? 0.0 : Divide(FCalcSize, FCalcBR);
            // The picker shows the slider's position; if the write below moves the slider, its
            // handler sets the picker to the new one.
            dtpLength->setSecondsOfDay(tbLength->Position());
            tbLength->setPosition(RoundToInt(FCalcLength));
            break;
        case LockFileSize:
            FCalcSize = FCalcBR * FCalcLength;
            tbFileSize->setPosition(TruncToInt(FCalcSize / 8 / kMega));
            break;
        default:
            break;
    }
}

void TfrmVelt::setPrefsCalcLock(int value)
{
    FPrefsCalcLock = value;
    for (LockButton* button : {btnBitrate, btnLength, btnFileSize}) button->setLocked(false);

    const QColor freeColor = ColorFromValue(HexToColor(QStringLiteral("294d30")));
    const QColor lockedColor = ColorFromValue(HexToColor(QStringLiteral("4d3535")));
    for (Panel* section : {pnBRVideo, pnLength, pnFileSize}) section->setColor(freeColor);

    tbVideoBitrate->setEnabled(true);
    nseVideoBitrate->SetEditable(true);
    tbLength->setEnabled(true);
    dtpLength->setEnabled(true);
    tbFileSize->setEnabled(true);
    nseFileSize->SetEditable(true);

    switch (value) {
        case LockVideo:
            btnBitrate->setLocked(true);
            pnBRVideo->setColor(lockedColor);
            tbVideoBitrate->setEnabled(false);
            nseVideoBitrate->SetEditable(false);
            break;
        case LockLength:
            btnLength->setLocked(true);
            pnLength->setColor(lockedColor);
            tbLength->setEnabled(false);
            dtpLength->setEnabled(false);
            break;
        case LockFileSize:
            btnFileSize->setLocked(true);
            pnFileSize->setColor(lockedColor);
            tbFileSize->setEnabled(false);
            nseFileSize->SetEditable(false);
            break;
        default:
            break;
    }
}

void TfrmVelt::btnLockClick(QObject* sender)
{
    const int tag = sender->property("Tag").toInt();
    const int previous = FPrefsCalcLock;
    setPrefsCalcLock(tag == previous ? LockNone : tag);
    TakeShownValue(previous);
    Recalculate();
}

// A computed value that ran past its slider's range leaves the slider at the range's end. Once
// the section is no longer computed, it takes the value its slider shows: later calculations
// must use what the user sees, not a bitrate below the minimum or a size beyond the maximum.
void TfrmVelt::TakeShownValue(int section)
{
    switch (section) {
        case LockVideo: {
            const int p = tbVideoBitrate->Position();
            if (TruncToInt(FCalcBRV / kMega * 10000) != p) FCalcBRV = kMega * (p / 10000.0);
            break;
        }
        case LockLength: {
            const int p = tbLength->Position();
            if (RoundToInt(FCalcLength) != p) FCalcLength = p;
            break;
        }
        case LockFileSize: {
            const int p = tbFileSize->Position();
            if (TruncToInt(FCalcSize / 8 / kMega) != p) FCalcSize = kMega * (p * 8.0);
            break;
        }
        default:
            break;
    }
    ShowEncoderFigures();
}
