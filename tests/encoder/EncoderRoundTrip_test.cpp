// A round trip through a real encoder: the calculator is set to a file-size target, the figures
// are taken from the copy button's menu, a clip is encoded two-pass with libx264 and AAC into
// Matroska and MP4, and the files are measured against the target.
#include "ui/CalculatorFixture.h"

#include "support/VeltStates.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kSeconds = 20;
constexpr int kTargetMegabytes = 2;
constexpr qint64 kTargetBytes = kTargetMegabytes * 1048576LL;

class EncoderRoundTrip : public CalculatorTest {
protected:
    // Runs ffmpeg to its end; a failure shows its own report.
    void Ffmpeg(const QStringList& arguments)
    {
        QProcess ffmpeg;
        ffmpeg.setWorkingDirectory(work.path());
        ffmpeg.start(ffmpegPath, QStringList{"-hide_banner", "-nostdin", "-loglevel", "error", "-y"} +
                                     arguments);
        ASSERT_TRUE(ffmpeg.waitForFinished(180000)) << "ffmpeg did not finish: "
                                                    << arguments.join(' ').toStdString();
        ASSERT_EQ(ffmpeg.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(ffmpeg.exitCode(), 0) << arguments.join(' ').toStdString() << "\n"
                                        << ffmpeg.readAllStandardError().toStdString();
    }

    // The clip: a moving test picture under noise, so that the rate control has work to do, and
    // a sine tone; kept losslessly, so that every encode starts from the same frames.
    void MakeClip()
    {
        const QString length = QString::number(kSeconds);
        Ffmpeg({"-f", "lavfi", "-i",
                "testsrc2=size=320x180:rate=25:duration=" + length +
                    ",noise=alls=30:allf=t+u:all_seed=7",
                "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + length,
                "-c:v", "ffv1", "-c:a", "pcm_s16le", "clip.mkv"});
    }

    // The text a copy menu entry puts on the clipboard.
    QString CopyFromMenu(int entry)
    {
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at,
                                  ui.copyButton->mapToGlobal(at));
        QApplication::sendEvent(ui.copyButton, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu->actions().size() <= entry) return {};
        menu->actions().at(entry)->trigger();
        menu->close();
        return QGuiApplication::clipboard()->text();
    }

    // Two passes at `kbit` kbit/s; the first pass's statistics serve both containers.
    void EncodeTwoPass(const QString& name, const QString& kbit, const QStringList& containers)
    {
        const QStringList video = {"-i", "clip.mkv", "-c:v", "libx264", "-preset", "veryfast",
                                   "-b:v", kbit + "k", "-passlogfile", name};
        Ffmpeg(video + QStringList{"-pass", "1", "-an", "-f", "null", "-"});
        for (const QString& container : containers) {
            Ffmpeg(video + QStringList{"-pass", "2", "-c:a", "aac", "-b:a", "128k",
                                       name + "." + container});
        }
    }

    QString ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir work;
};

TEST_F(EncoderRoundTrip, TheCopiedFiguresLandOnAndUnderTheTarget)
{
    ASSERT_FALSE(ffmpegPath.isEmpty()) << "ffmpeg is missing; scripts/install-deps.sh installs it";
    ASSERT_TRUE(work.isValid());

    // One MPEG stream of 128 kbps, the clip's length, the target typed into the file-size field,
    // then the video section locked: the video bitrate is computed to fill the target.
    Start(State(1, 3, 15000, kSeconds, 100, Calculator::NoSection));
    TypeAndLeave(ui.fileSizeField, QString::number(kTargetMegabytes));
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    ASSERT_EQ(velt.calculator().lock(), Calculator::Video);

    const QString ffmpegFigure = CopyFromMenu(2);
    ASSERT_TRUE(ffmpegFigure.startsWith("-b:v ") && ffmpegFigure.endsWith('k')) << ffmpegFigure.toStdString();
    const QString exact = ffmpegFigure.mid(5).chopped(1);
    const QString kept = CopyFromMenu(3);
    ASSERT_FALSE(exact.isEmpty());
    ASSERT_FALSE(kept.isEmpty());
    ASSERT_LT(kept.toInt(), exact.toInt());

    MakeClip();
    ASSERT_FALSE(HasFatalFailure());
    const QStringList containers = {"mkv", "mp4"};
    EncodeTwoPass("exact", exact, containers);
    ASSERT_FALSE(HasFatalFailure());
    EncodeTwoPass("kept", kept, containers);
    ASSERT_FALSE(HasFatalFailure());

    std::printf("\nTarget %d MB = %lld bytes, %d s, AAC 128k\n", kTargetMegabytes, kTargetBytes,
                kSeconds);
    std::printf("%-10s %-22s %-10s %12s %9s\n", "container", "figure", "-b:v", "bytes", "target");
    for (const QString& container : containers) {
        for (const auto& [name, kbit] : {std::pair{QStringLiteral("exact"), exact},
                                         std::pair{QStringLiteral("kept"), kept}}) {
            const qint64 bytes = QFileInfo(work.filePath(name + "." + container)).size();
            const double share = 100.0 * static_cast<double>(bytes) / kTargetBytes;
            std::printf("%-10s %-22s %-10s %12lld %8.2f%%\n", qPrintable(container),
                        name == "exact" ? "exact" : "1 % kept for container",
                        qPrintable(kbit + "k"), bytes, share);
            SCOPED_TRACE((name + "." + container).toStdString());
            if (name == "exact") {
                EXPECT_NEAR(share, 100.0, 1.5);
            } else {
                EXPECT_LT(bytes, kTargetBytes);
            }
        }
    }
    std::fflush(stdout);
}

}  // namespace
