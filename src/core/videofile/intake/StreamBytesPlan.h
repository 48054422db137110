#pragma once

#include "core/videofile/reader/VideoFileFacts.h"

// The bytes a stream kept as it is takes in an encode, to plan with: the reader's where it knew
// them (stated, constant bitrate, counted), else estimated from the stream's bit rate × its
// length, else from its codec and channels at a typical rate, erring high so that a plan made
// with an estimate stays under its target. Never 0.

StreamBytes plannedBytes(const AudioStreamFacts& audio, const VideoFileFacts& file);
StreamBytes plannedBytes(const SubtitleStreamFacts& subtitle, const VideoFileFacts& file);

// A bit rate where the stream states none: by the codec per channel (AC-3's 5.1 at 576 kbit/s,
// AAC's stereo at 128 kbit/s), PCM by its bits; channels not stated count as two.
qint64 typicalBitrate(const AudioStreamFacts& audio);
qint64 typicalBitrate(const SubtitleStreamFacts& subtitle);
