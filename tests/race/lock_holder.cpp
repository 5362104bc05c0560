// Loads the race day of a configuration, as the program does at start, and
// keeps it until it is killed: a second copy of the program on the folder.
// Usage: gpz_lock_holder CONFIG

#include "race/RaceDay.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    race::RaceDay day;
    QString error;
    if (!day.load(QCoreApplication::arguments().value(1), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
