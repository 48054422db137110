#pragma once

#include "core/videofile/reader/VideoFileFacts.h"

#include <QString>

// How a stream's bytes were known, in the words the tooltips and the plan give: "stated",
// "constant bitrate", "counted", "estimated".
QString streamBytesSourceText(StreamBytesSource source);
