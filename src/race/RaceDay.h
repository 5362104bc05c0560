#pragma once
// The race day: the configuration, the start list, the score table, the
// ranking and whether the standings are final, together with every operation
// that changes them and keeps the data folder in step. Screens are handed the
// race day (or what they show of it) and report what the operator did; they
// never reach the data files or the state any other way.

#include "race/DataFiles.h"
#include "race/FolderLock.h"
#include "race/RaceFiles.h"
#include "race/Ranking.h"
#include "race/Scoring.h"
#include "race/heat/HeatRun.h"
#include "race/heat/RunFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace race {

class RandomSource;
class RunFileKeeper;
struct HeatResultRead;
namespace draw {
struct DriverList;
}

// What the decision after heats 1 to 6 came to.
struct FinalDecision {
    bool runoff = false;        // two or more leaders: the run-off (heat 7) is due
    bool wroteLineup = false;   // its line-up (extra.dat) was drawn and stored now
    bool ok = true;             // false when the line-up could not be stored
    QString error;
};

// A heat whose run file start-up found: one that can be recovered, or one
// whose run file cannot be read.
struct UnfinishedHeat {
    int heat = 0;
    bool damaged = false;
    RunRecord record;   // when not damaged
    QString error;      // when damaged: Czech, names the file
};

// A change stored in the data folder, told to those who show the race
// elsewhere (the result files, the board, the announcer).
enum class RaceChange {
    Drawn,        // a start list was stored
    HeatStored,   // a heat's result was stored (the heat is given)
    Decided,      // the standings became final, or the run-off line-up was drawn
    Closed,       // the race was closed instead of riding the run-off
    Reset,        // the data folder was cleared for a new race
};

class RaceDay : public QObject
{
    Q_OBJECT
public:
    explicit RaceDay(QObject *parent = nullptr);

    // Reads the configuration and, when a start list exists, roster.dat and
    // table.dat, then ranks the riders. Takes the data folder for this
    // program (a second copy on the same folder is refused; a lock from
    // another computer is taken over when the lock question, if set, is
    // answered OK) and first completes a group write that a kill
    // interrupted. False with a Czech message naming the file; the race day
    // is then empty.
    bool load(const QString &configPath, QString *error);
    // Reads the race as load does, but only reads: no lock is taken, no
    // plan completed, nothing removed, so it works beside a running program
    // and on a read-only folder. A group write under way (its plan present)
    // is refused with "Zápis právě probíhá, zkuste to znovu."; the race day
    // read this way is not to be changed.
    bool loadToRead(const QString &configPath, QString *error);
    // Asked before a lock from another computer is taken over at load.
    void setLockQuestion(FolderLock::Question ask) { m_lockQuestion = std::move(ask); }
    // Asked at load, before the data folder is touched, when the
    // configuration's data folder lies outside the configuration's own
    // folder (a race folder copied with its absolute data folder would
    // otherwise open, lock and change the original's files). Storno ends
    // the load with an empty error: the operator has said no, nothing is
    // wrong to tell.
    void setFolderQuestion(FolderLock::Question ask) { m_folderQuestion = std::move(ask); }
    // What loading found odd without refusing the race: a plan of a group
    // write that was set aside, names in table.dat that differ from the
    // start list. Czech, one line each; the main screen shows them once at
    // start-up.
    QStringList loadWarnings() const { return m_warnings; }

    QString configPath() const { return m_configPath; }
    // The season file named at start for this day; empty when none was
    // named and the season, if any, is the one found beside the day.
    void setSeasonFile(const QString &path) { m_seasonFile = path; }
    QString seasonFile() const { return m_seasonFile; }
    int lapCount() const { return m_config.lapCount; }
    int drawRounds() const { return m_config.drawRounds; }
    // The data folder, as the configuration names it.
    const DataFolder &folder() const { return m_folder; }

    // The registered drivers the draw takes (drivers.dat).
    draw::DriverList registeredDrivers() const;

    // True once a start list has been drawn (roster.dat exists).
    bool hasStartList() const;
    int riderCount() const { return int(m_names.size()); }
    // The rider with this start number; empty outside 1..riderCount().
    QString riderName(int startNumber) const;
    QStringList riderNames() const { return m_names; }   // start-number order
    ScoreRow score(int startNumber) const;
    // The rider's place in the ridden run-off; 0 when he did not ride it.
    int runoffPlace(int startNumber) const { return m_runoffPlaces.value(startNumber - 1); }

