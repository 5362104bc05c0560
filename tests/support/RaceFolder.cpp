/*
 * Builds and inspects a race folder for tests. The constructor writes the config gp_zeva.dat, and
 * every write and read helper goes through file(name) inside the folder. Text is joined with
 * race::JoinLines on the way out, and decoded as CP1250 and split on the way in. Fixture and demo
 * files are copied over any files of the same name. load hands the config path to a RaceDay.
 * WriteStartList fills roster.dat and table.dat, and Snapshot maps every file's bytes.
 */
#include "support/RaceFolder.h"

#include "race/RaceDay.h"

#include "race/RaceFiles.h"
#include "race/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

RaceFolder::RaceFolder(int laps, int drawRounds)
{
    // The config's line order is lap count, then data folder, then draw rounds.
    writeConfig({QString::number(laps), dataDir(), QString::number(drawRounds)});
}

void RaceFolder::writeConfig(const QStringList &lines) const
{
    writeLines(QStringLiteral("gp_zeva.dat"), lines);
}

void RaceFolder::writeLines(const QString &name, const QStringList &lines) const
{
    writeBytes(name, race::JoinLines(lines));
}

void RaceFolder::writeBytes(const QString &name, const QByteArray &bytes) const
{
    QFile f(file(name));
    // A file that cannot be written ends the whole test process, because no test can go on from a
    // half-written folder.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write test file");
    f.write(bytes);
}

QByteArray RaceFolder::readBytes(const QString &name) const
{
    QFile f(file(name));
    // A missing or unreadable file reads as an empty array; exists tells the two cases apart.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList RaceFolder::readLines(const QString &name) const
{
    return race::SplitLines(race::DecodeCp1250(readBytes(name)));
}

bool RaceFolder::exists(const QString &name) const
{
    return QFileInfo(file(name)).exists();
}

void RaceFolder::copyFixture(const QString &fixture) const
{
    const QDir source(QStringLiteral(GPZ_TEST_DATA) + QLatin1Char('/') + fixture);
    const QStringList entries = source.entryList(QDir::Files);
    // Only fixtures are checked this way; copyDemoInputs copies whatever the demo folder holds,
    // even nothing.
    if (entries.isEmpty())
        qFatal("empty or missing fixture");
    for (const QString &name : entries) {
        // The old file is removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(file(name));
        QFile::copy(source.filePath(name), file(name));
    }
}

void RaceFolder::copyDemoInputs() const
{
    const QDir source(QStringLiteral(GPZ_DEMO_DIR "/data"));
    for (const QString &name : source.entryList(QDir::Files)) {
        QFile::remove(file(name));
        QFile::copy(source.filePath(name), file(name));
    }
}

bool RaceFolder::load(race::RaceDay *day, QString *error) const
{
    QString message;
    const bool ok = day->load(configPath(), &message);
    // The caller may pass a null error and get only the result.
    if (error)
        *error = message;
    return ok;
}

void WriteStartList(const RaceFolder &folder, const QStringList &names)
{
    folder.writeLines(QStringLiteral("roster.dat"), names);
    // Each name is followed by six "0" lines, so two names give a table of 14 lines.
    QStringList table;
    for (const QString &name : names) {
        table << name;
        for (int i = 0; i < 6; ++i)
            table << QStringLiteral("0");
    }
    folder.writeLines(QStringLiteral("table.dat"), table);
}

QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Only plain files directly in the folder count, keyed by name; any file that cannot be opened
    // is left out of the map.
    for (const QString &name : dir.entryList(QDir::Files)) {
        // The running program's lock is no race file.
        if (name == QStringLiteral("gp_zeva.lock"))
            continue;
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

} // namespace testsupport
