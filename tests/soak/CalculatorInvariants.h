#pragma once

// What must hold between any two user actions on the calculator, worked out independently of it.
#include "ui/calculator/TfrmVelt.h"
#include "ui/controls/TdpNumSpinEdit.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/TimePicker.h"
#include "ui/controls/TrackBar.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace soak {

constexpr double kMega = 1048576.0;
constexpr int kSecondsPerDay = 86400;
constexpr int kUpDownHighest = 32767;

inline QString MbpsText(int position)
{
    return QStringLiteral("%1.%2")
        .arg(position / 10000)
        .arg(position % 10000, 4, 10, QLatin1Char('0'));
}

inline bool AtLimit(const TrackBar* slider)
{
    return slider->Position() == slider->Min() || slider->Position() == slider->Max();
}

// Whether `position` is where a slider puts `scaled` (the quantity in slider units) after
// truncating or rounding it and clamping it into its range. A value within a hair of an integer
// boundary may land on either side, depending on the order the arithmetic ran in.
inline bool ShowsQuantity(const TrackBar* slider, double scaled, bool round)
{
    if (std::isnan(scaled)) return false;
    const auto clamped = [slider](double whole) {
        return static_cast<int>(std::clamp(whole, double(slider->Min()), double(slider->Max())));
    };
    const double hair = 1e-7 * std::max(1.0, std::abs(scaled));
    const double boundary = round ? std::floor(scaled) + 0.5 : std::nearbyint(scaled);
    const double low = round ? std::nearbyint(scaled - hair) : std::trunc(scaled - hair);
    const double high = round ? std::nearbyint(scaled + hair) : std::trunc(scaled + hair);
    const double exact = round ? std::nearbyint(scaled) : std::trunc(scaled);
    const int p = slider->Position();
    if (p == clamped(exact)) return true;
    return std::abs(scaled - boundary) <= hair && (p == clamped(low) || p == clamped(high));
}

// The locked quantity as the recalculation computes it from the other quantities, or nothing
// where that calculation divides by zero (a failure the calculator reports).
inline std::optional<double> LockedQuantity(const TfrmVelt& velt, int lock)
{
    const double total = velt.CalcBRA() + velt.CalcBRV();
    switch (lock) {
        case TfrmVelt::LockVideo:
            if (velt.CalcLength() == 0) return std::nullopt;
            return velt.CalcSize() / velt.CalcLength() - velt.CalcBRA();
        case TfrmVelt::LockLength:
            if (total == 0) return velt.CalcSize() == 0 ? std::nullopt : std::optional(0.0);
            return velt.CalcSize() / total;
        case TfrmVelt::LockFileSize:
            return total * velt.CalcLength();
        default:
            return std::nullopt;
    }
}

inline bool Near(double a, double b, double relative)
{
    return a == b || std::abs(a - b) <= relative * std::max(std::abs(a), std::abs(b));
}

// The division failures are allowed only where the state shows the zero they met; the audio
// list's failure only where MPEG is chosen and the bitrate list has no selection.
inline bool FailureAllowed(const TfrmVelt& velt, const QString& message)
{
    const bool zeroLength = velt.CalcLength() == 0;
    const bool zeroSize = velt.CalcSize() == 0;
    const bool zeroTotal = velt.CalcBRA() + velt.CalcBRV() == 0;
    if (message == QStringLiteral("Floating point division by zero."))
        return zeroLength && !zeroSize;
    if (message == QStringLiteral("Invalid floating point operation."))
        return zeroSize && (zeroLength || zeroTotal);
    if (message == QStringLiteral("'' is not a valid integer value."))
        return velt.cbAudioFormat->ItemIndex() == 0 && velt.cbAudioBitrate->ItemIndex() == -1;
    return false;
}

