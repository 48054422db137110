/*
 * Gives the bitrate of a single audio stream, chosen by format.
 */
#include "core/calculator/AudioRules.h"

#include "core/text/TextHelpers.h"

#include <cstddef>

namespace AudioRules {

int kbpsPerStream(int format, int bitrateItem)
{
    switch (format) {
        case kFormatMpeg:
            // Only MPEG reads the item; unchecked, -1 would become a huge index in the cast below.
            if (bitrateItem < 0 || bitrateItem >= static_cast<int>(kMpegKbps.size()))
                throw ConvertError("'' is not a valid integer value");
            return kMpegKbps[static_cast<std::size_t>(bitrateItem)];
        case kFormatPcm:
            return kPcmKbps;
        default:
            return 0;
    }
}

}  // namespace AudioRules
