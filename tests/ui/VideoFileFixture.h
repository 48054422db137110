#pragma once
// The lambdas that take the reports capture locals of the test that outlive their connections
// (each is disconnected, or has a context gone first).
// clazy:excludeall=lambda-in-connect

// The calculator with its video file reading through the real file reader, on clips that the
// tests make themselves with ffmpeg (VideoClips.h).
#include "CalculatorFixture.h"
#include "VideoClips.h"
#include "core/videofile/listing/VideoFileListing.h"
#include "support/VeltStates.h"
#include "ui/calculator/VideoFileIntakeView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

inline QByteArray WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return QFile::encodeName(path);
}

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
    Report Read(const QList<QByteArray>& files, VideoFileIntake* reading = nullptr,
                int waitMs = 20000)
    {
        if (!reading) reading = &m_intake;
        Report last;
        // Disconnected below, before last goes out of scope.
        const auto connection = QObject::connect(reading, &VideoFileIntake::reported,
                                                 [&last](const QString& text, const QString& tip) {
                                                     last = {text, tip};
                                                 });
        reading->readFiles(files);
        const bool done = QTest::qWaitFor(
            [&] {
                return !last.text.isEmpty() && !last.text.startsWith(QStringLiteral("Reading "));
            },
            waitMs);
        QObject::disconnect(connection);
        EXPECT_TRUE(done) << "no answer; last: " << last.text.toStdString();
        return last;
    }

    int Length() const { return velt.calculator().position(Calculator::Length); }

    // The calculator as a saved state would hold it, to show that nothing changed.
    QString State() const { return TakenState(velt.calculator().currentSettings()); }

    Clips& clips = Clips::Get();
    VideoFileIntakeView m_view{velt, QStringLiteral(VELT_PROBE)};
    VideoFileIntake& m_intake = m_view.intake();
};

// The reading with a reader of the test's own in place of the real one: a shell script, which may
// hand the file on to the real reader (VELT_PROBE).
class BrokenReader : public VideoFileReadingTest {
  protected:
    VideoFileIntake& Reader(const QByteArray& script)
    {
        const QString path = m_folder.filePath("vantor-velt-probe");
        WriteFile(path, "#!/bin/sh\n" + script);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The real lister beside it, as it is installed beside the real reader.
        QFile::link(QStringLiteral(VELT_LISTER), VideoFileListing::listerBeside(path));
        m_broken = std::make_unique<VideoFileIntakeView>(velt, path);
        return m_broken->intake();
    }

    QTemporaryDir m_folder;
    std::unique_ptr<VideoFileIntakeView> m_broken;
};