// Every broken invariant as one line; empty when all hold. `chosenLock` is the lock the user
// chose last (by a click or by a start from saved settings).
inline QStringList CheckCalculator(TfrmVelt& velt, int chosenLock)
{
    QStringList broken;
    const auto expect = [&broken](bool holds, const QString& what) {
        if (!holds) broken << what;
    };

    for (const TrackBar* slider : {velt.tbVideoBitrate, velt.tbLength, velt.tbFileSize}) {
        expect(slider->Min() <= slider->Position() && slider->Position() <= slider->Max(),
               QStringLiteral("%1 at %2 outside %3..%4")
                   .arg(slider->objectName())
                   .arg(slider->Position())
                   .arg(slider->Min())
                   .arg(slider->Max()));
    }
    expect(velt.tbLength->Min() == 1 && velt.tbFileSize->Min() == 1,
           QStringLiteral("length or file-size minimum is not 1"));
    if (velt.PrefsLengthMax() >= 1)
        expect(velt.tbLength->Max() == velt.PrefsLengthMax(),
               QStringLiteral("tbLength maximum %1, PrefsLengthMax %2")
                   .arg(velt.tbLength->Max())
                   .arg(velt.PrefsLengthMax()));
    if (velt.PrefsFileSize() >= 1)
        expect(velt.tbFileSize->Max() == velt.PrefsFileSize(),
               QStringLiteral("tbFileSize maximum %1, PrefsFileSize %2")
                   .arg(velt.tbFileSize->Max())
                   .arg(velt.PrefsFileSize()));

    // Displays follow their sliders.
    const int video = velt.tbVideoBitrate->Position();
    const QString field = velt.nseVideoBitrate->text();
    const bool errorColour =
        velt.nseVideoBitrate->palette().color(QPalette::Base) == TfrmVelt::ErrorColor();
    expect(field == MbpsText(video) || (field.isEmpty() && errorColour),
           QStringLiteral("video field \"%1\" (%2) with the slider at %3")
               .arg(field, errorColour ? QStringLiteral("error colour") : QStringLiteral("normal"))
               .arg(video));

    const int length = velt.tbLength->Position();
    expect(velt.lbSeconds->text() == QString::number(length),
           QStringLiteral("seconds \"%1\" with tbLength at %2")
               .arg(velt.lbSeconds->text())
               .arg(length));
    expect(velt.lbSecondsLabel->text() ==
               (length == 1 ? QStringLiteral(" second.") : QStringLiteral(" seconds.")),
           QStringLiteral("seconds caption \"%1\" at %2")
               .arg(velt.lbSecondsLabel->text())
               .arg(length));
    expect(velt.lbFrames->text() == QString::number(qint64{length} * velt.PrefsFPS()),
           QStringLiteral("frames \"%1\" at %2 s and %3 fps")
               .arg(velt.lbFrames->text())
               .arg(length)
               .arg(velt.PrefsFPS()));
    expect(velt.dtpLength->SecondsOfDay() == length % kSecondsPerDay,
           QStringLiteral("time picker %1 with tbLength at %2")
               .arg(velt.dtpLength->text())
               .arg(length));

    // The editor's 16-bit arrows cannot hold a larger size; what they show then is their top.
    const int size = velt.tbFileSize->Position();
    const int sizeField = velt.nseFileSize->UD->Position();
    expect(sizeField == std::min(size, kUpDownHighest),
           QStringLiteral("file-size field %1 (\"%2\") with tbFileSize at %3")
               .arg(sizeField)
               .arg(velt.nseFileSize->text())
               .arg(size));

    // The lock is the user's, never a pull-back's temporary one, and it shows.
    const int lock = velt.PrefsCalcLock();
    expect(lock == chosenLock,
           QStringLiteral("PrefsCalcLock %1, the user chose %2").arg(lock).arg(chosenLock));
    const std::initializer_list<std::pair<QPushButton*, int>> buttons{
        {velt.btnBitrate, TfrmVelt::LockVideo},
        {velt.btnLength, TfrmVelt::LockLength},
        {velt.btnFileSize, TfrmVelt::LockFileSize}};
    for (const auto& [button, tag] : buttons) {
        const QString caption = lock == tag ? QStringLiteral("=") : QStringLiteral("?");
        expect(button->text() == caption, QStringLiteral("%1 reads \"%2\" under lock %3")
                                              .arg(button->objectName(), button->text())
                                              .arg(lock));
    }
    expect(velt.tbVideoBitrate->isEnabled() == (lock != TfrmVelt::LockVideo) &&
               velt.tbLength->isEnabled() == (lock != TfrmVelt::LockLength) &&
               velt.tbFileSize->isEnabled() == (lock != TfrmVelt::LockFileSize),
           QStringLiteral("enabled sliders do not follow lock %1").arg(lock));

    // Each slider shows its quantity (the locked one's as computed, also beyond the range).
    for (double q : {velt.CalcBRA(), velt.CalcBRV(), velt.CalcLength(), velt.CalcSize()})
        expect(std::isfinite(q), QStringLiteral("a quantity is %1").arg(q));
    expect(ShowsQuantity(velt.tbVideoBitrate, velt.CalcBRV() / kMega * 10000, false),
           QStringLiteral("tbVideoBitrate at %1 for CalcBRV %2")
               .arg(video)
               .arg(velt.CalcBRV(), 0, 'g', 17));
    expect(ShowsQuantity(velt.tbLength, velt.CalcLength(), true),
           QStringLiteral("tbLength at %1 for CalcLength %2")
               .arg(length)
               .arg(velt.CalcLength(), 0, 'g', 17));
    expect(ShowsQuantity(velt.tbFileSize, velt.CalcSize() / 8 / kMega, false),
           QStringLiteral("tbFileSize at %1 for CalcSize %2")
               .arg(size)
               .arg(velt.CalcSize(), 0, 'g', 17));

    // The locked quantity agrees with the others. A pull-back leaves it at its slider's limit
    // with the moved quantity fitted to it (equal but for rounding), or, where nothing fits,
    // with the moved slider at a limit of its own.
    const std::optional<double> computed = LockedQuantity(velt, lock);
    if (computed) {
        double held = 0;
        const TrackBar* locked = nullptr;
        bool limit = false;
        switch (lock) {
            case TfrmVelt::LockVideo:
                held = velt.CalcBRV();
                locked = velt.tbVideoBitrate;
                limit = AtLimit(locked);
                break;
            case TfrmVelt::LockLength:
                held = velt.CalcLength();
                locked = velt.tbLength;
                limit = locked->Position() == locked->Max();
                break;
            default:
                held = velt.CalcSize();
                locked = velt.tbFileSize;
                limit = AtLimit(locked);
                break;
        }
        bool otherAtLimit = false;
        for (const TrackBar* slider : {velt.tbVideoBitrate, velt.tbLength, velt.tbFileSize})
            otherAtLimit = otherAtLimit || (slider != locked && AtLimit(slider));
        // Rounding is relative to the largest term of the calculation: the video bitrate is a
        // difference that may cancel to nearly nothing.
        const double scale = std::max({std::abs(*computed), std::abs(velt.CalcBRA()),
                                       std::abs(velt.CalcBRA() + velt.CalcBRV())});
        const bool agrees = Near(held, *computed, 1e-12) ||
                            (limit && (std::abs(held - *computed) <= 1e-9 * scale || otherAtLimit));
        expect(agrees, QStringLiteral("locked quantity %1, computed %2 (%3 %4)")
                           .arg(held, 0, 'g', 17)
                           .arg(*computed, 0, 'g', 17)
                           .arg(locked->objectName())
                           .arg(locked->Position()));
    }
    return broken;
}

