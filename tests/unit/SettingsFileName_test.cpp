#include "core/settings/SettingsFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char* executable;
    const char* expected;
};

// GoogleTest finds this overload through the argument's type and prints the path in a failure
// instead of the struct's raw bytes.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.executable << '"';
}

class SettingsFileNameForTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SettingsFileNameForTest, ReplacesTheExtensionOfTheLastPathPart)
{
    EXPECT_EQ(settingsFileNameFor(QString::fromUtf8(GetParam().executable)),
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
    EXPECT_EQ(settingsFileName(), executable + QStringLiteral(".ini"));
}

// --- where the settings file lives -----------------------------------------------------------

// What stands beside the executable under the settings file's name.
enum class Beside { Nothing, File, Folder, DanglingLink };
// What XDG_CONFIG_HOME is set to.
enum class ConfigHome {
    Empty,
    Folder,
    MissingFolder,
    FolderWithTrailingSlashes,
    LinkToFolder,
    Relative,
    UnexpandedTilde,
    File,
    Pipe,
    DanglingLink
};
enum class Home { Absolute, Empty, Relative };
// The file that must be chosen.
enum class Chosen { BesideExecutable, InConfigHome, InHomeConfig };

struct PlaceCase {
    const char* name;
    Beside beside;
    bool folderWritable;
    ConfigHome configHome;
    Home home;
    Chosen chosen;
    bool systemFolder = false;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChooseSettingsFileTest : public ::testing::TestWithParam<PlaceCase> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("app"));
        ASSERT_TRUE(QDir(root.path()).mkpath("home"));
        ASSERT_TRUE(QDir(root.path()).mkpath("config"));
    }

    QString Path(const QString& relative) const { return root.filePath(relative); }

    void Make(Beside beside)
    {
        const QString ini = Path("app/vantor-velt.ini");
        switch (beside) {
            case Beside::Nothing:
                break;
            case Beside::File:
                WriteFile(ini);
                break;
            case Beside::Folder:
                ASSERT_TRUE(QDir().mkdir(ini));
                break;
            case Beside::DanglingLink:
                ASSERT_TRUE(QFile::link(Path("nowhere/velt.ini"), ini));
                break;
        }
    }

    QString Make(ConfigHome configHome)
    {
        switch (configHome) {
            case ConfigHome::Empty:
                return {};
            case ConfigHome::Folder:
                return Path("config");
            case ConfigHome::MissingFolder:
                return Path("not/yet");
            case ConfigHome::FolderWithTrailingSlashes:
                return Path("config") + "//";
            case ConfigHome::LinkToFolder:
                EXPECT_TRUE(QFile::link(Path("config"), Path("config-link")));
                return Path("config-link");
            case ConfigHome::Relative:
                return QStringLiteral("config");
            case ConfigHome::UnexpandedTilde:
                return QStringLiteral("~/.config");
            case ConfigHome::File:
                WriteFile(Path("config-file"));
                return Path("config-file");
            case ConfigHome::Pipe:
                EXPECT_EQ(mkfifo(QFile::encodeName(Path("config-pipe")).constData(), 0600), 0);
                return Path("config-pipe");
            case ConfigHome::DanglingLink:
                EXPECT_TRUE(QFile::link(Path("nowhere"), Path("config-dangling")));
                return Path("config-dangling");
        }
        return {};
    }

    QString Make(Home home) const
    {
        switch (home) {
            case Home::Absolute:
                return Path("home");
            case Home::Empty:
                return {};
            case Home::Relative:
                return QStringLiteral("home");
        }
        return {};
    }

    // A failed ASSERT leaves only this helper; the caller goes on, with the test marked as failed.
    // The QFile destructor closes the file, which writes out its buffer.
    static void WriteFile(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Velt]\n");
    }

    QTemporaryDir root;
};

TEST_P(ChooseSettingsFileTest, PicksTheFirstPlaceThatApplies)
{
    const PlaceCase c = GetParam();
    Make(c.beside);
    const QString configHome = Make(c.configHome);
    QStringList asked;
    const SettingsSearch search{Path("app/vantor-velt"), configHome, Make(c.home),
                                [&](const QString& folder) {
                                    asked.append(folder);
                                    return c.folderWritable;
                                },
                                [&](const QString& folder) {
                                    EXPECT_EQ(folder, Path("app"));
                                    return c.systemFolder;
                                }};

    const QString chosen = chooseSettingsFile(search);

    switch (c.chosen) {
        case Chosen::BesideExecutable:
            EXPECT_EQ(chosen, Path("app/vantor-velt.ini"));
            break;
        case Chosen::InConfigHome:
            EXPECT_EQ(chosen, QDir::cleanPath(configHome) + "/vantor-velt/vantor-velt.ini");
            break;
        case Chosen::InHomeConfig:
            EXPECT_EQ(chosen, Path("home/.config/vantor-velt/vantor-velt.ini"));
            break;
    }
    // Only the executable's own folder is ever asked about, and only when nothing is there yet
    // and it is no system folder.
    if (c.beside == Beside::Nothing && !c.systemFolder) {
        EXPECT_EQ(asked, QStringList{Path("app")});
    } else {
        EXPECT_TRUE(asked.isEmpty()) << asked.join(", ").toStdString();
    }
}

