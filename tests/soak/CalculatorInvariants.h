#pragma once

// What must hold between any two user actions on the calculator, worked out independently of it.
#include "support/CalculatorControls.h"
#include "ui/calculator/CalculatorPanel.h"
#include "ui/controls/DropDownList.h"
#include "ui/controls/Label.h"
#include "ui/controls/Look.h"
#include "ui/controls/NumberField.h"
#include "ui/controls/Slider.h"
#include "ui/controls/TimePicker.h"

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

inline QString mbpsText(int position)
{
    return QStringLiteral("%1.%2")
        .arg(position / 10000)
        .arg(position % 10000, 4, 10, QLatin1Char('0'));
}

inline bool AtLimit(const Slider* slider)
{
    return slider->position() == slider->minimum() || slider->position() == slider->maximum();
}

// Whether `position` is where a slider puts `scaled` (the quantity in slider units) after
// truncating or rounding it and clamping it into its range. A value within a hair of an integer
// boundary may land on either side, depending on the order the arithmetic ran in.
inline bool ShowsQuantity(const Slider* slider, double scaled, bool round)
{
    if (std::isnan(scaled)) return false;
    const auto clamped = [slider](double whole) {
        return static_cast<int>(
            std::clamp(whole, double(slider->minimum()), double(slider->maximum())));
    };
    const double hair = 1e-7 * std::max(1.0, std::abs(scaled));
    const double boundary = round ? std::floor(scaled) + 0.5 : std::nearbyint(scaled);
    const double low = round ? std::nearbyint(scaled - hair) : std::trunc(scaled - hair);
    const double high = round ? std::nearbyint(scaled + hair) : std::trunc(scaled + hair);
    const double exact = round ? std::nearbyint(scaled) : std::trunc(scaled);
    const int p = slider->position();
    if (p == clamped(exact)) return true;
    return std::abs(scaled - boundary) <= hair && (p == clamped(low) || p == clamped(high));
}

