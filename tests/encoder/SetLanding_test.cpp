// Sets of files planned by the engine (read by the file reader, planned by planSet), encoded by
// ffmpeg with each file's planned -b:v (libx264 two-pass) and its own audio copied as it is,
// straight into Matroska, MP4, AVI and MPEG-TS: no file lands above its share of the size set,
// and a set of ordinary size (a ten-minute file, 60 MB) lands at 99.0–100 % of it.
#include "core/encoder/Container.h"
#include "core/plan/SetPlan.h"
#include "core/plan/SetReading.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The picture each file shows, the same frames in its source and in every encode: a moving test
// picture under film-like noise, so that the rate control has work to do. 160x90 keeps the suite
// quick; the bits per pixel stay those of a real file (0.1 to 0.3).
QString pictureOf(int seconds, int seed)
{
    return QStringLiteral(
               "testsrc2=size=160x90:rate=25:duration=%1,noise=alls=30:allf=t+u:"
               "all_seed=%2")
        .arg(seconds)
        .arg(seed);
}

struct Clip {
    QString name;
    int seconds;
};

class SetLanding : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(ffmpegPath.isEmpty())
            << "ffmpeg is missing; scripts/install-deps.sh installs it";
        ASSERT_TRUE(work.isValid());
    }

    void Ffmpeg(const QStringList& arguments)
    {
        QProcess ffmpeg;
        ffmpeg.setWorkingDirectory(work.path());
        ffmpeg.start(ffmpegPath, QStringList{"-hide_banner", "-nostdin", "-loglevel", "error", "-y",
                                             "-threads", "2"} +
                                     arguments);
        ASSERT_TRUE(ffmpeg.waitForFinished(300000))
            << "ffmpeg did not finish: " << arguments.join(' ').toStdString();
        ASSERT_EQ(ffmpeg.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(ffmpeg.exitCode(), 0) << arguments.join(' ').toStdString() << "\n"
                                        << ffmpeg.readAllStandardError().toStdString();
    }

    // A source as people have them: its video (cheap here: it is encoded anew) and three audio
    // streams to keep as they are: AAC, MP3 and AC-3, each of which the four containers take.
    // In MP4, which states each stream's bitrate, so that the plan knows the audio's bytes.
    void MakeSource(const Clip& clip, int seed)
    {
        const QString length = QString::number(clip.seconds);
        const QString tone = "sine=frequency=%1:sample_rate=48000:duration=" + length;
        Ffmpeg({"-f",
                "lavfi",
                "-i",
                pictureOf(clip.seconds, seed),
                "-f",
                "lavfi",
                "-i",
                "anoisesrc=a=0.1:r=48000:c=pink:d=" + length,
                "-f",
                "lavfi",
                "-i",
                tone.arg(440),
                "-map",
                "0",
                "-map",
                "1",
                "-map",
                "1",
                "-map",
                "2",
                "-c:v",
                "libx264",
                "-preset",
                "ultrafast",
                "-crf",
                "40",
                "-c:a:0",
                "aac",
                "-b:a:0",
                "128k",
                "-c:a:1",
                "libmp3lame",
                "-b:a:1",
                "128k",
                "-c:a:2",
                "ac3",
                "-b:a:2",
                "192k",
                "-ac:a:2",
                "2",
                clip.name + ".mp4"});
    }

    SetPlan Plan(const QList<Clip>& clips, qint64 targetBytes, Container container)
    {
        QList<QByteArray> names;
        for (const Clip& clip : clips)
            names << QFile::encodeName(work.filePath(clip.name + ".mp4"));
        SetReading reading(QStringLiteral(VELT_PROBE));
        QSignalSpy finished(&reading, &SetReading::finished);
        reading.read(names, true);
        EXPECT_TRUE(finished.wait(120000));
        if (finished.isEmpty()) return {};
        const auto result = finished.first().first().value<SetReading::Result>();
        EXPECT_EQ(result.files.size(), clips.size());
        EXPECT_TRUE(result.passedOver.isEmpty());
        return planSet(result.files, targetBytes, container, AudioChoice{}, 25);
    }

    // Two passes at the planned figure, the source's audio copied, into the container.
    void Encode(const PlannedFile& file, const Clip& clip, int seed, Container container,
                const QString& output)
    {
        const QStringList picture = {"-f", "lavfi", "-i", pictureOf(clip.seconds, seed)};
        const QStringList video = {"-c:v",         "libx264", "-preset",
                                   "veryfast",     "-b:v",    file.videoBitrateText,
                                   "-passlogfile", output};
        Ffmpeg(picture + video + QStringList{"-pass", "1", "-an", "-f", "null", "-"});
        if (testing::Test::HasFatalFailure()) return;
        Ffmpeg(picture + QStringList{"-i", clip.name + ".mp4", "-map", "0:v", "-map", "1:a"} +
               video + QStringList{"-c:a", "copy", "-pass", "2"} +
               encoder::ffmpegFormatArguments(container) + QStringList{output});
    }

    // Plans and encodes the set into each container, and measures what landed.
    void EncodeSet(const QList<Clip>& clips, qint64 targetBytes, double lowest)
    {
        for (int i = 0; i < clips.size(); ++i) {
            MakeSource(clips.at(i), i + 1);
            ASSERT_FALSE(HasFatalFailure());
        }
        std::printf("\nA set of %lld bytes:\n", static_cast<long long>(targetBytes));
        for (Container container :
             {Container::Matroska, Container::Mp4, Container::Avi, Container::MpegTs}) {
            const ContainerInfo& info = encoder::containerInfo(container);
            SCOPED_TRACE(info.caption);
            const SetPlan plan = Plan(clips, targetBytes, container);
            ASSERT_TRUE(plan.fits);
            ASSERT_EQ(plan.files.size(), clips.size());
            qint64 total = 0;
            for (int i = 0; i < clips.size(); ++i) {
                const PlannedFile& file = plan.files.at(i);
                const QString output = clips.at(i).name + "-encoded." + info.extension;
                Encode(file, clips.at(i), i + 1, container, output);
                ASSERT_FALSE(HasFatalFailure());
                const qint64 bytes = QFileInfo(work.filePath(output)).size();
                std::printf(
                    "  %-8s %-10s -b:v %-8s planned %10lld, landed %10lld of %10lld "
                    "(%.2f %%)\n",
                    info.caption, qPrintable(output), qPrintable(file.videoBitrateText),
                    static_cast<long long>(file.plannedBytes), static_cast<long long>(bytes),
                    static_cast<long long>(file.shareBytes),
                    100.0 * double(bytes) / double(file.shareBytes));
                EXPECT_LE(bytes, file.shareBytes) << qPrintable(output);
                total += bytes;
            }
            const double landed = double(total) / double(targetBytes);
            std::printf("  %-8s the set: %.2f %%\n", info.caption, 100 * landed);
            EXPECT_LE(total, targetBytes);
            EXPECT_GE(landed, lowest);
        }
        std::fflush(stdout);
    }

    QString ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir work;
};

TEST_F(SetLanding, ShortClipsLandUnderTheirShares)
{
    // Two minutes in 9 MB: short clips keep a wide margin for the rate control and land lower.
    EncodeSet({{"first", 20}, {"second", 40}, {"third", 60}}, 9'000'000, 0.85);
}

TEST_F(SetLanding, AnOrdinarySetLandsWithinOnePercentUnder)
{
    // A ten-minute episode in 60 MB: each file's margin is its own length's, so that a set of
    // such files lands as this one does.
    EncodeSet({{"episode", 600}}, 60'000'000, 0.99);
}

}  // namespace