constexpr bool kWritable = true;
constexpr bool kReadOnly = false;
constexpr bool kSystem = true;

INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseSettingsFileTest,
    ::testing::Values(
        // What stands beside the executable is used, whether or not its folder is writable.
        PlaceCase{"FileBesideReadOnlyFolder", Beside::File, kReadOnly, ConfigHome::Folder,
                  Home::Absolute, Chosen::BesideExecutable},
        PlaceCase{"FolderBeside", Beside::Folder, kReadOnly, ConfigHome::Folder, Home::Absolute,
                  Chosen::BesideExecutable},
        PlaceCase{"DanglingLinkBeside", Beside::DanglingLink, kReadOnly, ConfigHome::Folder,
                  Home::Absolute, Chosen::BesideExecutable},
        PlaceCase{"NothingBesideWritableFolder", Beside::Nothing, kWritable, ConfigHome::Folder,
                  Home::Absolute, Chosen::BesideExecutable},
        // A read-only folder without the file: the user's configuration folder.
        PlaceCase{"ConfigHomeFolder", Beside::Nothing, kReadOnly, ConfigHome::Folder,
                  Home::Absolute, Chosen::InConfigHome},
        PlaceCase{"ConfigHomeNotYetMade", Beside::Nothing, kReadOnly, ConfigHome::MissingFolder,
                  Home::Absolute, Chosen::InConfigHome},
        PlaceCase{"ConfigHomeTrailingSlashes", Beside::Nothing, kReadOnly,
                  ConfigHome::FolderWithTrailingSlashes, Home::Absolute, Chosen::InConfigHome},
        PlaceCase{"ConfigHomeLinkToFolder", Beside::Nothing, kReadOnly, ConfigHome::LinkToFolder,
                  Home::Absolute, Chosen::InConfigHome},
        // A configuration folder that cannot be one is passed over for ~/.config.
        PlaceCase{"ConfigHomeUnset", Beside::Nothing, kReadOnly, ConfigHome::Empty, Home::Absolute,
                  Chosen::InHomeConfig},
        PlaceCase{"ConfigHomeRelative", Beside::Nothing, kReadOnly, ConfigHome::Relative,
                  Home::Absolute, Chosen::InHomeConfig},
        PlaceCase{"ConfigHomeUnexpandedTilde", Beside::Nothing, kReadOnly,
                  ConfigHome::UnexpandedTilde, Home::Absolute, Chosen::InHomeConfig},
        PlaceCase{"ConfigHomeIsAFile", Beside::Nothing, kReadOnly, ConfigHome::File, Home::Absolute,
                  Chosen::InHomeConfig},
        PlaceCase{"ConfigHomeIsAPipe", Beside::Nothing, kReadOnly, ConfigHome::Pipe, Home::Absolute,
                  Chosen::InHomeConfig},
        PlaceCase{"ConfigHomeIsADanglingLink", Beside::Nothing, kReadOnly, ConfigHome::DanglingLink,
                  Home::Absolute, Chosen::InHomeConfig},
        // No home to put ~/.config in: the file beside the executable, whose write then fails.
        PlaceCase{"NoHome", Beside::Nothing, kReadOnly, ConfigHome::Empty, Home::Empty,
                  Chosen::BesideExecutable},
        PlaceCase{"RelativeHome", Beside::Nothing, kReadOnly, ConfigHome::Relative, Home::Relative,
                  Chosen::BesideExecutable},
        // A good XDG_CONFIG_HOME needs no home.
        PlaceCase{"ConfigHomeWithoutHome", Beside::Nothing, kReadOnly, ConfigHome::Folder,
                  Home::Empty, Chosen::InConfigHome},
        // A system folder (/usr/bin) is no place for anyone's settings: not for root, who may
        // write there, nor through a file a run as root left there.
        PlaceCase{"SystemFolderWritable", Beside::Nothing, kWritable, ConfigHome::Empty,
                  Home::Absolute, Chosen::InHomeConfig, kSystem},
        PlaceCase{"SystemFolderWithAFileBeside", Beside::File, kReadOnly, ConfigHome::Empty,
                  Home::Absolute, Chosen::InHomeConfig, kSystem},
        PlaceCase{"SystemFolderWithAFileBesideAndConfigHome", Beside::File, kWritable,
                  ConfigHome::Folder, Home::Absolute, Chosen::InConfigHome, kSystem}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// --- who may create files where ------------------------------------------------------------

TEST(MayCreateFilesInTest, AsksTheFileSystemWithTheUsersRights)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString readOnly = root.filePath("read-only");
    ASSERT_TRUE(QDir().mkdir(readOnly));
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner));
    const QString file = root.filePath("file");
    QFile(file).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(root.path(), root.filePath("link")));

    EXPECT_TRUE(mayCreateFilesIn(root.path()));
    EXPECT_TRUE(mayCreateFilesIn(root.filePath("link")));
    EXPECT_FALSE(mayCreateFilesIn(root.filePath("missing")));
    EXPECT_FALSE(mayCreateFilesIn(file));
    // Root's rights reach past the folder's mode bits.
    EXPECT_EQ(mayCreateFilesIn(readOnly), geteuid() == 0);
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// --- system folders ------------------------------------------------------------------------

