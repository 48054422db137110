// The settings file as the program owns it: every key declared once, both sections read in one
// pass, each written whole in the order and form the file has always had.
#include "core/settings/ProgramSettings.h"

#include "core/settings/IniWriteError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

namespace {

using namespace SettingsKeys;

// What each key holds: the file's format, which settings files already written depend on.
std::map<std::string, int> heldByKey(const WindowSettings& w, const VeltSettings& v)
{
    return {{"Slim", w.slim},
            {"StayOnTop", w.stayOnTop},
            {"Left", w.left.value_or(-1)},
            {"Top", w.top.value_or(-1)},
            {"AudioStreams", v.audioStreams},
            {"AudioFormat", v.audioFormat},
            {"AudioBitrate", v.audioBitrate},
            {"VideoBitrate", v.videoBitrate},
            {"V-MAX", v.videoMax},
            {"Length", v.length},
            {"L-MAX", v.lengthMax},
            {"FPS", v.fps},
            {"FileSize", v.fileSize},
            {"S-MAX", v.fileSizeMax},
            {"LockButton", v.lockButton}};
}

TEST(SettingsKeys, EveryFieldHasOneKeyOfItsOwnInItsSection)
{
    // A field added without a row, or a row twice, leaves the sizes apart.
    EXPECT_EQ(kVeltNumbers.size() * sizeof(int), sizeof(VeltSettings));
    QSet<QString> keys;
    int count = 0;
    const auto add = [&](const auto& fields, const char* section) {
        for (const auto& field : fields) {
            EXPECT_STREQ(field.key->section, section) << field.key->name;
            keys.insert(QString::fromLatin1(field.key->name).toLower());  // case-insensitive
            ++count;
        }
    };
    add(kWindowFlags, "Main");
    add(kWindowEdges, "Main");
    add(kVeltNumbers, "Velt");
    keys.insert(QString::fromLatin1(kContainer.name).toLower());
    EXPECT_EQ(keys.size(), count + 1);
    EXPECT_EQ(count, 15);
}

TEST(SettingsKeys, EachKeyNamesTheFieldTheFileFormatGivesIt)
{
    WindowSettings w;
    VeltSettings v;
    int value = 100;
    for (const auto& [key, field] : kWindowFlags) w.*field = (++value % 2) == 1;
    for (const auto& [key, field] : kWindowEdges) w.*field = ++value;
    for (const auto& [key, field] : kVeltNumbers) v.*field = ++value;
    const std::map<std::string, int> held = heldByKey(w, v);
    value = 100;
    for (const auto& [key, field] : kWindowFlags)
        EXPECT_EQ(held.at(key->name), (++value % 2) == 1) << key->name;
    for (const auto& [key, field] : kWindowEdges)
        EXPECT_EQ(held.at(key->name), ++value) << key->name;
    for (const auto& [key, field] : kVeltNumbers)
        EXPECT_EQ(held.at(key->name), ++value) << key->name;
}

class ProgramSettingsTest : public ::testing::Test {
  protected:
    QString Path() const { return dir.filePath(QStringLiteral("vantor-velt.ini")); }

