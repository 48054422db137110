#include "core/videofile/words/StreamBytesText.h"

QString streamBytesSourceText(StreamBytesSource source)
{
    switch (source) {
        case StreamBytesSource::Stated:
            return QStringLiteral("stated");
        case StreamBytesSource::ConstantBitrate:
            return QStringLiteral("constant bitrate");
        case StreamBytesSource::Counted:
            return QStringLiteral("counted");
        case StreamBytesSource::Estimated:
            break;
    }
    return QStringLiteral("estimated");
}