    // The ranking as last computed: the start number at standings position
    // 1..riderCount(), 0 outside.
    int rankedRider(int position) const;
    QList<int> rankOrder() const { return m_ranking.order; }   // position 1 first
    // The rider ranked first; empty without riders.
    QString championName() const;

    // The standings are final: the race is decided or closed.
    bool isFinished() const { return m_finished; }
    // Final, or made final by the decision now due: heats 1 to 6 ridden with
    // one leader. Read-only, for a day loaded to be looked at.
    bool standingsFinal() const { return m_finished || (decisionDue() && m_ranking.leaders == 1); }

    bool heatRidden(int heat) const;   // the heat's result file exists
    // The stored result of a ridden heat. warning receives what the operator
    // is to be told about the file (see HeatResultWarning), empty when all is
    // well or the file cannot be read.
    HeatResultRead heatResult(int heat, QString *warning) const;
    HeatStatus heatStatus() const;

    // After start-up and after every heat: ranks the riders again and reads
    // the heat status from the result files; a ridden run-off makes the
    // standings final.
    HeatStatus refresh();
    // True when heats 1 to 6 are ridden and the standings are not yet final:
    // the race is then to be decided.
    bool decisionDue() const;
    // The decision after heats 1 to 6: one leader makes the standings final;
    // two or more make the run-off due, its line-up drawn once (extra.dat,
    // never drawn again while it exists).
    FinalDecision decide(RandomSource &random);

    // The drawn start list (start number 1 first) stored with an empty score
    // table: table.dat and roster.dat, both or neither. On failure nothing in
    // memory changes and error holds a Czech message.
    bool confirmDraw(const QStringList &drawnNames, QString *error);

    // The riders entered before the draw, stored as drivers.dat, one name a
    // line. Refused once a start list exists: the entries then change only
    // after a reset. error holds a Czech message naming the file.
    bool storeEntries(const QStringList &names, QString *error);

    // What heat `heat` is run from: laps and line-up with the riders' names.
    // Fails with a Czech message naming the file, the line and the problem.
    bool heatSetup(int heat, HeatSetup *setup, QString *error) const;
    // The heat as its run file recorded it, rebuilt on setup (see RecoverRun).
    bool recoverRun(const HeatSetup &setup, const RunRecord &record, HeatRun *run, QString *error) const;
    // What keeps heat `heat`'s run file while the heat is on its screen.
    RunFileKeeper runFileKeeper(int heat, bool recovered) const;

    // Stores a complete heat: its result file and table.dat with the heat's
    // points and places, both or neither; the scores in memory change only
    // when both are stored.
    bool confirmHeat(const HeatRun &run, QString *error);

    // Closes the race instead of riding the run-off: heat 7 is stored as
    // called off and the standings become final. Stored before anything is
    // shown, so the closing cannot be lost.
    bool closeRace(QString *error);

    // Clears the data folder for a new race: every state file is backed up
    // first (name.bak), and only when every copy succeeded are they deleted.
    // False with the Czech message to show when a copy or a deletion failed.
    bool reset(QString *error);

    // Heats left unfinished by a crash, found by their run files. A run file
    // beside its heat's result file (stored, but the program ended before the
    // run file was removed) is put aside without asking.
    QList<UnfinishedHeat> unfinishedHeats();
    // Puts a heat's run file aside (the operator declined recovering it).
    bool setAsideRunFile(int heat, QString *error);

signals:
    // An operation has stored its change and the race day is in step with
    // the files again; heat is the heat stored, 0 otherwise. Connections
    // stay through a load.
    void changed(race::RaceChange change, int heat);
    // The race day was read (load, loadToRead); nothing was stored.
    void loaded();

private:
    bool loadFrom(const QString &configPath, bool toWrite, QString *error);
    void rank();
    void clear();

    QString m_configPath;
    QString m_seasonFile;
    Config m_config;
    DataFolder m_folder;
    FolderLock m_lock;
    FolderLock::Question m_lockQuestion;
    FolderLock::Question m_folderQuestion;
    QStringList m_warnings;
    QStringList m_names;        // start number i at index i - 1
    QList<ScoreRow> m_scores;   // likewise
    QList<int> m_runoffPlaces;  // likewise
    Ranking m_ranking;
    bool m_finished = false;
};

} // namespace race
