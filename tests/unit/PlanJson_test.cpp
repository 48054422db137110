// The planner's JSON object: its keys and values as a JSON reader gets them, and names whose
// bytes are not UTF-8 coming back as those bytes.
#include "core/plan/PlanNames.h"
#include "core/plan/SetPlan.h"

#include "support/SurrogateEscape.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <ostream>

namespace {

template <class Case>
requires requires(const Case& c)
{
    c.name;
}
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

struct NameCase {
    const char* name;
    QByteArray bytes;
    std::u16string text;
};

class HeldNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HeldNameTest, KeepsUtf8AndEscapesEachOtherByte)
{
    const QString text = planNameOfBytes(GetParam().bytes);
    EXPECT_EQ(text, QString::fromStdU16String(GetParam().text));
    EXPECT_EQ(fsEncode(text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldNameTest,
    ::testing::Values(
        NameCase{"Ascii", "S01/Episode 1.mkv", u"S01/Episode 1.mkv"},
        NameCase{"TwoThreeAndFourBytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xac", u"é€🎬"},
        NameCase{"Latin1", "caf\xe9.mkv", u"caf\xdce9.mkv"},
        NameCase{"LoneContinuation", "a\x80z", u"a\xdc80z"},
        NameCase{"CutSequence", "\xe2\x82", u"\xdce2\xdc82"},
        NameCase{"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf"},
        NameCase{"EncodedSurrogate", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
        NameCase{"BeyondTheLastCodePoint", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
        NameCase{"InvalidLead", "\xff\xfe", u"\xdcff\xdcfe"},
        NameCase{"ValidAfterInvalid", "\xff\xc3\xa9", u"\xdcff\xe9"}));

SetPlan samplePlan()
{
    SetPlan plan;
    plan.targetBytes = 25000000;
    plan.container = Container::Mp4;
    plan.audio.mode = AudioChoice::Mode::Encode;
    plan.audio.streams = 2;
    plan.audio.kbps = 192;
    plan.totalSeconds = 61;
    plan.plannedBytes = 24990000;
    plan.audioBytes = 2928000;
    plan.fits = true;
    PlannedFile first;
    first.path = "/films/S01/\xc3\x89pisode \"1\".mkv";
    first.name = QStringLiteral("S01/Épisode \"1\".mkv");
    first.seconds = 60;
    first.framesPerSecond = 23.976;
    first.shareBytes = 24590163;
    first.videoBitsPerSecond = 2900123;
    first.videoBitrateText = QStringLiteral("2900k");
    first.audioBytes = 2880000;
    first.audioKnown = StreamBytesSource::Counted;
    first.subtitleBytes = 1234;
    first.containerBytes = 5678;
    first.plannedBytes = 24580000;
    first.fits = true;
    PlannedFile second;
    second.path = "/films/caf\xe9\\tab\t.avi";
    second.name = QStringLiteral("caf?\\tab\t.avi");
    second.seconds = 1;
    second.videoBitsPerSecond = 151700;
    second.videoBitrateText = QStringLiteral("151700");
    second.audioBytes = 48000;
    second.fits = true;
    plan.files = {first, second};
    plan.passedOver = {{"/films/notes.txt", QStringLiteral("no video file (text)")},
                       {"/films/\xff.mkv", QStringLiteral("empty")}};
    plan.leftOut = 3;
    return plan;
}

QJsonObject parsed(const QByteArray& json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " at " << error.offset << "\n"
        << json.constData();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

TEST(PlanJson, HoldsThePlansKeysWithTheirValues)
{
    const QJsonObject root = parsed(planJson(samplePlan()));
    EXPECT_EQ(root["target_bytes"].toInteger(), 25000000);
    EXPECT_EQ(root["container"].toString(), QStringLiteral("mp4"));
    EXPECT_EQ(root["audio"].toString(), QStringLiteral("2:192"));
    EXPECT_EQ(root["fits"].toBool(false), true);
    EXPECT_EQ(root["planned_bytes"].toInteger(), 24990000);
    EXPECT_EQ(root["shortfall_bytes"].toInteger(-1), 0);
    EXPECT_EQ(root["audio_bytes"].toInteger(), 2928000);
    EXPECT_EQ(root["total_seconds"].toInteger(), 61);
    EXPECT_EQ(root["left_out"].toInteger(), 3);

    const QJsonArray files = root["files"].toArray();
    ASSERT_EQ(files.size(), 2);
    const QJsonObject first = files[0].toObject();
    EXPECT_EQ(first["path"].toString(), QStringLiteral("/films/S01/Épisode \"1\".mkv"));
    EXPECT_EQ(first["path_hex"].toString().toLatin1(), samplePlan().files[0].path.toHex());
    EXPECT_EQ(first["name"].toString(), QStringLiteral("S01/Épisode \"1\".mkv"));
    EXPECT_EQ(first["seconds"].toInteger(), 60);
    EXPECT_DOUBLE_EQ(first["frames_per_second"].toDouble(), 23.976);
    EXPECT_EQ(first["share_bytes"].toInteger(), 24590163);
    EXPECT_EQ(first["video_bitrate"].toInteger(), 2900123);
    EXPECT_EQ(first["video_bitrate_text"].toString(), QStringLiteral("2900k"));
    EXPECT_EQ(first["audio_bytes"].toInteger(), 2880000);
    EXPECT_EQ(first["audio_known"].toString(), QStringLiteral("counted"));
    EXPECT_EQ(first["subtitle_bytes"].toInteger(), 1234);
    EXPECT_EQ(first["container_bytes"].toInteger(), 5678);
    EXPECT_EQ(first["planned_bytes"].toInteger(), 24580000);
    EXPECT_EQ(first["fits"].toBool(false), true);
    EXPECT_EQ(files[1].toObject()["video_bitrate_text"].toString(), QStringLiteral("151700"));
    EXPECT_EQ(files[1].toObject()["audio_known"].toString(), QStringLiteral("stated"));

    const QJsonArray passedOver = root["passed_over"].toArray();
    ASSERT_EQ(passedOver.size(), 2);
    EXPECT_EQ(passedOver[0].toObject()["path"].toString(), QStringLiteral("/films/notes.txt"));
    EXPECT_EQ(passedOver[0].toObject()["reason"].toString(),
              QStringLiteral("no video file (text)"));
    EXPECT_EQ(passedOver[1].toObject()["reason"].toString(), QStringLiteral("empty"));
}

TEST(PlanJson, NamesThatAreNoUtf8ComeBackAsTheirBytes)
{
    const SetPlan plan = samplePlan();
    const QByteArray json = planJson(plan);
    // The escapes are plain ASCII in the text: the JSON itself stays valid UTF-8.
    EXPECT_TRUE(json.contains("caf\\udce9\\\\tab\\t.avi")) << json.constData();
    EXPECT_TRUE(json.contains("\\udcff.mkv")) << json.constData();
    EXPECT_TRUE(QString::fromUtf8(json).toUtf8() == json);

    const QJsonObject root = parsed(json);
    const QJsonObject second = root["files"].toArray()[1].toObject();
    EXPECT_EQ(fsEncode(second["path"].toString()), plan.files[1].path);
    EXPECT_EQ(QByteArray::fromHex(second["path_hex"].toString().toLatin1()), plan.files[1].path);
    const QJsonObject passed = root["passed_over"].toArray()[1].toObject();
    EXPECT_EQ(fsEncode(passed["path"].toString()), plan.passedOver[1].name);
}

TEST(PlanJson, APlanThatDoesNotFitGivesItsShortfall)
{
    SetPlan plan = samplePlan();
    plan.fits = false;
    plan.plannedBytes = 26000000;
    plan.shortfall = 1000000;
    plan.files[1].fits = false;
    const QJsonObject root = parsed(planJson(plan));
    EXPECT_EQ(root["fits"].toBool(true), false);
    EXPECT_EQ(root["shortfall_bytes"].toInteger(), 1000000);
    EXPECT_EQ(root["files"].toArray()[1].toObject()["fits"].toBool(true), false);
}

TEST(PlanJson, AnEmptyPlanIsStillAnObjectWithEveryKey)
{
    const QJsonObject root = parsed(planJson(SetPlan{}));
    for (const char* key : {"target_bytes", "container", "fits", "planned_bytes", "total_seconds",
                            "files", "passed_over"}) {
        EXPECT_TRUE(root.contains(QLatin1String(key))) << key;
    }
    EXPECT_EQ(root["container"].toString(), QStringLiteral("mkv"));
    EXPECT_EQ(root["audio"].toString(), QStringLiteral("copy"));
    EXPECT_TRUE(root["files"].isArray());
}

}  // namespace