inline QString DescribeState(TfrmVelt& velt)
{
    const auto slider = [](const TrackBar* s) {
        return QStringLiteral("%1 %2 [%3..%4]")
            .arg(s->objectName())
            .arg(s->Position())
            .arg(s->Min())
            .arg(s->Max());
    };
    return QStringLiteral(
               "lock %1; %2; %3; %4; audio items %5/%6/%7; limits V%8 L%9 S%10 FPS%11; "
               "CalcBRA %12 CalcBRV %13 CalcLength %14 CalcSize %15; video field \"%16\"")
        .arg(velt.PrefsCalcLock())
        .arg(slider(velt.tbVideoBitrate), slider(velt.tbLength), slider(velt.tbFileSize))
        .arg(velt.cbAudioStreams->ItemIndex())
        .arg(velt.cbAudioFormat->ItemIndex())
        .arg(velt.cbAudioBitrate->ItemIndex())
        .arg(velt.PrefsVideoMax())
        .arg(velt.PrefsLengthMax())
        .arg(velt.PrefsFileSize())
        .arg(velt.PrefsFPS())
        .arg(velt.CalcBRA(), 0, 'g', 17)
        .arg(velt.CalcBRV(), 0, 'g', 17)
        .arg(velt.CalcLength(), 0, 'g', 17)
        .arg(velt.CalcSize(), 0, 'g', 17)
        .arg(velt.nseVideoBitrate->text());
}

}  // namespace soak
