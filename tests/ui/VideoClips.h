#pragma once

// Clips made once for a whole test program with ffmpeg: tiny pictures, a few seconds, long ones
// at a frame every ten seconds; files muxed with their audio first, whose audio starts late, and
// a Matroska file whose duration tag was left stale; a season in a folder of its own. The ffmpeg
// runs go side by side: every test program of the reading makes them all.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <utility>
#include <vector>

class Clips {
  public:
    // The season's episodes and the lengths they are made with: 3 + 4 + 1 = 8 s rounded up.
    static constexpr std::pair<const char*, double> kSeason[] = {{"season/ep1.mkv", 2.52},
                                                                 {"season/ep2.mkv", 3.2},
                                                                 {"season/ep10.mkv", 1.0}};

    static Clips& Get()
    {
        static Clips clips;
        return clips;
    }

    QByteArray Path(const char* name) const { return QFile::encodeName(m_dir.filePath(name)); }
    QString Folder() const { return m_dir.path(); }
    // Every file made, clips and the subtitle file among them.
    const QStringList& Names() const { return m_names; }

  private:
    Clips()
    {
        Make("25.mkv",
             {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-f", "lavfi", "-i",
              "sine=duration=3", "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"});
        Make("23976.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=24000/1001:duration=2",
                           "-c:v", "libx264", "-preset", "ultrafast"});
        Make("vfr.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30:duration=3", "-vf",
                         "select='lt(n,30)+not(mod(n,3))'", "-fps_mode", "vfr", "-c:v", "libx264",
                         "-preset", "ultrafast"});
        Make("clip.webm", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2", "-c:v",
                           "libvpx", "-deadline", "realtime"});
        Make("clip.avi",
             {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=4", "-c:v", "mpeg4"});
        Make("clip.ts",
             {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-c:v", "mpeg2video"});
        Make("short.mp4", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=0.4", "-c:v",
                           "libx264", "-preset", "ultrafast"});
        Write("long.srt", "1\n00:00:00,000 --> 00:01:30,000\nstill talking\n");
        Make("subtitled.mkv",
             {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2", "-i",
              Folder() + "/long.srt", "-c:v", "libx264", "-preset", "ultrafast", "-c:s", "srt"});
        Make("subtitles-only.mkv", {"-i", Folder() + "/long.srt"});
        Make("song.m4a", {"-f", "lavfi", "-i", "sine=duration=2.5", "-c:a", "aac"});
        Make("five-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=18000",
                                "-c:v", "libx264", "-preset", "ultrafast"});
        Make("ten-hours.mkv", {"-f", "lavfi", "-i", "color=size=16x16:rate=1/10:duration=36010",
                               "-c:v", "libx264", "-preset", "ultrafast"});
        // As broadcast recordings and many remuxes come: the audio stream before the video.
        for (const char* name : {"audio-first.mkv", "audio-first.mp4", "audio-first.ts"}) {
            Make(name, {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=3", "-f", "lavfi",
                        "-i", "sine=duration=3", "-map", "1:a", "-map", "0:v", "-c:v", "libx264",
                        "-preset", "ultrafast", "-c:a", "mp2"});
        }
        // The first audio packet 6 s into an MPEG-TS file and 20 s into an FLV file: beyond a
        // 5-second analysis, within what those formats need.
        Make("late-audio.ts", {"-f",         "lavfi",
                               "-i",         "testsrc=size=32x32:rate=25:duration=10",
                               "-itsoffset", "6",
                               "-f",         "lavfi",
                               "-i",         "sine=duration=4",
                               "-map",       "0:v",
                               "-map",       "1:a",
                               "-c:v",       "mpeg2video",
                               "-c:a",       "mp2",
                               "-b:a",       "128k"});
        Make("late-audio.flv", {"-f",         "lavfi",
                                "-i",         "testsrc=size=32x32:rate=25:duration=30",
                                "-itsoffset", "20",
                                "-f",         "lavfi",
                                "-i",         "sine=duration=4",
                                "-map",       "0:v",
                                "-map",       "1:a",
                                "-c:v",       "flv1",
                                "-c:a",       "libmp3lame",
                                "-ar",        "44100",
                                "-b:a",       "64k"});
        // A cut or a remux that copies the old tags: the video's DURATION tag says 99 hours of a
        // file of two seconds.
        Make("stale-tag.mkv", {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25:duration=2", "-c:v",
                               "libx264", "-preset", "ultrafast"});
        // A season in a folder, with what else such a folder holds.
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
        // A cover picture as a video track of one frame beside 3 s of audio (3.023 s as AAC
        // frames fill it).
        Make("cover.mka", {"-f", "lavfi", "-i", "sine=duration=3", "-f", "lavfi", "-i",
                           "color=size=32x32:duration=0.04", "-map", "1:v", "-map", "0:a", "-c:v",
                           "mjpeg", "-c:a", "aac"});
        // Raw audio without a tag or header of its own, damaged below.
        Make("sine.ac3", {"-f", "lavfi", "-i", "sine=duration=3", "-c:a", "ac3"});
        Make("sine.mp3", {"-f", "lavfi", "-i", "sine=duration=3", "-c:a", "libmp3lame",
                          "-write_xing", "0", "-id3v2_version", "0"});
        for (const auto& [name, ffmpeg] : m_making) {
            ffmpeg->waitForFinished(60000);
            EXPECT_EQ(ffmpeg->exitStatus(), QProcess::NormalExit) << name.toStdString();
            EXPECT_EQ(ffmpeg->exitCode(), 0)
                << name.toStdString() << ": " << ffmpeg->readAllStandardError().data();
        }
        m_making.clear();
        Edit("stale-tag.mkv", "00:00:02.000000000", "99:00:02.000000000");
        DamageFrames("sine.ac3", "damaged.ac3");
        DamageFrames("sine.mp3", "damaged.mp3");
    }

    void Make(const char* name, QStringList arguments)
    {
        arguments.prepend(QStringLiteral("-y"));
        arguments.prepend(QStringLiteral("error"));
        arguments.prepend(QStringLiteral("-v"));
        arguments << m_dir.filePath(name);
        auto ffmpeg = std::make_unique<QProcess>();
        ffmpeg->setStandardInputFile(QProcess::nullDevice());
        ffmpeg->start(QStringLiteral("ffmpeg"), arguments);
        m_making.emplace_back(QString::fromUtf8(name), std::move(ffmpeg));
        m_names << QString::fromUtf8(name);
    }

    void Write(const char* name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        m_names << QString::fromUtf8(name);
    }

    // The file's bytes `from`, found once, become `to` of the same length.
    void Edit(const char* name, const QByteArray& from, const QByteArray& to) const
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf(from);
        ASSERT_GE(at, 0) << name << " holds no " << from.constData();
        ASSERT_EQ(bytes.indexOf(from, at + 1), -1)
            << name << " holds " << from.constData() << " twice";
        ASSERT_EQ(from.size(), to.size());
        bytes.replace(at, from.size(), to);
        file.seek(0);
        file.write(bytes);
    }

    // Raw AC-3 and MP3 damaged in every frame, so that their first bytes no longer look like
    // either format and only the name's ending says what they are: in each AC-3 frame (from its
    // sync word 0B 77) the byte 20 on, which fails the frame's check; every other MP3 frame's
    // sync byte. The same bytes are also written under the name without its ending ("damaged-ac3").
    void DamageFrames(const char* from, const char* to)
    {
        QFile source(m_dir.filePath(from));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << from;
        QByteArray bytes = source.readAll();
        const bool ac3 = QByteArray(from).endsWith(".ac3");
        int frames = 0;
        for (qsizetype i = 0; i + 20 < bytes.size(); ++i) {
            const auto at = [&](qsizetype k) { return quint8(bytes.at(k)); };
            if (ac3 && at(i) == 0x0b && at(i + 1) == 0x77) {
                bytes[i + 20] = char(at(i + 20) ^ 0xff);
                ++frames;
            } else if (!ac3 && at(i) == 0xff && (at(i + 1) & 0xe0) == 0xe0) {
                if (frames++ % 2 == 0) bytes[i] = 0;
            }
        }
        ASSERT_GT(frames, 50) << from;
        QByteArray bare(to);
        bare.replace('.', '-');
        for (const QByteArray& name : {QByteArray(to), bare}) Write(name.constData(), bytes);
    }
    QTemporaryDir m_dir;
    QStringList m_names;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> m_making;
};
