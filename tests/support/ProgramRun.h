#pragma once
// The built program started as a user starts it, for the tests of what it
// does from the command line.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;   // -1 when it did not end by itself
    QString out;
    QString err;
};

// gp_zeva with arguments, in folder workDir, with environment (the test's
// own when none is given). A generous bound only, so that a program waiting
// for an answer fails the test instead of hanging it.
inline ProgramRun RunProgram(const QStringList &arguments, const QString &workDir,
                             const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    process.setProcessEnvironment(environment);
    // Text: lines end in "\n" here also where the program ends them in CR LF.
    process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"), arguments, QIODevice::ReadWrite | QIODevice::Text);
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace testsupport