TEST(IsSystemFolderTest, RootsFoldersWherePackagesInstall)
{
    struct stat usrBin {};
    ASSERT_EQ(::stat("/usr/bin", &usrBin), 0);
    if (usrBin.st_uid != 0) GTEST_SKIP() << "/usr/bin is not root's here";
    EXPECT_TRUE(isSystemFolder("/usr/bin"));
    EXPECT_TRUE(isSystemFolder("/usr/bin/"));
    EXPECT_TRUE(isSystemFolder("/usr/lib/../bin"));
    EXPECT_TRUE(isSystemFolder("/usr"));
    // Outside those trees, or only sharing a beginning with one of them.
    EXPECT_FALSE(isSystemFolder("/"));
    EXPECT_FALSE(isSystemFolder("/usrx"));
    EXPECT_FALSE(isSystemFolder("/usr/bin/../../tmp"));
    EXPECT_FALSE(isSystemFolder("/usr/no-such-folder"));

    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    EXPECT_FALSE(isSystemFolder(temporary.path()));
    // A link into a system folder is followed.
    const QString link = temporary.filePath("bin");
    ASSERT_TRUE(QFile::link("/usr/bin", link));
    EXPECT_TRUE(isSystemFolder(link));
}

// Root alone can put a folder under /opt; one given to a user is that user's install.
TEST(IsSystemFolderTest, AUsersFolderUnderOptIsTheirs)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make folders under /opt";
    QTemporaryDir install(QStringLiteral("/opt/velt-test-XXXXXX"));
    ASSERT_TRUE(install.isValid());
    EXPECT_TRUE(isSystemFolder(install.path()));
    ASSERT_EQ(::chown(QFile::encodeName(install.path()).constData(), 65534, 65534), 0);
    EXPECT_FALSE(isSystemFolder(install.path()));
}

// --- making the folder --------------------------------------------------------------------

mode_t ModeOf(const QString& path)
{
    // Zeroed, so that after a failed stat the function returns 0 and not a random mode. The struct
    // keyword is needed because stat is also the name of a function.
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    // Drops the file-type bits and keeps permissions, set-id and sticky bits: a folder's 040700
    // comes back as 0700.
    return info.st_mode & 07777;
}

class CreateSettingsFolderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Whatever the user's umask allows, the new folders are the user's alone.
        savedMask = umask(0);
    }
    void TearDown() override { umask(savedMask); }

    QTemporaryDir root;
    mode_t savedMask = 0;
};

TEST_F(CreateSettingsFolderTest, MakesEveryMissingFolderForTheUserAlone)
{
    ASSERT_EQ(chmod(QFile::encodeName(root.path()).constData(), 0751), 0);
    createSettingsFolder(root.filePath("config/vantor-velt/vantor-velt.ini"));

    EXPECT_EQ(ModeOf(root.filePath("config")), 0700u);
    EXPECT_EQ(ModeOf(root.filePath("config/vantor-velt")), 0700u);
    EXPECT_EQ(ModeOf(root.path()), 0751u);
    // The folder only: the file is the writer's.
    EXPECT_FALSE(QFileInfo::exists(root.filePath("config/vantor-velt/vantor-velt.ini")));
}

TEST_F(CreateSettingsFolderTest, LeavesAnExistingFolderAsItIs)
{
    const QString folder = root.filePath("vantor-velt");
    ASSERT_EQ(mkdir(QFile::encodeName(folder).constData(), 0755), 0);
    createSettingsFolder(folder + "/vantor-velt.ini");
    EXPECT_EQ(ModeOf(folder), 0755u);
}

TEST_F(CreateSettingsFolderTest, FollowsALinkedFolder)
{
    ASSERT_TRUE(QDir(root.path()).mkdir("real"));
    ASSERT_TRUE(QFile::link(root.filePath("real"), root.filePath("linked")));
    createSettingsFolder(root.filePath("linked/vantor-velt/vantor-velt.ini"));
    EXPECT_TRUE(QFileInfo(root.filePath("real/vantor-velt")).isDir());
    EXPECT_TRUE(QFileInfo(root.filePath("linked")).isSymLink());
}

TEST_F(CreateSettingsFolderTest, LeavesAFileInTheWayAlone)
{
    const QString file = root.filePath("config");
    {
        QFile blocker(file);
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.write("mine");
    }
    createSettingsFolder(file + "/vantor-velt/vantor-velt.ini");
    EXPECT_TRUE(QFileInfo(file).isFile());
    QFile blocker(file);
    ASSERT_TRUE(blocker.open(QIODevice::ReadOnly));
    EXPECT_EQ(blocker.readAll(), "mine");
}

}  // namespace
