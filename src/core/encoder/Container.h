#pragma once

#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The containers a file is muxed into: what the figures for the encoder are fitted to.
enum class Container { Matroska, WebM, Mp4, Mov, Avi, MpegTs, M2ts };

struct ContainerInfo {
    Container container;
    const char* key;        // "mkv": the planner's --container, the settings file's value
    const char* caption;    // "Matroska": the copy menu's "for Matroska"
    const char* extension;  // "mkv": the encoded file's name
    const char* muxer;      // "matroska": ffmpeg's -f
};

namespace encoder {

// Every container, in the order above.
const std::array<ContainerInfo, 7>& containers();
const ContainerInfo& containerInfo(Container container);
// By key, ASCII case folded ("mkv", "webm", "mp4", "mov", "avi", "ts", "m2ts").
std::optional<Container> containerOfKey(QStringView key);
// The five the copy menu offers: Matroska, MP4, AVI, MPEG-TS, M2TS.
const std::array<Container, 5>& menuContainers();
// ffmpeg's arguments for the container: "-f", the muxer, and the muxer's own options where the
// container needs them (M2TS: "-mpegts_m2ts_mode", "1").
QStringList ffmpegFormatArguments(Container container);

}  // namespace encoder
