// The settings file on a disk whose writes only fail when they are flushed (a network home over
// its quota, some FUSE file systems): this program takes the place of the disk layer
// (core/settings/DiskFile.h) with one whose sync can be made to fail, a link seam the rest of the
// write path does not know about.
#include "core/settings/DiskFile.h"
#include "core/settings/IniSectionWriter.h"
#include "core/settings/IniWriteError.h"
#include "support/ReadOnlyPath.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>

namespace {

bool syncFails = false;

}  // namespace

bool syncToDisk(QFileDevice& file)
{
    if (syncFails) {
        errno = EIO;
        return false;
    }
    return ::fsync(file.handle()) == 0;
}

bool mapsWhileReplaced()
{
    return true;
}

namespace {

constexpr const char* kHandEdited =
    "; my notes\n[Velt]\nFPS=0x19\nMine=keep me\n\n[Main]\nSlim=0\n";

class FailingSyncTest : public ::testing::Test {
  protected:
    ~FailingSyncTest() override { syncFails = false; }

    QString Path() const { return m_dir.filePath("vantor-velt.ini"); }

    QStringList FolderEntries() const
    {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void Write(const QByteArray& bytes) const
    {
        QFile file(Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray Read() const
    {
        QFile file(Path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The message of the failure, empty when the section was saved.
    QString saveFps(int fps) const
    {
        try {
            IniSectionWriter velt(Path(), "Velt");
            velt.writeInteger("FPS", fps);
            velt.save();
        } catch (const IniWriteError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(FailingSyncTest, AFailedSyncKeepsTheOldFileAndNamesIt)
{
    Write(kHandEdited);
    syncFails = true;
    EXPECT_EQ(saveFps(30), "Unable to write to " + Path());
    EXPECT_EQ(Read(), kHandEdited);
    // The temporary file goes with the failure.
    EXPECT_EQ(FolderEntries(), QStringList{"vantor-velt.ini"});

    // The same save goes through once the disk takes it.
    syncFails = false;
    EXPECT_EQ(saveFps(30), QString());
    EXPECT_EQ(Read(), "; my notes\n[Velt]\nFPS=30\nMine=keep me\n\n[Main]\nSlim=0\n");
}

TEST_F(FailingSyncTest, AFailedSyncCreatesNoFile)
{
    syncFails = true;
    EXPECT_EQ(saveFps(30), "Unable to write to " + Path());
    EXPECT_EQ(FolderEntries(), QStringList());
}

TEST_F(FailingSyncTest, AFailedSyncInPlacePutsTheOldBytesBack)
{
    Write(kHandEdited);
    const ReadOnlyPath folder(m_dir.path());
    if (!folder.Applied()) GTEST_SKIP() << "no way to make a folder read-only here";
    syncFails = true;
    EXPECT_EQ(saveFps(30), "Unable to write to " + Path());
    EXPECT_EQ(Read(), kHandEdited);
}

}  // namespace
