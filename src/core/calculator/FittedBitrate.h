#pragma once

#include "core/calculator/EncoderFigures.h"
#include "core/encoder/Container.h"
#include "core/encoder/VideoFit.h"
#include "core/settings/SettingsKeys.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <optional>

class Calculator;

// The video bitrate that makes the calculator's file fit its size in a container: what the copy
// menu's fitted entry and the video field's tooltip give. The calculator's arithmetic counts only
// the streams' bits; the file an encoder writes also holds the container's own bytes, and the
// encoder's rate control lands a little off the asked bitrate. fitVideo counts both.

// The calculator's audio as an encoder is asked to make it: the streams at the whole kbps the
// audio section shows, each kbit/s counted as 1,000 bit/s as encoders count it (the section's own
// figures keep 1,024), PCM for its PCM format; none where the section gives no audio.
struct CalculatorAudio {
    int streams = 0;
    int kbps = 0;
    bool pcm = false;
};
std::optional<CalculatorAudio> calculatorEncodedAudio(const Calculator& calculator);

// The calculator's figures as fitVideo takes them: the file size in whole bytes, the length, the
// frame rate of the options, and the audio as an encoder makes it: the streams at the kbps the
// audio section shows, each kbit/s counted as 1,000 bit/s as encoders count it (the section's own
// figures keep 1,024), PCM for its PCM format. The picture's size is not known to it.
FitRequest calculatorFitRequest(Container container, const Calculator& calculator);

// The fit of the calculator's figures and its text for ffmpeg's -b:v ("2031k", "151700"; empty
// where nothing fits).
struct FittedBitrate {
    Container container = Container::Matroska;
    VideoFit fit;
    QString ffmpegText;
};

FittedBitrate fittedBitrateOf(Container container, const Calculator& calculator);

// The copy menu's entry: "Copy -b:v 2031k (fits Matroska)", or "No -b:v fits Matroska".
QString fittedCopyCaption(const FittedBitrate& fitted);
// What the fitted entry copies: "-b:v 2031k"; empty where nothing fits.
QString fittedCopyText(const FittedBitrate& fitted);
// Why nothing fits, for the entry's tooltip: "Less than 8 kbit/s would be left for the video".
QString unfittedReason();
// The video field's tooltip's line for it: "To fit 703 MB in Matroska (its container's bytes and
// the encoder's margin counted): -b:v 2031k", the file size as its field shows it.
QString fittedBitrateDescription(const FittedBitrate& fitted, const FileSizeBytes& size,
                                 const QLocale& locale);

// The container the copy menu fits to, as the settings file keeps it: the container's key ("mkv",
// SettingsKeys::kContainer). A missing value, or one that is not a key of a container the menu
// offers, gives the key's default, Matroska.
inline constexpr Container kDefaultEncoderContainer = SettingsKeys::kContainer.defaultValue;
Container storedEncoderContainer(const std::optional<QByteArray>& value);
QByteArray storedEncoderContainerValue(Container container);
