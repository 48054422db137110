#pragma once

#include "core/encoder/Container.h"
#include "core/videofile/listing/VideoFileList.h"
#include "core/videofile/reader/VideoFileFacts.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

// The plan of a set of files for the encoder, the same in the calculator ("Copy the plan") and
// in the planner on the command line (vantor-velt-plan): for each file the video bitrate that
// makes it fit its share of the size set in the chosen container, with its audio kept as it is,
// dropped, or encoded anew.

struct AudioChoice {
    enum class Mode {
        Copy,    // each file's own audio streams, as they are, with their real bytes
        None,    // no audio
        Encode,  // `streams` streams of `kbps` kbit/s (1,000 bit/s) in every file
    };
    Mode mode = Mode::Copy;
    int streams = 0;
    int kbps = 0;
    bool pcm = false;  // Encode: PCM rather than the container's compressed codec
};

// A file of the set that gives a length, with what the reader found.
struct PlanInputFile {
    QByteArray path;  // the file system's bytes, as named or found
    VideoFileFacts facts;
};

struct PlannedFile {
    QByteArray path;
    // For people and scripts: relative to the folder the set's files share, so that two files
    // of one name in two folders stay apart ("S01/Episode 1.mkv"). A byte that is not UTF-8 is
    // held as U+DC80 + the byte; escapedPlanName (PlanNames.h) writes it for text and JSON.
    QString name;
    qint64 seconds = 0;  // its length as the set counts it (rounded up)
    double framesPerSecond = 0;
    qint64 shareBytes = 0;  // its share of the size set, by its length
    // For -b:v: 0 and empty where the file does not fit its share at a bitrate an encoder can use.
    qint64 videoBitsPerSecond = 0;
    QString videoBitrateText;  // for -b:v: "2279k" or "151700"
    qint64 audioBytes = 0;
    // How its audio's bytes were known; the least sure of its streams. Encoded audio is Stated.
    StreamBytesSource audioKnown = StreamBytesSource::Stated;
    qint64 subtitleBytes = 0;
    qint64 containerBytes = 0;
    // Its expected size; where it does not fit, what it would take at the least size that fits.
    qint64 plannedBytes = 0;
    bool fits = false;
};

struct SetPlan {
    qint64 targetBytes = 0;
    // The folder the files' names are relative to (PlanNames.h), empty where they share none.
    QByteArray folder;
    Container container = Container::Matroska;
    AudioChoice audio;
    QList<PlannedFile> files;
    QList<PassedOverFile> passedOver;
    int leftOut = 0;  // files beyond the listing's limit
    qint64 totalSeconds = 0;
    qint64 plannedBytes = 0;
    qint64 audioBytes = 0;  // all files' audio
    bool fits = false;      // every file fits its share and at a bitrate an encoder can use
    // Where it does not fit: how much larger the size set would have to be for every file to fit
    // its share (the shares grow with it, by length).
    qint64 shortfall = 0;

    qint64 shortfallBytes() const { return fits ? 0 : shortfall; }
};

// How a file's own audio bytes are known, as the plan counts them: the least sure of its
// streams' ways of knowing; empty for a file without audio.
std::optional<StreamBytesSource> ownAudioKnown(const VideoFileFacts& facts);

// `fallbackFramesPerSecond` stands in for a file that states no frame rate (the calculator's
// frame rate option).
SetPlan planSet(const QList<PlanInputFile>& files, qint64 targetBytes, Container container,
                const AudioChoice& audio, double fallbackFramesPerSecond);

// The plan as text: what "Copy the plan" copies and the planner prints, the same for the same
// plan. A plan that does not fit says so on its first line, with the shortfall.
QString planText(const SetPlan& plan);

// The planner's --json object (UTF-8).
QByteArray planJson(const SetPlan& plan);
