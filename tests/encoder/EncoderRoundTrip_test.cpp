// A round trip through a real encoder: the calculator is set to a file-size target, the figures
// are taken from the copy button's menu, a clip is encoded two-pass with libx264 (and AAC, or MP3
// in AVI) into each container the menu offers, and the files are measured against the target.
#include "ui/CalculatorFixture.h"

#include "core/encoder/Container.h"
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
        ffmpeg.start(ffmpegPath,
                     QStringList{"-hide_banner", "-nostdin", "-loglevel", "error", "-y"} +
                         arguments);
        ASSERT_TRUE(ffmpeg.waitForFinished(180000))
            << "ffmpeg did not finish: " << arguments.join(' ').toStdString();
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

    QMenu* OpenCopyMenu()
    {
        const QPoint at(5, 5);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, ui.copyButton->mapToGlobal(at));
        QApplication::sendEvent(ui.copyButton, &request);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // The text a copy menu entry puts on the clipboard.
    QString CopyFromMenu(int entry)
    {
        QMenu* menu = OpenCopyMenu();
        if (!menu || menu->actions().size() <= entry) return {};
        menu->actions().at(entry)->trigger();
        menu->close();
        return QGuiApplication::clipboard()->text();
    }

    // Chooses "for …" in the copy menu, then copies its fitted entry: "-b:v 2031k".
    QString CopyFitted(Container container)
    {
        QMenu* menu = OpenCopyMenu();
        auto* choice =
            menu ? menu->findChild<QMenu*>(QStringLiteral("encoderContainerMenu")) : nullptr;
        if (!choice) return {};
        const QString caption =
            QStringLiteral("for ") + QString::fromUtf8(encoder::containerInfo(container).caption);
        for (QAction* entry : choice->actions()) {
            if (entry->text() == caption) entry->trigger();
        }
        menu->close();
        menu = OpenCopyMenu();
        QAction* fitted =
            menu ? menu->findChild<QAction*>(QStringLiteral("fittedCopyEntry")) : nullptr;
        if (!fitted || !fitted->isEnabled()) return {};
        fitted->trigger();
        menu->close();
        return QGuiApplication::clipboard()->text();
    }

    // Two passes with `bitrate` (ffmpeg's "-b:v …" as copied) into `container`, the audio as the
    // calculator's one 128 kbps stream asks: 128k of AAC, of MP3 in AVI.
    QString EncodeTwoPass(const QString& name, const QString& bitrate, Container container)
    {
        const ContainerInfo& info = encoder::containerInfo(container);
        const QString file = name + "." + QString::fromLatin1(info.extension);
        const QStringList video =
            QStringList{"-i", "clip.mkv", "-c:v", "libx264", "-preset", "veryfast"} +
            bitrate.split(' ') + QStringList{"-passlogfile", file};
        Ffmpeg(video + QStringList{"-pass", "1", "-an", "-f", "null", "-"});
        const QString audio = container == Container::Avi ? "libmp3lame" : "aac";
        Ffmpeg(video + QStringList{"-pass", "2", "-c:a", audio, "-b:a", "128k"} +
               encoder::ffmpegFormatArguments(container) + QStringList{file});
        return work.filePath(file);
    }

    QString ffmpegPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir work;
};

TEST_F(EncoderRoundTrip, TheExactFigureLandsOnTheTargetAndTheFittedOneUnderItInEveryContainer)
{
    ASSERT_FALSE(ffmpegPath.isEmpty()) << "ffmpeg is missing; scripts/install-deps.sh installs it";
    ASSERT_TRUE(work.isValid());

    // One MPEG stream of 128 kbps, the clip's length, the target typed into the file-size field,
    // then the video section locked: the video bitrate is computed to fill the target.
    Start(State(1, 3, 15000, kSeconds, 100, Calculator::NoSection));
    TypeAndLeave(ui.fileSizeField, QString::number(kTargetMegabytes));
    QTest::mouseClick(ui.videoLock, Qt::LeftButton);
    ASSERT_EQ(velt.calculator().lock(), Calculator::Video);

    const QString exact = CopyFromMenu(2);
    ASSERT_TRUE(exact.startsWith("-b:v ") && exact.endsWith('k')) << exact.toStdString();

    MakeClip();
    ASSERT_FALSE(HasFatalFailure());

    struct Landing {
        Container container;
        QString figure, bitrate, file;
    };
    QList<Landing> landings;
    // The exact figure counts no container: it lands about on the target where the container
    // adds little.
    for (const Container container : {Container::Matroska, Container::Mp4}) {
        landings.append({container, "exact", exact, EncodeTwoPass("exact", exact, container)});
        ASSERT_FALSE(HasFatalFailure());
    }
    for (const Container container : encoder::menuContainers()) {
        const QString fitted = CopyFitted(container);
        ASSERT_TRUE(fitted.startsWith("-b:v ")) << encoder::containerInfo(container).caption;
        ASSERT_EQ(velt.encoderContainer(), container);
        landings.append({container, "fitted", fitted, EncodeTwoPass("fitted", fitted, container)});
        ASSERT_FALSE(HasFatalFailure());
    }

    std::printf("\nTarget %d MB = %lld bytes, %d s, one audio stream of 128k\n", kTargetMegabytes,
                kTargetBytes, kSeconds);
    std::printf("%-10s %-8s %-14s %12s %9s\n", "container", "figure", "copied", "bytes", "target");
    for (const Landing& landing : landings) {
        const qint64 bytes = QFileInfo(landing.file).size();
        const double share = 100.0 * static_cast<double>(bytes) / kTargetBytes;
        std::printf("%-10s %-8s %-14s %12lld %8.2f%%\n",
                    encoder::containerInfo(landing.container).caption, qPrintable(landing.figure),
                    qPrintable(landing.bitrate), bytes, share);
        SCOPED_TRACE(QFileInfo(landing.file).fileName().toStdString());
        if (landing.figure == "exact") {
            EXPECT_NEAR(share, 100.0, 1.5);
        } else {
            EXPECT_LE(bytes, kTargetBytes);
            // Under, but not by giving away what the file could hold: a short clip's margin is
            // the widest the fit keeps.
            EXPECT_GT(share, 85.0);
        }
    }
    std::fflush(stdout);
}

}  // namespace
