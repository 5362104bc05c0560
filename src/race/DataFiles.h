#pragma once
// The name of every file the program reads or writes, spelled here and
// nowhere else, and the data folder that holds a race's files.

#include <QString>
#include <QStringList>

namespace race::files {

QString Config();                    // "gp_zeva.dat": the configuration

QString Drivers();                   // "drivers.dat": the registered drivers
QString Roster();                    // "roster.dat": the drawn start list
QString Table();                     // "table.dat": the score table
QString Extra();                     // "extra.dat": the run-off line-up
QString Lineup(int riderCount);      // "12.dat": line-ups of heats 1 to 6
QString Heat(int heat);              // "jizda3.dat": a heat's result
QString Run(int heat);               // "jizda3.run": a heat in progress
QString Laps(int heat);              // "jizda3.kola": a confirmed heat's lap times

QString WritePlan();                 // "zapis.plan": a group write under way
// A plan the program would not carry out, set aside: "zapis.plan.neplatny",
// then "zapis.plan.neplatny2", … for number 1, 2, …
QString SetAsidePlan(int number);
QString Lock();                      // "gp_zeva.lock": the program holding the folder

// Backups the reset makes: "table.bak", "jizda3.bak", "jizda3.run.bak",
// "jizda3.kola.bak".
QString Backup(const QString &stateFile);

// The ending of a file written beside its target before it takes its
// place, after the program's own mark: "table.dat.gpz~novy".
QString StagedEnding();              // "novy"

// The endings of every file above that the program writes into the data
// folder ("dat", "run", "kola", "bak", "plan"), without the dot.
QStringList WrittenEndings();

// The day's results: the folder "vysledky" beside the data files, and the
// files written into it (or into a folder given on the command line).
QString ResultsFolder();             // "vysledky"
QString StartListSheet();            // "startovni-listina.csv"
QString HeatSheet(int heat);         // "jizda3.csv"
QString StandingsSheet();            // "poradi.csv"
QString ResultsPage();               // "vysledky.html"
QString ResultsPdf();                // "vysledky.pdf"

// A season of race days: its file, and the folder of its results beside it
// with the files written into it.
QString Season();                    // "sezona.txt"
QString SeasonResultsFolder();       // "vysledky-sezona"
QString SeasonSheet();               // "sezona.csv"
QString SeasonPage();                // "sezona.html"
QString SeasonPdf();                 // "sezona.pdf"

} // namespace race::files

namespace race {

// The state files of a race in the order they are cleared away: table.dat,
// roster.dat, extra.dat, the heat result files, the run files of unfinished
// heats, then the lap files.
QStringList StateFileNames();

// The data folder of a race, built once from the configuration's prefix. The
// prefix is used verbatim: a file's path is the prefix followed directly by
// the file's name, so a prefix without a final separator glues its last part
// onto every name, and an empty one means the working folder.
class DataFolder
{
public:
    DataFolder() = default;
    explicit DataFolder(QString prefix) : m_prefix(std::move(prefix)) {}

    QString prefix() const { return m_prefix; }
    // The folder the files lie in, absolute.
    QString folder() const;
    // What every file name in that folder starts with: the prefix's last part
    // after the folder's separator, empty for a prefix ending in one.
    QString nameStart() const;

    // A file of the folder: the prefix followed by name.
    QString file(const QString &name) const { return m_prefix + name; }

    QString drivers() const { return file(files::Drivers()); }
    QString roster() const { return file(files::Roster()); }
    QString table() const { return file(files::Table()); }
    QString extra() const { return file(files::Extra()); }
    QString lineup(int riderCount) const { return file(files::Lineup(riderCount)); }
    QString heat(int heat) const { return file(files::Heat(heat)); }
    QString run(int heat) const { return file(files::Run(heat)); }
    QString laps(int heat) const { return file(files::Laps(heat)); }
    // The backup the reset makes of the state file name.
    QString backup(const QString &name) const { return file(files::Backup(name)); }
    // The folder of the day's results.
    QString results() const { return file(files::ResultsFolder()); }

    bool operator==(const DataFolder &) const = default;

private:
    QString m_prefix;
};

} // namespace race
