/*
 * Compares each showing of the followed heat with the last one kept (start, last lap, finishers in
 * order, retirees) and tells only the difference, withdrawing by key what was taken back. m_said
 * holds the keys told in the followed heat, so nothing keyed is told twice until unsay() or
 * forget() clears it. heatShown runs on each update of the heat screen, heatStored when its result
 * is stored and heatLeft when another screen comes up; raceChanged reads only the race day.
 */
#include "race/voice/RaceNews.h"

#include "race/RaceShape.h"
#include "race/RaceDay.h"
#include "race/results/ResultsModel.h"
#include "race/voice/Announcements.h"

namespace race {

namespace {

const QString kLastLapKey = QStringLiteral("lastlap");

// The place is part of the key, so the same rider at another place is a new announcement.
QString FinishKey(int number, int place)
{
    return QStringLiteral("finish:%1:%2").arg(number).arg(place);
}

QString RetirementKey(int number)
{
    return QStringLiteral("dnf:%1").arg(number);
}

} // namespace

void RaceNews::tell(News *news, Announcement::Kind kind, const QString &text, const QString &key)
{
    if (!key.isEmpty()) {
        if (m_said.contains(key))
            return;
        m_said.insert(key);
    }
    news->said.append({kind, text, key});
}

void RaceNews::heatStored(int heat)
{
    if (m_inHeat && heat == m_heat)
        m_stored = true;
}

News RaceNews::heatLeft()
{
    News news;
    // Read before forget() clears the flags.
    news.heatLeft = m_inHeat && !m_stored;
    forget();
    return news;
}

News RaceNews::heatShown(const HeatRun &run)
{
    News news;
    const HeatState &state = run.state();
    const bool running = run.isStarted();
    // Finishers from the first place down, retirements in the slots they
    // fill from the last place up: the latest first.
    QList<Rider> finishers, retirees;
    for (int place = 1; place <= state.finished; ++place)
        finishers.append({state.place(place).rider, state.place(place).name});
    for (int slot = state.ridersCounted + 1; slot <= state.laneCount; ++slot)
        retirees.append({state.place(slot).rider, state.place(slot).name});
    // The leader is on the setup's final lap, the heat runs and the leader has not finished.
    const bool lastLap = running && !state.leaderFinished && state.leaderLap == run.setup().lapCount;
    const int heat = run.setup().heat;

    if (!m_inHeat || heat != m_heat) {
        // A heat not followed so far: before START nothing has happened yet;
        // one already running is taken as it stands.
        news.heatLeft = m_inHeat && !m_stored;
        forget();
        m_inHeat = true;
        m_heat = heat;
        m_started = running;
        m_lastLapShown = lastLap;
        // All that already stands is marked told, so later showings announce only what changes
        // after this.
        if (lastLap)
            m_said.insert(kLastLapKey);
        for (qsizetype i = 0; i < finishers.size(); ++i)
            m_said.insert(FinishKey(finishers.at(i).number, int(i + 1)));
        for (const Rider &rider : retirees)
            m_said.insert(RetirementKey(rider.number));
        m_finishers = finishers;
        m_retirees = retirees;
        return news;
    }

    if (running && !m_started) {
        m_started = true;
        tell(&news, Announcement::Kind::HeatStart, SayHeatStart(heat), QString());
    }

    // Finishes taken back first, then the new ones, in finishing order.
    qsizetype same = 0;
    // same is the unchanged prefix: [A, B, C] becoming [A, C] gives 1, withdraws B's place 2 and
    // C's place 3, then tells C as place 2.
    while (same < finishers.size() && same < m_finishers.size() && finishers.at(same) == m_finishers.at(same))
        ++same;
    for (qsizetype i = same; i < m_finishers.size(); ++i)
        news.withdrawn.append(FinishKey(m_finishers.at(i).number, int(i + 1)));
    for (const Rider &rider : m_retirees) {
        if (!retirees.contains(rider))
            news.withdrawn.append(RetirementKey(rider.number));
    }
    // The leader's last lap taken back before anyone finished.
    if (!lastLap && m_lastLapShown && finishers.isEmpty())
        news.withdrawn.append(kLastLapKey);

    // A last lap shown again after a withdrawal is told again only once unsay() has removed its
    // key.
    if (lastLap && !m_lastLapShown)
        tell(&news, Announcement::Kind::LastLap, SayLastLap(), kLastLapKey);
    for (qsizetype i = same; i < finishers.size(); ++i) {
        const Rider &rider = finishers.at(i);
        tell(&news, Announcement::Kind::Finish, SayFinish(rider.number, rider.name, int(i + 1)),
             FinishKey(rider.number, int(i + 1)));
    }
    // The latest retirement is listed first.
    for (qsizetype i = retirees.size() - 1; i >= 0; --i) {
        const Rider &rider = retirees.at(i);
        if (!m_retirees.contains(rider))
            tell(&news, Announcement::Kind::Retirement, SayRetirement(rider.number, rider.name),
                 RetirementKey(rider.number));
    }

    // This showing becomes the base of the next comparison.
    m_lastLapShown = lastLap;
    m_finishers = finishers;
    m_retirees = retirees;
    return news;
}

News RaceNews::raceChanged(const RaceDay &day, RaceChange change, int heat) const
{
    News news;
    const auto champion = [&] {
        news.said.append({Announcement::Kind::Champion, SayChampion(day.championName()), QString()});
    };
    // The decision or the closing names the champion only once the day is finished.
    if (change == RaceChange::Decided || change == RaceChange::Closed) {
        if (day.isFinished())
            champion();
        return news;
    }
    if (change != RaceChange::HeatStored)
        return news;

    const RaceResults results = BuildRaceResults(day);
    // Only the stored heat's sheet is used; its finisher rows give the names in sheet order.
    for (const HeatSheet &sheet : results.heats) {
        if (sheet.heat != heat)
            continue;
        QStringList finishers;
        for (const HeatSheetRow &row : sheet.rows) {
            if (row.finisher)
                finishers.append(row.name);
        }
        const QString winners = SayHeatWinners(heat, finishers);
        if (!winners.isEmpty())
            news.said.append({Announcement::Kind::HeatWinners, winners, QString()});
    }
    if (day.isFinished()) {
        champion();
    } else if (heat != kRunoffHeat && day.riderCount() > 0) {
        // Leaders are the riders ranked from position 1 up to the first whose points differ from
        // the top's.
        const int points = day.score(day.rankedRider(1)).points;
        QStringList leaders;
        for (int position = 1; position <= day.riderCount(); ++position) {
            const int rider = day.rankedRider(position);
            if (day.score(rider).points != points)
                break;
            leaders.append(day.riderName(rider));
        }
        news.said.append({Announcement::Kind::Standings, SayLeaders(leaders, points), QString()});
    }
    return news;
}

} // namespace race
