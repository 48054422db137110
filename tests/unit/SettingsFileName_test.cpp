#include "settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* executable;
    const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.executable << '"';
}

class SettingsFileNameForTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsFileNameForTest, ReplacesTheExtensionOfTheLastPathPart)
{
    EXPECT_EQ(SettingsFileNameFor(QString::fromUtf8(GetParam().executable)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileNameForTest,
    ::testing::Values(NameCase{"/usr/bin/vantor-velt", "/usr/bin/vantor-velt.ini"},
                      NameCase{"/opt/velt/velt.exe", "/opt/velt/velt.ini"},
                      NameCase{"/opt/velt/velt.tar.gz", "/opt/velt/velt.tar.ini"},
                      // A dot in a folder name is no extension of the file.
                      NameCase{"/home/me/app.d/velt", "/home/me/app.d/velt.ini"},
                      NameCase{"/tmp/velt.", "/tmp/velt.ini"}, NameCase{"/tmp/.velt", "/tmp/.ini"},
                      NameCase{"C:\\Tools.x\\velt", "C:\\Tools.x\\velt.ini"},
                      NameCase{"C:\\Tools\\velt.exe", "C:\\Tools\\velt.ini"},
                      NameCase{"a.b:velt", "a.b:velt.ini"}, NameCase{"velt", "velt.ini"},
                      NameCase{"/home/m\xc3\xa4ster/v\xc3\xa9lt.bin",
                               "/home/m\xc3\xa4ster/v\xc3\xa9lt.ini"},
                      NameCase{"", ".ini"}));

TEST(SettingsFileNameTest, SitsBesideTheRunningExecutable)
{
    int argc = 1;
    char name[] = "unit_SettingsFileName_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    // The test program's file name has no extension, so ".ini" is appended to its real path.
    const QString executable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    ASSERT_FALSE(executable.isEmpty());
    EXPECT_EQ(SettingsFileName(), executable + QStringLiteral(".ini"));
}

}  // namespace
