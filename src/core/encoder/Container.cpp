#include "core/encoder/Container.h"

#include <QString>

namespace encoder {

const std::array<ContainerInfo, 7>& containers()
{
    static const std::array<ContainerInfo, 7> all{{
        {Container::Matroska, "mkv", "Matroska", "mkv", "matroska"},
        {Container::WebM, "webm", "WebM", "webm", "webm"},
        {Container::Mp4, "mp4", "MP4", "mp4", "mp4"},
        {Container::Mov, "mov", "MOV", "mov", "mov"},
        {Container::Avi, "avi", "AVI", "avi", "avi"},
        {Container::MpegTs, "ts", "MPEG-TS", "ts", "mpegts"},
        {Container::M2ts, "m2ts", "M2TS", "m2ts", "mpegts"},
    }};
    return all;
}

const ContainerInfo& containerInfo(Container container)
{
    return containers().at(static_cast<std::size_t>(container));
}

std::optional<Container> containerOfKey(QStringView key)
{
    for (const ContainerInfo& info : containers()) {
        if (key.compare(QLatin1StringView(info.key), Qt::CaseInsensitive) == 0)
            return info.container;
    }
    return std::nullopt;
}

const std::array<Container, 5>& menuContainers()
{
    static const std::array<Container, 5> menu{Container::Matroska, Container::Mp4, Container::Avi,
                                               Container::MpegTs, Container::M2ts};
    return menu;
}

QStringList ffmpegFormatArguments(Container container)
{
    QStringList arguments{QStringLiteral("-f"),
                          QString::fromLatin1(containerInfo(container).muxer)};
    // The mpegts muxer writes 192-byte packets only when asked: by this option, or by the output
    // name's .m2ts, which a command cannot count on.
    if (container == Container::M2ts)
        arguments << QStringLiteral("-mpegts_m2ts_mode") << QStringLiteral("1");
    return arguments;
}

}  // namespace encoder
