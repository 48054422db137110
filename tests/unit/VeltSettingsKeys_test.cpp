#include "core/calculator/VeltSettings.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// What each key of section "Velt" holds: the file's format, which settings files already
// written depend on.
int heldUnder(const VeltSettings& s, const std::string& key)
{
    const std::map<std::string, int> byKey{
        {"AudioStreams", s.audioStreams}, {"AudioFormat", s.audioFormat},
        {"AudioBitrate", s.audioBitrate}, {"VideoBitrate", s.videoBitrate},
        {"V-MAX", s.videoMax},            {"Length", s.length},
        {"L-MAX", s.lengthMax},           {"FPS", s.fps},
        {"FileSize", s.fileSize},         {"S-MAX", s.fileSizeMax},
        {"LockButton", s.lockButton}};
    const auto found = byKey.find(key);
    return found == byKey.end() ? -1 : found->second;
}

}  // namespace

TEST(VeltSettingsKeys, EveryFieldHasOneKeyOfItsOwn)
{
    // A field added without a row, or a row twice, leaves the sizes apart.
    EXPECT_EQ(kVeltSettingsKeys.size() * sizeof(int), sizeof(VeltSettings));
    QSet<QString> keys;
    for (const VeltSettingsKey& key : kVeltSettingsKeys)
        keys.insert(QString::fromLatin1(key.key).toLower());  // keys are case-insensitive
    EXPECT_EQ(keys.size(), qsizetype(kVeltSettingsKeys.size()));
}

TEST(VeltSettingsKeys, EachKeyNamesTheFieldTheFileFormatGivesIt)
{
    VeltSettings s;
    int value = 100;
    for (const VeltSettingsKey& key : kVeltSettingsKeys) s.*key.field = ++value;
    value = 100;
    for (const VeltSettingsKey& key : kVeltSettingsKeys)
        EXPECT_EQ(heldUnder(s, key.key), ++value) << key.key;
}