    void Write(const QByteArray& content) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
};

TEST_F(ProgramSettingsTest, AFirstStartTakesEveryDefaultAndCreatesNothing)
{
    const ProgramSettings settings(Path());
    EXPECT_FALSE(settings.fileExists());
    EXPECT_EQ(settings.fileName(), Path());
    EXPECT_FALSE(settings.window().slim);
    EXPECT_FALSE(settings.window().stayOnTop);
    EXPECT_EQ(settings.window().left, std::nullopt);
    EXPECT_EQ(settings.window().top, std::nullopt);
    EXPECT_EQ(heldByKey({}, settings.calculator().values), heldByKey({}, VeltSettings{}));
    EXPECT_EQ(settings.calculator().values.audioBitrate, 9);
    EXPECT_EQ(settings.calculator().values.videoBitrate, 45000);
    EXPECT_EQ(settings.calculator().encoderContainer, std::nullopt);
    EXPECT_FALSE(QFile::exists(Path()));
}

TEST_F(ProgramSettingsTest, ReadsBothSectionsAsTheFileHoldsThem)
{
    Write(
        "[main]\r\nslim=2\r\nStayOnTop=yes\r\nLeft= -20 \r\nTop=0x10\r\n"
        "[Velt]\r\nLength=0x0E10\r\nL-MAX=2h\r\nFileSize= 700\r\nLOCKBUTTON=3\r\n"
        "VideoBitrate=95000\r\nContainer=mp4\r\nFPS=1800s\r\n");
    const ProgramSettings settings(Path());
    EXPECT_TRUE(settings.fileExists());
    EXPECT_TRUE(settings.window().slim);
    EXPECT_FALSE(settings.window().stayOnTop);
    EXPECT_EQ(settings.window().left, -20);
    EXPECT_EQ(settings.window().top, 16);
    const VeltSettings& v = settings.calculator().values;
    EXPECT_EQ(v.length, 3600);
    EXPECT_EQ(v.lengthMax, 7200);
    EXPECT_EQ(v.fps, 25);
    EXPECT_EQ(v.fileSize, 700);
    EXPECT_EQ(v.lockButton, 3);
    // Taken as it stands: the calculator's rules clamp it.
    EXPECT_EQ(v.videoBitrate, 95000);
    EXPECT_EQ(v.audioStreams, 1);
    EXPECT_EQ(settings.calculator().encoderContainer, Container::Mp4);
}

struct EdgeCase {
    const char* stored;
    std::optional<int> read;
};

class StoredEdge : public ProgramSettingsTest, public ::testing::WithParamInterface<EdgeCase> {};

// An edge is kept within what a window's geometry can hold, so that adding a size, a frame or a
// screen offset to it cannot overflow; one that is no whole number is none.
TEST_P(StoredEdge, IsKeptWhereAWindowCanStand)
{
    Write("[Main]\nLeft=" + QByteArray(GetParam().stored) + "\nTop=" + GetParam().stored + "\n");
    const ProgramSettings settings(Path());
    EXPECT_EQ(settings.window().left, GetParam().read);
    EXPECT_EQ(settings.window().top, GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredEdge,
    ::testing::Values(EdgeCase{"0", 0}, EdgeCase{"-1", -1}, EdgeCase{"1920", 1920},
                      EdgeCase{"-3840", -3840}, EdgeCase{"16777215", 16777215},
                      EdgeCase{"16777216", 16777215}, EdgeCase{"-16777216", -16777215},
                      EdgeCase{"2147483647", 16777215}, EdgeCase{"-2147483648", -16777215},
                      EdgeCase{"$FFFFFFFF", -1}, EdgeCase{"", std::nullopt},
                      EdgeCase{"12px", std::nullopt}));

TEST_F(ProgramSettingsTest, AContainerNotOnOfferReadsAsMatroska)
{
    Write("[Velt]\nContainer=dvd\n");
    EXPECT_EQ(ProgramSettings(Path()).calculator().encoderContainer, Container::Matroska);
}

TEST_F(ProgramSettingsTest, AFirstShutdownWritesTheCalculatorsSectionThenTheWindows)
{
    const ProgramSettings settings(Path());
    CalculatorSettings calculator;
    calculator.values.lockButton = 2;
    settings.saveCalculator(calculator);
    settings.saveWindow({true, false, -8, std::numeric_limits<int>::max()});
    EXPECT_EQ(Read().toStdString(),
              "[Velt]\nAudioStreams=1\nAudioFormat=0\nAudioBitrate=9\nVideoBitrate=45000\n"
              "V-MAX=1\nLength=3600\nL-MAX=7200\nFPS=25\nFileSize=4096\nS-MAX=5120\n"
              "LockButton=2\n\n[Main]\nSlim=1\nStayOnTop=0\nLeft=-8\nTop=2147483647\n");
}

// What the program does not know of stays as it was, byte for byte; its own keys change where
// they stand, and the container is written only when one was chosen.
TEST_F(ProgramSettingsTest, AWriteKeepsEveryLineItDoesNotOwn)
{
    const QByteArray before =
        "; mine\r\n[Main]\r\nTop = 5\r\nColour=red\r\n[Velt]\r\n"
        "Container=ts\r\nFPS=30\r\n[Other]\r\nLeft=1\r\n";
    Write(before);
    const ProgramSettings settings(Path());
    settings.saveWindow({false, true, 40, 50});
    EXPECT_EQ(Read().toStdString(),
              "; mine\r\n[Main]\r\nTop = 50\r\nColour=red\r\nSlim=0\r\nStayOnTop=1\r\nLeft=40\r\n"
              "[Velt]\r\nContainer=ts\r\nFPS=30\r\n[Other]\r\nLeft=1\r\n");
    CalculatorSettings unchosen = settings.calculator();
    EXPECT_EQ(unchosen.values.fps, 30);
    unchosen.encoderContainer = std::nullopt;
    settings.saveCalculator(unchosen);
    EXPECT_TRUE(Read().contains("Container=ts\r\nFPS=30\r\nAudioStreams=1\r\n"));
    CalculatorSettings chosen = unchosen;
    chosen.encoderContainer = Container::Avi;
    settings.saveCalculator(chosen);
    EXPECT_TRUE(Read().contains("[Velt]\r\nContainer=avi\r\nFPS=30\r\n"));
}

TEST_F(ProgramSettingsTest, AWriteThatCannotBeDoneSaysWhichFileAndLeavesNone)
{
    const QString unwritable = dir.filePath(QStringLiteral("missing/vantor-velt.ini"));
    const ProgramSettings settings(unwritable);
    for (const bool calculator : {true, false}) {
        try {
            if (calculator)
                settings.saveCalculator({});
            else
                settings.saveWindow({});
            ADD_FAILURE() << "no error";
        } catch (const IniWriteError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Unable to write to " + unwritable);
        }
    }
    EXPECT_FALSE(QFile::exists(unwritable));
}

}  // namespace
