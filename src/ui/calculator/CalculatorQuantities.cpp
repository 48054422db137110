// The five quantities, the section lock and the recalculation that ties them together.
#include "ui/calculator/CalculatorPanel.h"

#include "core/calculator/Arithmetic.h"
#include "core/text/TextHelpers.h"
#include "ui/calculator/FieldLook.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Panel.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

#include <QScopeGuard>

namespace {

constexpr double kMega = 1048576.0;  // 2^20: one Mbps in bit/s, one MB in bytes

}  // namespace

void CalculatorPanel::setAudioBitrate(double value)
{
    m_audioBitrate = value;
    recalculate();
}

void CalculatorPanel::setVideoBitrate(double value)
{
    m_videoBitrate = value;
    recalculate();
}

void CalculatorPanel::setLength(double value)
{
    m_length = value;
    recalculate();
}

void CalculatorPanel::setFileSize(double value)
{
    m_fileSize = value;
    recalculate();
}

// The computed quantity is stored in its field, not through its property, so storing it starts
// no recalculation of its own. Moving the locked slider runs its handler, which writes the
// quantity back through the property; that nested run finds the position already in place.
void CalculatorPanel::recalculate()
{
    // The fields' encoder figures follow every quantity written, also when a division fails.
    const auto showFigures = qScopeGuard([this] { showEncoderFigures(); });
    if (m_lock == LockNone) return;
    m_totalBitrate = m_audioBitrate + m_videoBitrate;
    switch (m_lock) {
        case LockVideo:
            m_totalBitrate = Divide(m_fileSize, m_length);
            m_videoBitrate = m_totalBitrate - m_audioBitrate;
            tbVideoBitrate->setPosition(TruncToInt(m_videoBitrate / kMega * 10000));
            break;
        case LockLength:
            // Nothing to carry the bits: no length at all (the slider then rests at 1 second).
            m_length =
                (m_totalBitrate == 0 && m_fileSize != 0) ? 0.0 : Divide(m_fileSize, m_totalBitrate);
            // The picker shows the slider's position; if the write below moves the slider, its
            // handler sets the picker to the new one.
            dtpLength->setSecondsOfDay(tbLength->position());
            tbLength->setPosition(RoundToInt(m_length));
            break;
        case LockFileSize:
            m_fileSize = m_totalBitrate * m_length;
            tbFileSize->setPosition(TruncToInt(m_fileSize / 8 / kMega));
            break;
        default:
            break;
    }
}

void CalculatorPanel::setLock(int value)
{
    m_lock = value;
    for (LockButton* button : {btnBitrate, btnLength, btnFileSize}) button->setLocked(false);

    const QColor freeColor = FreeSectionColor();
    const QColor lockedColor = LockedSectionColor();
    for (Panel* section : {pnBRVideo, pnLength, pnFileSize}) section->setColor(freeColor);

    tbVideoBitrate->setEnabled(true);
    nseVideoBitrate->setEditable(true);
    tbLength->setEnabled(true);
    dtpLength->setEnabled(true);
    tbFileSize->setEnabled(true);
    nseFileSize->setEditable(true);

    switch (value) {
        case LockVideo:
            btnBitrate->setLocked(true);
            pnBRVideo->setColor(lockedColor);
            tbVideoBitrate->setEnabled(false);
            nseVideoBitrate->setEditable(false);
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
            nseFileSize->setEditable(false);
            break;
        default:
            break;
    }
}

void CalculatorPanel::onLockClicked(Lock tag)
{
    const int previous = m_lock;
    setLock(tag == previous ? LockNone : tag);
    takeShownValue(previous);
    recalculate();
}

// A computed value that ran past its slider's range leaves the slider at the range's end. Once
// the section is no longer computed, it takes the value its slider shows: later calculations
// must use what the user sees, not a bitrate below the minimum or a size beyond the maximum.
void CalculatorPanel::takeShownValue(int section)
{
    switch (section) {
        case LockVideo: {
            const int p = tbVideoBitrate->position();
            if (TruncToInt(m_videoBitrate / kMega * 10000) != p)
                m_videoBitrate = kMega * (p / 10000.0);
            break;
        }
        case LockLength: {
            const int p = tbLength->position();
            if (RoundToInt(m_length) != p) m_length = p;
            break;
        }
        case LockFileSize: {
            const int p = tbFileSize->position();
            if (TruncToInt(m_fileSize / 8 / kMega) != p) m_fileSize = kMega * (p * 8.0);
            break;
        }
        default:
            break;
    }
    showEncoderFigures();
}
