// Fuzzes the reader of the file reader's answer, which comes from another process and so is
// untrusted, and the words the status line makes of whatever it accepts.

#include "FuzzCheck.h"

#include "core/videofile/ProbeAnswer.h"
#include "core/videofile/VideoFileLength.h"
#include "core/videofile/VideoFileText.h"

#include <QByteArrayView>
#include <QLocale>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const ProbeAnswer answer = parseProbeAnswer(input);
    switch (answer.kind) {
        case ProbeAnswer::Kind::Garbage:
            FUZZ_CHECK(answer.refusal == ProbeAnswer::Refusal::None);
            return 0;
        case ProbeAnswer::Kind::Refused:
            FUZZ_CHECK(answer.refusal != ProbeAnswer::Refusal::None);
            FUZZ_CHECK(!refusalText(QStringLiteral("f"), answer.refusal).isEmpty());
            return 0;
        case ProbeAnswer::Kind::Facts:
            break;
    }
    const VideoFileFacts& facts = answer.facts;
    FUZZ_CHECK(facts.sizeBytes >= 0 && facts.subtitles >= 0);
    FUZZ_CHECK(facts.audio.size() <= 256);
    for (const AudioStreamFacts& audio : facts.audio)
        FUZZ_CHECK(!audio.codec.isEmpty() && audio.channels >= 0 && audio.channels <= 255);
    const VideoFileLength length = lengthOf(facts);
    FUZZ_CHECK(length.isKnown() == (length.missing == VideoFileLength::Missing::Nothing));
    if (length.isKnown()) FUZZ_CHECK(length.duration > 0 && length.seconds() >= 1);

    LengthTaken taken;
    taken.longestRaisedTo = 7200;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German)}) {
        const VideoFileReport report =
            readReport(QStringLiteral("f.mkv"), facts, 703, taken, locale);
        FUZZ_CHECK(report.text.startsWith(QStringLiteral("f.mkv — ")));
        FUZZ_CHECK(!report.toolTip.isEmpty());
    }
    return 0;
}
