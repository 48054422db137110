#pragma once

// The calculator with its video file reading through the real file reader, and clips that the
// tests make themselves with ffmpeg: tiny pictures of a few seconds, long ones at a frame every
// ten seconds.
#include "CalculatorFixture.h"
#include "ui/calculator/VideoFileReading.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <utility>

inline QByteArray WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return QFile::encodeName(path);
}

// Clips made once for the whole program: tiny pictures, a few seconds, long ones at a frame
// every ten seconds.
class Clips {
public:
    // The season's episodes and the lengths they are made with: 3 + 4 + 1 = 8 s rounded up.
    static constexpr std::pair<const char*, double> kSeason[] = {
        {"season/ep1.mkv", 2.52}, {"season/ep2.mkv", 3.2}, {"season/ep10.mkv", 1.0}};

    static Clips& Get()
    {
        static Clips clips;
        return clips;
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QString Folder() const { return m_dir.path(); }

private:
    Clips()
    {
        Make("25.mkv", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-f",
                        "lavfi", "-i", "sine=duration=3", "-c:v", "libx264", "-preset",
                        "ultrafast", "-c:a", "aac"});
        Make("23976.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=24000/1001:duration=2",
                           "-c:v", "libx264", "-preset", "ultrafast"});
        Make("vfr.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30:duration=3", "-vf",
                         "select='lt(n,30)+not(mod(n,3))'", "-fps_mode", "vfr", "-c:v",
                         "libx264", "-preset", "ultrafast"});
        Make("clip.webm", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2", "-c:v",
                           "libvpx", "-deadline", "realtime"});
        Make("clip.avi", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=4", "-c:v",
                          "mpeg4"});
        Make("clip.ts", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-c:v",
                         "mpeg2video"});
        Make("short.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=0.4",
                           "-c:v", "libx264", "-preset", "ultrafast"});
        Write("long.srt", "1\n00:00:00,000 --> 00:01:30,000\nstill talking\n");
        Make("subtitled.mkv", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2",
                               "-i", Folder() + "/long.srt", "-c:v", "libx264", "-preset",
                               "ultrafast", "-c:s", "srt"});
        Make("subtitles-only.mkv", {"-i", Folder() + "/long.srt"});
        Make("song.m4a", {"-f", "lavfi", "-i", "sine=duration=2.5", "-c:a", "aac"});
        Make("five-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=18000",
                                "-c:v", "libx264", "-preset", "ultrafast"});
        Make("ten-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=36010",
                               "-c:v", "libx264", "-preset", "ultrafast"});
        // A season in a folder of its own, with what else such a folder holds.
        QDir(m_dir.path()).mkdir(QStringLiteral("season"));
        for (const auto& [name, seconds] : kSeason) {
            Make(name, {"-f", "lavfi", "-i",
                        QStringLiteral("testsrc=size=32x32:rate=25:duration=%1").arg(seconds),
                        "-c:v", "libx264", "-preset", "ultrafast"});
        }
        Write("season/notes.txt", "Recorded off air.\n");
        // Pixels twice as wide as high: 48×32 shows as 96×32.
        Make("wide.mkv", {"-f", "lavfi", "-i", "testsrc=size=48x32:rate=25:duration=1", "-vf",
                          "setsar=2/1", "-c:v", "libx264", "-preset", "ultrafast"});
    }

    void Make(const char* name, QStringList arguments)
    {
        arguments.prepend(QStringLiteral("-y"));
        arguments.prepend(QStringLiteral("error"));
        arguments.prepend(QStringLiteral("-v"));
        arguments << m_dir.filePath(name);
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
        ffmpeg.waitForFinished(60000);
        EXPECT_EQ(ffmpeg.exitCode(), 0) << name << ": " << ffmpeg.readAllStandardError().data();
    }

    void Write(const char* name, const QByteArray& content) const
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir m_dir;
};

struct Report {
    QString text;
    QString toolTip;
};

class VideoFileReadingTest : public CalculatorTest {
protected:
    VideoFileReadingTest() { Start(Settings()); }

    static VeltSettings Settings()
    {
        VeltSettings s;
        s.lengthMax = 7200;
        s.fileSize = 703;
        return s;
    }

    // Reads the files as a drop of them does and waits for the last word on them.
    Report Read(const QList<QByteArray>& files, VideoFileReading* reading = nullptr)
    {
        if (!reading) reading = &m_reading;
        Report last;
        const auto connection = QObject::connect(
            reading, &VideoFileReading::reported,
            [&last](const QString& text, const QString& toolTip) { last = {text, toolTip}; });
        reading->readFiles(files);
        const bool done = QTest::qWaitFor(
            [&] { return !last.text.isEmpty() && !last.text.startsWith(QStringLiteral("Reading ")); },
            20000);
        QObject::disconnect(connection);
        EXPECT_TRUE(done) << "no answer; last: " << last.text.toStdString();
        return last;
    }

    int Length() const { return velt.calculator().position(Calculator::Length); }

    // The calculator as a saved state would hold it, to show that nothing changed.
    QString State() const
    {
        const VeltSettings s = velt.calculator().currentSettings();
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(s.videoBitrate)
            .arg(s.length)
            .arg(s.fileSize)
            .arg(s.lockButton)
            .arg(s.lengthMax);
    }

    Clips& clips = Clips::Get();
    VideoFileReading m_reading{velt, QStringLiteral(VELT_PROBE)};
};

// The reading with a reader of the test's own in place of the real one: a shell script, which may
// hand the file on to the real reader (VELT_PROBE).
class BrokenReader : public VideoFileReadingTest {
protected:
    VideoFileReading& Reader(const QByteArray& script)
    {
        const QString path = m_folder.filePath("vantor-velt-probe");
        WriteFile(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_broken = std::make_unique<VideoFileReading>(velt, path);
        return *m_broken;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<VideoFileReading> m_broken;
};