// The locked quantity as the recalculation computes it from the other quantities, or nothing
// where that calculation divides by zero (a failure the calculator reports).
inline std::optional<double> LockedQuantity(const CalculatorPanel& velt, int lock)
{
    const double total = velt.calculator().audioBitrate() + velt.calculator().videoBitrate();
    switch (lock) {
        case Calculator::Video:
            if (velt.calculator().length() == 0) return std::nullopt;
            return velt.calculator().fileSize() / velt.calculator().length() -
                   velt.calculator().audioBitrate();
        case Calculator::Length:
            if (total == 0)
                return velt.calculator().fileSize() == 0 ? std::nullopt : std::optional(0.0);
            return velt.calculator().fileSize() / total;
        case Calculator::FileSize:
            return total * velt.calculator().length();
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
inline bool FailureAllowed(const CalculatorPanel& velt, const QString& message)
{
    const CalculatorControls ui(velt);
    const bool zeroLength = velt.calculator().length() == 0;
    const bool zeroSize = velt.calculator().fileSize() == 0;
    const bool zeroTotal = velt.calculator().audioBitrate() + velt.calculator().videoBitrate() == 0;
    if (message == QStringLiteral("Floating point division by zero."))
        return zeroLength && !zeroSize;
    if (message == QStringLiteral("Invalid floating point operation."))
        return zeroSize && (zeroLength || zeroTotal);
    if (message == QStringLiteral("'' is not a valid integer value."))
        return ui.audioFormatList->itemIndex() == 0 && ui.audioBitrateList->itemIndex() == -1;
    return false;
}

// Every broken invariant as one line; empty when all hold. `chosenLock` is the lock the user
// chose last (by a click or by a start from saved settings).
inline QStringList CheckCalculator(CalculatorPanel& velt, int chosenLock)
{
    const CalculatorControls ui(velt);
    QStringList broken;
    const auto expect = [&broken](bool holds, const QString& what) {
        if (!holds) broken << what;
    };

    for (const Slider* slider : {ui.videoSlider, ui.lengthSlider, ui.fileSizeSlider}) {
        expect(slider->minimum() <= slider->position() && slider->position() <= slider->maximum(),
               QStringLiteral("%1 at %2 outside %3..%4")
                   .arg(slider->objectName())
                   .arg(slider->position())
                   .arg(slider->minimum())
                   .arg(slider->maximum()));
    }
    expect(ui.lengthSlider->minimum() == 1 && ui.fileSizeSlider->minimum() == 1,
           QStringLiteral("length or file-size minimum is not 1"));
    if (velt.calculator().lengthMaximum() >= 1)
        expect(ui.lengthSlider->maximum() == velt.calculator().lengthMaximum(),
               QStringLiteral("lengthSlider maximum %1, lengthMax %2")
                   .arg(ui.lengthSlider->maximum())
                   .arg(velt.calculator().lengthMaximum()));
    if (velt.calculator().fileSizeMaximum() >= 1)
        expect(ui.fileSizeSlider->maximum() == velt.calculator().fileSizeMaximum(),
               QStringLiteral("fileSizeSlider maximum %1, fileSizeMax %2")
                   .arg(ui.fileSizeSlider->maximum())
                   .arg(velt.calculator().fileSizeMaximum()));

    // Displays follow their sliders.
    const int video = ui.videoSlider->position();
    const QString field = ui.videoField->text();
    const bool errorColour = ui.videoField->palette().color(QPalette::Base) == accentColor();
    expect(field == mbpsText(video) || (field.isEmpty() && errorColour),
           QStringLiteral("video field \"%1\" (%2) with the slider at %3")
               .arg(field, errorColour ? QStringLiteral("error colour") : QStringLiteral("normal"))
               .arg(video));

    const int length = ui.lengthSlider->position();
    expect(ui.secondsText->text() == QString::number(length),
           QStringLiteral("seconds \"%1\" with lengthSlider at %2")
               .arg(ui.secondsText->text())
               .arg(length));
    expect(
        ui.secondsCaption->text() ==
            (length == 1 ? QStringLiteral(" second.") : QStringLiteral(" seconds.")),
        QStringLiteral("seconds caption \"%1\" at %2").arg(ui.secondsCaption->text()).arg(length));
    expect(ui.framesText->text() == QString::number(qint64{length} * velt.calculator().frameRate()),
           QStringLiteral("frames \"%1\" at %2 s and %3 fps")
               .arg(ui.framesText->text())
               .arg(length)
               .arg(velt.calculator().frameRate()));
    expect(ui.lengthTime->secondsOfDay() == length % kSecondsPerDay,
           QStringLiteral("time picker %1 with lengthSlider at %2")
               .arg(ui.lengthTime->text())
               .arg(length));

    // The editor's 16-bit arrows cannot hold a larger size; what they show then is their top.
    const int size = ui.fileSizeSlider->position();
    const int sizeField = ui.fileSizeField->upDown()->position();
    expect(sizeField == std::min(size, kUpDownHighest),
           QStringLiteral("file-size field %1 (\"%2\") with fileSizeSlider at %3")
               .arg(sizeField)
               .arg(ui.fileSizeField->text())
               .arg(size));

    // The lock is the user's, never a pull-back's temporary one, and it shows.
    const int lock = velt.calculator().lock();
    expect(lock == chosenLock,
           QStringLiteral("lock %1, the user chose %2").arg(lock).arg(chosenLock));
    const std::initializer_list<std::pair<QPushButton*, int>> buttons{
        {ui.videoLock, Calculator::Video},
        {ui.lengthLock, Calculator::Length},
        {ui.fileSizeLock, Calculator::FileSize}};
    for (const auto& [button, tag] : buttons) {
        const QString caption = lock == tag ? QStringLiteral("=") : QStringLiteral("?");
        expect(button->text() == caption, QStringLiteral("%1 reads \"%2\" under lock %3")
                                              .arg(button->objectName(), button->text())
                                              .arg(lock));
    }
    expect(ui.videoSlider->isEnabled() == (lock != Calculator::Video) &&
               ui.lengthSlider->isEnabled() == (lock != Calculator::Length) &&
               ui.fileSizeSlider->isEnabled() == (lock != Calculator::FileSize),
           QStringLiteral("enabled sliders do not follow lock %1").arg(lock));

    // Each slider shows its quantity (the locked one's as computed, also beyond the range).
    for (double q : {velt.calculator().audioBitrate(), velt.calculator().videoBitrate(),
                     velt.calculator().length(), velt.calculator().fileSize()})
        expect(std::isfinite(q), QStringLiteral("a quantity is %1").arg(q));
    expect(ShowsQuantity(ui.videoSlider, velt.calculator().videoBitrate() / kMega * 10000, false),
           QStringLiteral("videoBitrateSlider at %1 for videoBitrate %2")
               .arg(video)
               .arg(velt.calculator().videoBitrate(), 0, 'g', 17));
    expect(ShowsQuantity(ui.lengthSlider, velt.calculator().length(), true),
           QStringLiteral("lengthSlider at %1 for length %2")
               .arg(length)
               .arg(velt.calculator().length(), 0, 'g', 17));
    expect(ShowsQuantity(ui.fileSizeSlider, velt.calculator().fileSize() / 8 / kMega, false),
           QStringLiteral("fileSizeSlider at %1 for fileSize %2")
               .arg(size)
               .arg(velt.calculator().fileSize(), 0, 'g', 17));

    // The locked quantity agrees with the others. A pull-back leaves it at its slider's limit
    // with the moved quantity fitted to it (equal but for rounding), or, where nothing fits,
    // with the moved slider at a limit of its own.
    const std::optional<double> computed = LockedQuantity(velt, lock);
    if (computed) {
        double held = 0;
        const Slider* locked = nullptr;
        bool limit = false;
        switch (lock) {
            case Calculator::Video:
                held = velt.calculator().videoBitrate();
                locked = ui.videoSlider;
                limit = AtLimit(locked);
                break;
            case Calculator::Length:
                held = velt.calculator().length();
                locked = ui.lengthSlider;
                limit = locked->position() == locked->maximum();
                break;
            default:
                held = velt.calculator().fileSize();
                locked = ui.fileSizeSlider;
                limit = AtLimit(locked);
                break;
        }
        bool otherAtLimit = false;
        for (const Slider* slider : {ui.videoSlider, ui.lengthSlider, ui.fileSizeSlider})
            otherAtLimit = otherAtLimit || (slider != locked && AtLimit(slider));
        // Rounding is relative to the largest term of the calculation: the video bitrate is a
        // difference that may cancel to nearly nothing.
        const double scale = std::max(
            {std::abs(*computed), std::abs(velt.calculator().audioBitrate()),
             std::abs(velt.calculator().audioBitrate() + velt.calculator().videoBitrate())});
        const bool agrees = Near(held, *computed, 1e-12) ||
                            (limit && (std::abs(held - *computed) <= 1e-9 * scale || otherAtLimit));
        expect(agrees, QStringLiteral("locked quantity %1, computed %2 (%3 %4)")
                           .arg(held, 0, 'g', 17)
                           .arg(*computed, 0, 'g', 17)
                           .arg(locked->objectName())
                           .arg(locked->position()));
    }
    return broken;
}

inline QString DescribeState(CalculatorPanel& velt)
{
    const CalculatorControls ui(velt);
    const auto slider = [](const Slider* s) {
        return QStringLiteral("%1 %2 [%3..%4]")
            .arg(s->objectName())
            .arg(s->position())
            .arg(s->minimum())
            .arg(s->maximum());
    };
    return QStringLiteral(
               "lock %1; %2; %3; %4; audio items %5/%6/%7; limits V%8 L%9 S%10 FPS%11; "
               "audioBitrate %12 videoBitrate %13 length %14 fileSize %15; video field \"%16\"")
        .arg(velt.calculator().lock())
        .arg(slider(ui.videoSlider), slider(ui.lengthSlider), slider(ui.fileSizeSlider))
        .arg(ui.audioStreamsList->itemIndex())
        .arg(ui.audioFormatList->itemIndex())
        .arg(ui.audioBitrateList->itemIndex())
        .arg(velt.calculator().videoRange())
        .arg(velt.calculator().lengthMaximum())
        .arg(velt.calculator().fileSizeMaximum())
        .arg(velt.calculator().frameRate())
        .arg(velt.calculator().audioBitrate(), 0, 'g', 17)
        .arg(velt.calculator().videoBitrate(), 0, 'g', 17)
        .arg(velt.calculator().length(), 0, 'g', 17)
        .arg(velt.calculator().fileSize(), 0, 'g', 17)
        .arg(ui.videoField->text());
}

}  // namespace soak
