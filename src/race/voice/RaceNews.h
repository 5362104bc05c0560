#pragma once
// What the announcer says, from what happens in the race: a heat followed by
// its state as its screen shows it, action by action (so a press taken back
// or a heat rebuilt after a crash is told as the heat then stands), and the
// race day's stored changes (a confirmed heat, the decision, the closing).
// Laps are not told, only the start, the leader's last lap, finishes (with
// the place) and retirements.
//
// A heat first seen already running (rebuilt after a crash, or the voice
// turned on in the middle) is taken as it stands: nothing of it is told
// again. A finish or retirement taken back is withdrawn; if it was not yet
// said, unsay() lets it be told again should it happen again.

#include "race/RaceDay.h"
#include "race/heat/HeatRun.h"

#include <QList>
#include <QSet>
#include <QString>

namespace race {

struct Announcement {
    enum class Kind {
        HeatStart,
        LastLap,
        Finish,
        Retirement,
        HeatWinners,   // the confirmed heat's first three
        Standings,     // who leads
        Champion,
        Notice,        // the operator's switch
    };
    Kind kind = Kind::Notice;
    QString text;
    QString key;   // what it tells, for withdrawing it: "finish:7:1", "dnf:4"

    // Said during a heat, and cut when the heat screen is left.
    bool aboutHeat() const { return kind <= Kind::Retirement; }
    bool operator==(const Announcement &) const = default;
};

struct News {
    QStringList withdrawn;          // keys of announcements taken back
    QList<Announcement> said;       // new announcements, in order
    bool heatLeft = false;          // the heat screen was left without confirming
};

class RaceNews
{
public:
    // The heat on its screen as it now stands.
    News heatShown(const HeatRun &run);
    // The heat's result was stored: leaving its screen now cuts nothing of
    // what is still to be said of it.
    void heatStored(int heat);
    // Another screen than the heat's own is up: the heat is no longer
    // followed, and what is still to be said of it is void unless it was
    // stored.
    News heatLeft();
    // A stored change of the race day, told after it is stored.
    News raceChanged(const RaceDay &day, RaceChange change, int heat) const;
    // An announcement withdrawn before it was said: may be told again.
    void unsay(const QString &key) { m_said.remove(key); }
    // Forgets the heat being followed: the next heat shown is taken as it
    // stands.
    void forget() { *this = RaceNews(); }

private:
    struct Rider {
        int number = 0;
        QString name;
        bool operator==(const Rider &) const = default;
    };
    void tell(News *news, Announcement::Kind kind, const QString &text, const QString &key);

    bool m_inHeat = false;
    int m_heat = 0;
    bool m_stored = false;
    bool m_started = false;
    bool m_lastLapShown = false;
    QList<Rider> m_finishers;   // in finishing order
    QList<Rider> m_retirees;
    QSet<QString> m_said;       // keys told in this heat
};

} // namespace race
