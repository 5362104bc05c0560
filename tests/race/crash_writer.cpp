// Rewrites table.dat and jizda1.dat in a folder over and over through the
// program's own writer, as one group, switching between two versions, until
// it is killed (or, should nobody kill it, for a minute: a writer left over
// by a test that stopped early ends by itself). Each start first completes
// what an earlier kill interrupted, as the program does.
// Usage: gpz_crash_writer FOLDER

#include "CrashVersions.h"
#include "race/DataFiles.h"
#include "race/FileWrites.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1) + QLatin1Char('/');
    QString startError;
    if (!race::CompleteInterruptedWrites(race::DataFolder(folder), &startError)) {
        std::fprintf(stderr, "%s\n", qPrintable(startError));
        return 1;
    }
    QElapsedTimer running;
    running.start();
    for (int round = 0; running.elapsed() < 60000; ++round) {
        if (round == 1) {
            // The first group is stored whole before the kill may come.
            std::printf("ready\n");
            std::fflush(stdout);
        }
        const int version = round % 2;
        QString error;
        QList<race::PendingFile> group;
        for (const QString &file : crashtest::Files())
            group.prepend({folder + file, crashtest::VersionLines(file, version)});
        if (!race::WriteFiles(group, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    return 0;
}
