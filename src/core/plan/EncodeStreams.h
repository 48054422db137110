#pragma once

#include "core/encoder/Container.h"
#include "core/plan/SetPlan.h"
#include "core/videofile/reader/VideoFileFacts.h"

#include <QByteArray>
#include <QList>
#include <QStringView>

// What ffmpeg is told to put into a container, stream by stream, as its arguments. Streams are
// mapped one by one, so that nothing the plan does not count (a cover picture, a data stream, an
// attachment) comes in by ffmpeg's own choice.

// The video encoder for two passes at a bitrate: libx264, or VP9 for WebM, which holds no H.264.
QByteArray videoEncoderFor(Container container);

// The audio's maps and codec as the plan has them: every stream copied, none, or the first
// `streams` streams encoded with the container's codec (AAC; MP3 in AVI; Opus in WebM; PCM).
QList<QByteArray> audioArguments(const AudioChoice& audio, Container container);

// How a subtitle stream goes into a container: copied where the container takes its codec, a
// text subtitle made the container's own text kind where it takes another, else left out.
enum class SubtitleCarriage { Copy, AsSubRip, AsMovText, AsWebVtt, LeftOut };
SubtitleCarriage subtitleCarriage(Container container, QStringView codec);

// The maps and codecs of the subtitle streams the container carries, by their order in the file.
QList<QByteArray> subtitleArguments(Container container,
                                    const QList<SubtitleStreamFacts>& subtitles);
