#pragma once

#include "core/videofile/reader/VideoFileFacts.h"

#include <QByteArrayView>

// The file reader's answer, read as untrusted text: anything but the exact form it writes is
// garbage. Answers of version 2, without each stream's bytes, are read too. The form is
// described in src/probe/main.cpp; ProbeAnswerForm.h holds its bounds.
struct ProbeAnswer {
    enum class Kind {
        Facts,    // the file was read: facts holds what it states
        Refused,  // the reader would not or could not read it: refusal says why
        Garbage,  // not an answer of this version
    };
    enum class Refusal {
        None,
        Missing,
        Unreadable,
        Folder,
        NotRegular,
        Empty,  // a file of 0 bytes
        NotMedia,
        NoStreams,
        MemoryLimit,  // reading the file took the reader to its memory limit
    };

    Kind kind = Kind::Garbage;
    Refusal refusal = Refusal::None;
    VideoFileFacts facts;
};

ProbeAnswer parseProbeAnswer(QByteArrayView text);
