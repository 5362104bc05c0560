#pragma once
// Helpers shared by every test: a race folder in a temporary directory and
// files written and read as the program stores them. Qt Core only.

#include "race/DataFiles.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace race {
class RaceDay;
}

namespace testsupport {
// A temporary race folder with a configuration file. DataDir is the folder
// itself with a trailing separator.
class RaceFolder
{
public:
    explicit RaceFolder(int laps = 5, int drawRounds = 0);

    QString path() const { return m_dir.path(); }
    QString dataDir() const { return m_dir.path() + QLatin1Char('/'); }
    race::DataFolder data() const { return race::DataFolder(dataDir()); }
    QString configPath() const { return file(QStringLiteral("gp_zeva.dat")); }
    QString file(const QString &name) const { return dataDir() + name; }

    void writeConfig(const QStringList &lines) const;
    // Writes lines as the program stores them (Windows-1250, CR LF).
    void writeLines(const QString &name, const QStringList &lines) const;
    void writeBytes(const QString &name, const QByteArray &bytes) const;
    QByteArray readBytes(const QString &name) const;
    QStringList readLines(const QString &name) const;
    bool exists(const QString &name) const;
    // Copies every file of tests/data/<fixture> into the folder.
    void copyFixture(const QString &fixture) const;
    // Copies the demo's drivers.dat and line-up files into the folder.
    void copyDemoInputs() const;

    // Loads the folder's race day into day.
    bool load(race::RaceDay *day, QString *error = nullptr) const;

private:
    QTemporaryDir m_dir;
};

// A roster and score table for the given names, every score 0.
void WriteStartList(const RaceFolder &folder, const QStringList &names);

// Every file of the folder (not of its subfolders) with its bytes, to show
// that nothing was touched.
QMap<QString, QByteArray> Snapshot(const QString &folder);
inline QMap<QString, QByteArray> Snapshot(const RaceFolder &folder)
{
    return Snapshot(folder.path());
}

} // namespace testsupport
