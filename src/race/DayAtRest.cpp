#include "race/DayAtRest.h"

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/ResetFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QThread>

namespace race {

namespace {

constexpr int kTries = 20;
constexpr int kPauseMs = 100;

// The state of the race's files, to tell whether a write happened while
// they were read. A file put in place by a rename has a new change time
// even where its size and modification time match the old one's.
QList<qint64> FilesState(const DataFolder &data)
{
    QList<qint64> state;
    QStringList names = StateFileNames();
    names << files::WritePlan();
    for (const QString &name : names) {
        const QFileInfo info(data.file(name));
        state << (info.exists() ? 1 : 0) << info.size() << info.lastModified().toMSecsSinceEpoch()
              << info.metadataChangeTime().toMSecsSinceEpoch();
    }
    return state;
}

} // namespace

bool ReadDayAtRest(const QString &configPath, const std::function<void(const RaceDay &day)> &take,
                   QString *error)
{
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kPauseMs);
        Config config;
        if (!ReadConfig(configPath, &config, error))
            return false;
        const DataFolder data(config.dataDir);
        const QList<qint64> before = FilesState(data);
        RaceDay day;
        if (!day.loadToRead(configPath, error)) {
            if (QFileInfo::exists(data.file(files::WritePlan())))
                continue;   // a write under way: once more
            return false;
        }
        day.refresh();
        take(day);
        if (FilesState(data) == before)
            return true;
    }
    Config config;
    const QString plan = ReadConfig(configPath, &config, error) ? DataFolder(config.dataDir).file(files::WritePlan())
                                                                : QString();
    if (!plan.isEmpty() && QFileInfo::exists(plan)) {
        // A plan that stays is a write a program left unfinished, or one
        // that goes on: only the program itself carries it out.
        *error = QStringLiteral("Zápis právě probíhá, nebo ho program nedokončil: v datové složce čeká soubor "
                                "\u201E%1\u201C.\nBěží-li program s tímto závodem, zkuste to za chvíli znovu. "
                                "Jinak program jednou spusťte (zápis při startu dokončí), ukončete ho a zkuste "
                                "to znovu.")
                     .arg(QDir::toNativeSeparators(plan));
        return false;
    }
    *error = QStringLiteral("Zápis právě probíhá, zkuste to znovu.");
    return false;
}

} // namespace race
