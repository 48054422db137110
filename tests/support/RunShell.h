#pragma once

// A script run by /bin/sh from a file, so that its bytes reach sh as they are (arguments of a
// process go through text), with what it wrote and its exit code.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct ShellResult {
    QByteArray out;
    QByteArray err;
    int exitCode = -1;
};

inline ShellResult runShell(
    const QByteArray& script, const QString& folder,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = 30000)
{
    ShellResult result;
    QTemporaryDir scriptFolder;
    const QString path = scriptFolder.filePath(QStringLiteral("script.sh"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size()) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return result;
    }
    file.close();
    QProcess sh;
    sh.setWorkingDirectory(folder);
    sh.setProcessEnvironment(environment);
    sh.setStandardInputFile(QProcess::nullDevice());
    sh.start(QStringLiteral("/bin/sh"), {path});
    if (!sh.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << "sh did not finish";
        sh.kill();
        sh.waitForFinished();
        return result;
    }
    result.out = sh.readAllStandardOutput();
    result.err = sh.readAllStandardError();
    result.exitCode = sh.exitStatus() == QProcess::NormalExit ? sh.exitCode() : -1;
    return result;
}
