// Rewrites table.dat and jizda1.dat in a folder over and over through the
// program's own writer, as one group, switching between two versions, until
// it is killed. Each start first completes what an earlier kill interrupted,
// as the program does.
// Usage: gpz_crash_writer FOLDER

#include "race/TextFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

QStringList Version(const QString &file, int version)
{
    QStringList lines;
    const int count = file == QStringLiteral("table.dat") ? 140 : 20;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 verze %2 řádek %3 Šťastný").arg(file).arg(version).arg(i);
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1) + QLatin1Char('/');
    QString startError;
    if (!race::CompleteInterruptedWrites(folder, &startError)) {
        std::fprintf(stderr, "%s\n", qPrintable(startError));
        return 1;
    }
    for (int round = 0;; ++round) {
        if (round == 1) {
            // The first group is stored whole before the kill may come.
            std::printf("ready\n");
            std::fflush(stdout);
        }
        const int version = round % 2;
        QString error;
        if (!race::WriteFiles({{folder + QStringLiteral("jizda1.dat"), Version(QStringLiteral("jizda1.dat"), version)},
                               {folder + QStringLiteral("table.dat"), Version(QStringLiteral("table.dat"), version)}},
                              &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}
