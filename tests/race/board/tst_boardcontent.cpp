// What the spectators' board shows through a heat ridden on the race day: the
// line-up, the running order with a retirement, a press taken back, the
// confirmed result and the standings, each checked against the heat and the
// results model; the board through the whole day (the draw's poster, the
// start list, the standings, the run-off, the champion's moment and the final
// standings); and the board's JSON.

#include "race/RaceDay.h"
#include "race/board/BoardBuilders.h"
#include "race/heat/HeatHistory.h"
#include "race/results/ResultsModel.h"
#include "support/RaceFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

// Registered as a metatype so that QTest::addColumn<RaceResults> and QFETCH in betweenHeats can
// carry whole results models as row data.
Q_DECLARE_METATYPE(race::RaceResults)

namespace {

// The rows as "place|number|name|laps|time|state".
QStringList RowTexts(const BoardContent &content)
{
    // The cells differ by phase: a lineup row has three, a running row five. The state name of a
    // Normal row is empty, so a lineup row reads "1|3|Eva Černá|" with a trailing separator.
    QStringList texts;
    for (const BoardRow &row : content.rows)
        texts << (row.cells + QStringList{RowStateName(row.state)}).join(u'|');
    return texts;
}

// The running board agrees with the heat: one row per rider with his laps,
// finished and retired as the heat has them, finishers and riders still
// riding numbered in order, the clock the heat screen shows.
void CheckAgainstRun(const BoardContent &content, const HeatHistory &heat)
{
    const HeatRun &run = heat.run();
    const HeatView shown = heat.view();
    const HeatState &s = run.state();
    QCOMPARE(content.phase, BoardPhase::Running);
    QCOMPARE(content.title, QStringLiteral("%1. jízda").arg(run.setup().heat));
    QCOMPARE(content.heat, run.setup().heat);
    QCOMPARE(content.rows.size(), qsizetype(s.laneCount));
    // Once the leader has finished while the clock still runs, the board shows the small clock,
    // which keeps counting. Otherwise it shows the big clock, which stops at the leader's time:
    // 01:03:00 against 01:02:00 below.
    QCOMPARE(content.clock, s.leaderFinished && shown.clockRunning ? shown.smallClock : shown.bigClock);
    // BoardClock alone must give the clock the full board carries.
    QCOMPARE(BoardClock(heat), content.clock);
    // Lanes are 1-based. Rows are looked up by start number in cell 1, not by index, because a
    // running board lists riders in running order, not lane order.
    for (int lane = 1; lane <= s.laneCount; ++lane) {
        const QString number = QString::number(s.lane(lane).rider);
        const auto row = std::find_if(content.rows.cbegin(), content.rows.cend(),
                                      [&](const BoardRow &r) { return r.cells.at(1) == number; });
        QVERIFY2(row != content.rows.cend(), qPrintable(number));
        // setup.names is indexed by lane - 1.
        QCOMPARE(row->cells.at(2), run.setup().names.at(lane - 1));
        QCOMPARE(row->cells.at(3), QString::number(s.lane(lane).lapsDone));
        // Both flags are compared as booleans, so a row may be marked only when the run says so,
        // and must be marked whenever it does.
        QCOMPARE(row->state == BoardRow::State::Finished, run.isFinished(lane));
        QCOMPARE(row->state == BoardRow::State::Retired, run.isRetired(lane));
    }
    // Only the first ridersCounted rows get an "N." place. Rows past them, such as the "DNF" row,
    // are left to the exact row texts each test compares.
    for (qsizetype i = 0; i < s.ridersCounted; ++i)
        QCOMPARE(content.rows.at(i).cells.at(0), QStringLiteral("%1.").arg(i + 1));
}

} // namespace

// QtTest runs each private slot as a test, and feeds each xxx_data slot's rows to the slot xxx one
// row at a time.
class TestBoardContent : public QObject
{
    Q_OBJECT
private slots:
    void heatFromLineupToStandings()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("heat-three"));
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        // No heat is confirmed in this fixture yet (after heat 2 is confirmed it is the first
        // sheet), so the standings board still shows the start list.
        QCOMPARE(BoardStandings(BuildRaceResults(day)).phase, BoardPhase::StartList);

        HeatSetup setup;
        QVERIFY2(day.heatSetup(2, &setup, &error), qPrintable(error));
        HeatHistory history{HeatRun(setup)};
        const HeatRun &run = history.run();

        // Before start the board is a lineup: rows in lane order with the lane number, start
        // number and name, and no clock, lap or banner.
        BoardContent board = BoardFromHeat(history);
        QCOMPARE(board.phase, BoardPhase::Lineup);
        QCOMPARE(board.title, u"2. jízda"_qs);
        QCOMPARE(board.columns, (QStringList{u"Dráha"_qs, u"Č."_qs, u"Jezdec"_qs}));
        QCOMPARE(RowTexts(board), (QStringList{u"1|3|Eva Černá|"_qs, u"2|1|Jan Novák|"_qs,
                                               u"3|2|Petr Dvořák|"_qs}));
        QVERIFY(board.clock.isEmpty() && board.lap.isEmpty() && board.banner.isEmpty());

        // Lanes: 1 Eva (3), 2 Jan (1), 3 Petr (2).
        QVERIFY(history.start(36000.0));
        board = BoardFromHeat(history);
        CheckAgainstRun(board, history);
        QCOMPARE(board.lap, u"Kolo 1/2"_qs);
        QCOMPARE(board.clock, u"00:00:00"_qs);
        QCOMPARE(board.banner, QString());

        // Presses are by lane: lane 3 (Petr) at 30000, then lane 2 (Jan) at 30500. Petr completes
        // lap 1 first and leads, Jan follows, and Eva on 0 laps is last. The clock stands at
        // 00:30:50, matching the later press.
        QVERIFY(history.lapPress(3, 30000));
        QVERIFY(history.lapPress(2, 30500));
        board = BoardFromHeat(history);
        CheckAgainstRun(board, history);
        // The leader is on the final lap of two, so the banner appears and the lap reads 2/2.
        QCOMPARE(board.banner, u"POSLEDNÍ KOLO"_qs);
        QCOMPARE(board.lap, u"Kolo 2/2"_qs);
        QCOMPARE(board.clock, u"00:30:50"_qs);
        QCOMPARE(RowTexts(board), (QStringList{u"1.|2|Petr Dvořák|1||"_qs, u"2.|1|Jan Novák|1||"_qs,
                                               u"3.|3|Eva Černá|0||"_qs}));

        // Lane 1 is Eva. Her retirement moves her row to the bottom with "DNF" in place of a
        // number and the "retired" state, while her laps stay at 0. The snapshot is kept to
        // compare against after the undo.
        QVERIFY(history.retire(1, 40000));
        const BoardContent beforeFinish = BoardFromHeat(history);
        CheckAgainstRun(beforeFinish, history);
        QCOMPARE(RowTexts(beforeFinish),
                 (QStringList{u"1.|2|Petr Dvořák|1||"_qs, u"2.|1|Jan Novák|1||"_qs,
                              u"DNF|3|Eva Černá|0||retired"_qs}));

        // Jan finishes first, then the press is taken back: the board is as
        // before it; Petr finishes first instead.
        QVERIFY(history.lapPress(2, 61000));
        board = BoardFromHeat(history);
        CheckAgainstRun(board, history);
        QCOMPARE(board.lap, u"FINISH"_qs);
        QCOMPARE(board.banner, QString());
        QCOMPARE(RowTexts(board).first(), u"1.|1|Jan Novák|2|1:01,00|finished"_qs);
        // Undo drops Jan's finishing press, so the table must match the snapshot taken before it,
        // and the run must still agree with the board.
        QVERIFY(history.undo());
        QVERIFY(BoardFromHeat(history).sameTable(beforeFinish));
        CheckAgainstRun(BoardFromHeat(history), history);

        // Petr in lane 3 now finishes first at 62000. The tick at 63000 moves the running clock on
        // while Jan is still riding.
        QVERIFY(history.lapPress(3, 62000));
        history.clockTick(63000);
        board = BoardFromHeat(history);
        CheckAgainstRun(board, history);
        QCOMPARE(board.clock, u"01:03:00"_qs);   // the small clock runs on after the leader's finish
        // Jan's finish completes the run, although Eva never finished: a retired rider no longer
        // holds the heat open.
        QVERIFY(history.lapPress(2, 64500));
        QVERIFY(run.isComplete());
        board = BoardFromHeat(history);
        CheckAgainstRun(board, history);
        QCOMPARE(board.clock, u"01:02:00"_qs);   // the leader's time, as the big clock stopped
        QCOMPARE(RowTexts(board),
                 (QStringList{u"1.|2|Petr Dvořák|2|1:02,00|finished"_qs,
                              u"2.|1|Jan Novák|2|1:04,50|finished"_qs, u"DNF|3|Eva Černá|0||retired"_qs}));

        // A heat rebuilt from its actions (a crash) shows the same board.
        QVERIFY(BoardFromHeat(HeatRun::Replayed(setup, run.actions())).sameShown(board));

        // Confirming stores the heat. The day is refreshed before the results model is built, so
        // that the model includes heat 2.
        QVERIFY2(day.confirmHeat(run, &error), qPrintable(error));
        day.refresh();
        const RaceResults results = BuildRaceResults(day);
        // The board for heat 2 is built from that heat's sheet in the results model.
        board = BoardHeatResult(results, 2);
        QCOMPARE(board.phase, BoardPhase::HeatResult);
        QCOMPARE(board.heat, 2);
        QCOMPARE(board.columns, (QStringList{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Čas"_qs, u"Body"_qs}));
        // Heat 2 is the only confirmed heat, so it is the first sheet.
        const HeatSheet &sheet = results.heats.first();
        QCOMPARE(board.title, sheet.title);
        QCOMPARE(board.rows.size(), sheet.rows.size());
        for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
            const HeatSheetRow &row = sheet.rows.at(i);
            // Eva retired in her first lap: the short form of it.
            const QString time = row.finisher ? row.time : u"DNF, 1. kolo"_qs;
            QCOMPARE(board.rows.at(i).cells,
                     (QStringList{row.placeText, QString::number(row.startNumber), row.name, time,
                                  row.pointsText}));
            QCOMPARE(board.rows.at(i).state,
                     row.finisher ? BoardRow::State::Finished : BoardRow::State::Retired);
        }
        // Petr's win carries the winner's points text, 10.
        QCOMPARE(RowTexts(board).first(), u"1.|2|Petr Dvořák|1:02,00|10|finished"_qs);

        // No champion is set yet, so the standings board keeps the Standings phase and an empty
        // champion.
        board = BoardStandings(results);
        QCOMPARE(board.phase, BoardPhase::Standings);
        QCOMPARE(board.champion, QString());
        QCOMPARE(board.rows.size(), results.standings.size());
        for (qsizetype i = 0; i < results.standings.size(); ++i) {
            const StandingsEntry &entry = results.standings.at(i);
            QCOMPARE(board.rows.at(i).cells, (QStringList{entry.position, QString::number(entry.startNumber),
                                                          entry.name, entry.pointsText}));
        }
        // After his win, Petr heads the standings.
        QCOMPARE(board.rows.first().cells.at(2), u"Petr Dvořák"_qs);
        // A heat not ridden has no result: the standings instead.
        QVERIFY(BoardHeatResult(results, 5).sameShown(board));
    }

    void championAfterTheFinal()
    {
        RaceResults results;
        results.startList = {{1, u"Jan Novák"_qs}, {2, u"Eva Černá"_qs}};
        // Eva leads on 30 points. Each standings row shows place, number, name and points text.
        results.standings = {{u"1."_qs, 2, u"Eva Černá"_qs, 30, u"30"_qs, {}, {}},
                             {u"2."_qs, 1, u"Jan Novák"_qs, 20, u"20"_qs, {}, {}}};
        HeatSheet heat1;
        heat1.heat = 1;
        // One heat is given, because with no heats the standings board shows the start list
        // instead.
        results.heats = {heat1};
        QCOMPARE(BoardStandings(results).phase, BoardPhase::Standings);
        // Setting a champion switches the same standings to the Champion phase without changing
        // the rows.
        results.champion = u"Eva Černá"_qs;
        const BoardContent board = BoardStandings(results);
        QCOMPARE(board.phase, BoardPhase::Champion);
        QCOMPARE(board.champion, u"Eva Černá"_qs);
        QCOMPARE(RowTexts(board), (QStringList{u"1.|2|Eva Černá|30|"_qs, u"2.|1|Jan Novák|20|"_qs}));
        // BoardStandings on empty results gives Empty, whereas BoardBetweenHeats on empty results
        // gives the Draw poster (see betweenHeats).
        QCOMPARE(BoardStandings(RaceResults{}).phase, BoardPhase::Empty);
    }

    // The board between heats through the day, from the results model.
    void betweenHeats_data()
    {
        QTest::addColumn<RaceResults>("results");
        // The phase is carried as an int, so that the column needs no metatype for BoardPhase.
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");

        const QList<StartListEntry> startList{{1, u"Jan Novák"_qs}, {2, u"Eva Černá"_qs}, {3, u"Petr Kos"_qs}};
        // Eva and Jan always tie, sharing "1-2.", and Petr stays third on 5. The lambda only
        // varies the tied points.
        const auto standings = [](int janPoints, int evaPoints) {
            return QList<StandingsEntry>{
                {u"1-2."_qs, 2, u"Eva Černá"_qs, evaPoints, QString::number(evaPoints), {}, {}},
                {u"1-2."_qs, 1, u"Jan Novák"_qs, janPoints, QString::number(janPoints), {}, {}},
                {u"3."_qs, 3, u"Petr Kos"_qs, 5, u"5"_qs, {}, {}}};
        };
        HeatSheet heat1;
        heat1.heat = 1;
        heat1.title = u"Výsledky 1. jízdy"_qs;
        // Heat 7 is the run-off (see runoffNamed). Eva wins it ahead of Jan.
        HeatSheet runoff;
        runoff.heat = 7;
        runoff.title = u"Výsledky 7. jízdy"_qs;
        runoff.rows = {{1, u"1."_qs, 2, u"Eva Černá"_qs, true, 6000, u"1:00,00"_qs},
                       {2, u"2."_qs, 1, u"Jan Novák"_qs, true, 6100, u"1:01,00"_qs}};
        // A called-off run-off has no rows.
        HeatSheet calledOff;
        calledOff.heat = 7;
        calledOff.calledOff = true;

        RaceResults drawn;
        drawn.startList = startList;
        drawn.standings = standings(0, 0);
        // Empty results are the state before the draw: the poster phase with the event's name and
        // no table.
        QTest::newRow("before the draw") << RaceResults{} << int(BoardPhase::Draw) << u"Grand Prix ZEVA"_qs
                                         << QStringList{} << QStringList{};
        // Once drawn, the board lists numbers and names only. It does not show a standings table
        // of zero points.
        QTest::newRow("after the draw: the start list, not the zeros")
            << drawn << int(BoardPhase::StartList) << u"Startovní listina"_qs
            << QStringList{u"Č."_qs, u"Jezdec"_qs}
            << QStringList{u"1|Jan Novák|"_qs, u"2|Eva Černá|"_qs, u"3|Petr Kos|"_qs};

        RaceResults running = drawn;
        running.heats = {heat1};
        running.standings = standings(10, 10);
        QTest::newRow("between heats: the standings")
            << running << int(BoardPhase::Standings) << u"Průběžné pořadí"_qs
            << QStringList{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Body"_qs}
            << QStringList{u"1-2.|2|Eva Černá|10|"_qs, u"1-2.|1|Jan Novák|10|"_qs, u"3.|3|Petr Kos|5|"_qs};

        // After the run-off, the tied riders get distinct places, and a "Rozjížďka" column shows
        // each rider's run-off place. The column is empty for Petr, who did not ride it.
        RaceResults afterRunoff = running;
        afterRunoff.heats.append(runoff);
        afterRunoff.standings = standings(30, 30);
        afterRunoff.standings[0].position = u"1."_qs;
        afterRunoff.standings[1].position = u"2."_qs;
        afterRunoff.champion = u"Eva Černá"_qs;
        QTest::newRow("final standings after the run-off: its places")
            << afterRunoff << int(BoardPhase::Champion) << u"Konečné pořadí"_qs
            << QStringList{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Body"_qs, u"Rozjížďka"_qs}
            << QStringList{u"1.|2|Eva Černá|30|1.|"_qs, u"2.|1|Jan Novák|30|2.|"_qs, u"3.|3|Petr Kos|5||"_qs};

        // With the run-off called off, the champion is still named, but the tie stays "1-2." and
        // no run-off column is added.
        RaceResults closed = running;
        closed.heats.append(calledOff);
        closed.standings = standings(30, 30);
        closed.champion = u"Eva Černá"_qs;
        QTest::newRow("race closed instead of the run-off")
            << closed << int(BoardPhase::Champion) << u"Konečné pořadí"_qs
            << QStringList{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Body"_qs}
            << QStringList{u"1-2.|2|Eva Černá|30|"_qs, u"1-2.|1|Jan Novák|30|"_qs, u"3.|3|Petr Kos|5|"_qs};
    }
    void betweenHeats()
    {
        QFETCH(RaceResults, results);
        QFETCH(int, phase);
        QFETCH(QString, title);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        // A fixed date, so that the Draw poster's date text is known: "13. 12. 2026".
        const BoardContent board = BoardBetweenHeats(results, QDate(2026, 12, 13));
        QCOMPARE(int(board.phase), phase);
        QCOMPARE(board.title, title);
        QCOMPARE(board.columns, columns);
        QCOMPARE(RowTexts(board), rows);
        QCOMPARE(board.champion, results.champion);
        QCOMPARE(board.heat, 0);
        // Only the Draw phase carries a date and a notice. In every other phase the between-heats
        // board equals the standings board.
        if (board.phase == BoardPhase::Draw) {
            QCOMPARE(board.date, u"13. 12. 2026"_qs);
            QCOMPARE(board.notice, u"Losování startovních čísel"_qs);
        } else {
            QVERIFY(board.date.isEmpty() && board.notice.isEmpty());
            QVERIFY(board.sameShown(BoardStandings(results)));
        }
    }

    // A heat's result: a retirement short in the time column, the run-off
    // named and without points.
    void heatResult_data()
    {
        QTest::addColumn<int>("heat");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("rows");
        const QStringList withPoints{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Čas"_qs, u"Body"_qs};
        // The same sheet is given twice. As heat 3 it keeps its sheet title and Body column. As
        // heat 7 (the run-off) it takes the run-off's name as its title and drops the points
        // column. The retired time "Odstoupil v 3. kole" shows as "DNF, 3. kolo", and the row
        // without a lap shows plain "DNF".
        QTest::newRow("regular heat") << 3 << u"Výsledky 3. jízdy"_qs << withPoints
                                      << QStringList{u"1.|2|Eva Černá|1:00,00|10|finished"_qs,
                                                     u"DNF|1|Jan Novák|DNF, 3. kolo|0|retired"_qs,
                                                     u"DNF|3|Petr Kos|DNF|0|retired"_qs};
        QTest::newRow("run-off") << 7 << u"Rozjížďka o vítěze"_qs
                                 << QStringList{u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs, u"Čas"_qs}
                                 << QStringList{u"1.|2|Eva Černá|1:00,00|finished"_qs,
                                                u"DNF|1|Jan Novák|DNF, 3. kolo|retired"_qs,
                                                u"DNF|3|Petr Kos|DNF|retired"_qs};
    }
    void heatResult()
    {
        QFETCH(int, heat);
        QFETCH(QString, title);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        HeatSheet sheet;
        sheet.heat = heat;
        // The sheet's own title is "Výsledky N. jízdy". The regular heat shows it, and the run-off
        // replaces it.
        sheet.title = QStringLiteral("Výsledky %1. jízdy").arg(heat);
        HeatSheetRow finisher{1, u"1."_qs, 2, u"Eva Černá"_qs, true, 6000, u"1:00,00"_qs};
        finisher.pointsText = u"10"_qs;
        HeatSheetRow retired{2, u"DNF"_qs, 1, u"Jan Novák"_qs, false, 0, u"Odstoupil v 3. kole"_qs};
        // The lap in "DNF, 3. kolo" comes from retiredLap, not from the time text.
        retired.retiredLap = 3;
        retired.pointsText = u"0"_qs;
        // A record cut short after the name: no lap to tell.
        HeatSheetRow unknown{3, u"DNF"_qs, 3, u"Petr Kos"_qs, false, 0, QString()};
        unknown.pointsText = u"0"_qs;
        sheet.rows = {finisher, retired, unknown};
        RaceResults results;
        results.startList = {{1, u"Jan Novák"_qs}, {2, u"Eva Černá"_qs}, {3, u"Petr Kos"_qs}};
        results.heats = {sheet};
        const BoardContent board = BoardHeatResult(results, heat);
        QCOMPARE(board.phase, BoardPhase::HeatResult);
        QCOMPARE(board.heat, heat);
        QCOMPARE(board.title, title);
        QCOMPARE(board.columns, columns);
        QCOMPARE(RowTexts(board), rows);
    }

    void runoffNamed()
    {
        QCOMPARE(BoardHeatName(3), u"3. jízda"_qs);
        QCOMPARE(BoardHeatName(7), u"Rozjížďka o vítěze"_qs);
        HeatSetup setup;
        setup.heat = 7;
        setup.lapCount = 3;
        setup.riders = {2, 1};
        setup.names = {u"Eva Černá"_qs, u"Jan Novák"_qs};
        HeatHistory history{HeatRun(setup)};
        // Both the lineup board and the running board name heat 7 as the run-off, and keep 7 as
        // the heat number.
        BoardContent board = BoardFromHeat(history.run());
        QCOMPARE(board.phase, BoardPhase::Lineup);
        QCOMPARE(board.title, u"Rozjížďka o vítěze"_qs);
        QCOMPARE(board.heat, 7);
        QVERIFY(history.start(36000.0));
        board = BoardFromHeat(history.run());
        QCOMPARE(board.phase, BoardPhase::Running);
        QCOMPARE(board.title, u"Rozjížďka o vítěze"_qs);
        QCOMPARE(board.heat, 7);
    }

    // A woman is named as a woman, by the rule the announcer follows.
    void championsMoment_data()
    {
        QTest::addColumn<QString>("champion");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("word");
        QTest::newRow("a man") << u"Jan Novák"_qs << u"Vítěz Grand Prix ZEVA"_qs << u"Vítěz"_qs;
        QTest::newRow("a woman") << u"Eva Černá"_qs << u"Vítězka Grand Prix ZEVA"_qs << u"Vítězka"_qs;
    }
    void championsMoment()
    {
        QFETCH(QString, champion);
        QFETCH(QString, title);
        QFETCH(QString, word);
        // Which word a champion gets is decided inside BoardWinner. These rows pin one man's and
        // one woman's name.
        const BoardContent board = BoardWinner(champion);
        QCOMPARE(board.phase, BoardPhase::Winner);
        QCOMPARE(board.title, title);
        QCOMPARE(board.champion, champion);
        QCOMPARE(board.championWord, word);
        // The winner's moment carries no table. A different champion makes a different board.
        QVERIFY(board.columns.isEmpty() && board.rows.isEmpty());
        QVERIFY(!board.sameShown(BoardWinner(u"Petr Kos"_qs)));
    }

    void jsonRoundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("phase");
        QTest::newRow("czech") << u"Petr Dvořák"_qs << int(BoardPhase::Running);
        // HTML-like markup, quotes and backslashes in a name must come back unchanged after JSON
        // escaping.
        QTest::newRow("markup and quotes") << u"<b>Ivan</b> \"Ivo\" \\ &amp;"_qs << int(BoardPhase::Champion);
        QTest::newRow("empty") << QString() << int(BoardPhase::Empty);
        QTest::newRow("draw") << QString() << int(BoardPhase::Draw);
        QTest::newRow("start list") << u"Jan Novák"_qs << int(BoardPhase::StartList);
        QTest::newRow("winner") << u"Eva Černá"_qs << int(BoardPhase::Winner);
    }
    void jsonRoundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, phase);
        BoardContent content;
        // seq is checked on its own after reading. sameShown covers the shown fields.
        content.seq = 17;
        content.phase = BoardPhase(phase);
        content.heat = 3;
        content.title = u"3. jízda"_qs;
        content.date = u"13. 12. 2026"_qs;
        content.notice = u"Losování startovních čísel"_qs;
        content.clock = u"00:31:25"_qs;
        content.lap = u"Kolo 3/5"_qs;
        content.banner = u"POSLEDNÍ KOLO"_qs;
        content.champion = name;
        content.championWord = u"Vítězka"_qs;
        content.columns = {u"Poř."_qs, u"Č."_qs, u"Jezdec"_qs};
        content.rows = {{{u"1."_qs, u"7"_qs, name}, BoardRow::State::Finished},
                        {{u"DNF"_qs, u"2"_qs, u"Eva"_qs}, BoardRow::State::Retired},
                        {{u"2."_qs, u"3"_qs, u"Jan"_qs}, BoardRow::State::Normal}};
        const QByteArray json = content.toJson();
        // The JSON is written in a compact form, on one line.
        QVERIFY(!json.contains('\n'));
        BoardContent read;
        QVERIFY(BoardContent::fromJson(json, &read));
        QCOMPARE(read.seq, 17);
        QVERIFY(read.sameShown(content));

        const QJsonObject object = QJsonDocument::fromJson(json).object();
        // QJsonObject keeps its keys sorted, so this list is in alphabetical order. Every field is
        // written even when empty, for example champion in the "empty" row.
        QCOMPARE(object.keys(), (QStringList{u"banner"_qs, u"champion"_qs, u"championWord"_qs, u"clock"_qs, u"columns"_qs, u"date"_qs,
                                             u"heat"_qs, u"lap"_qs, u"notice"_qs, u"phase"_qs, u"rows"_qs,
                                             u"seq"_qs, u"title"_qs}));
        // seq is written as a JSON number, and phase as its name, not as its enum value.
        QVERIFY(object.value(u"seq"_qs).isDouble());
        QCOMPARE(object.value(u"phase"_qs).toString(), PhaseName(content.phase));
        // The exact shape of one row: its cells as an array of strings, and its state by name.
        // Serialising both compactly compares them as text.
        QCOMPARE(QJsonDocument(object.value(u"rows"_qs).toArray().first().toObject()).toJson(QJsonDocument::Compact),
                 QJsonDocument(QJsonObject{{u"cells"_qs, QJsonArray{u"1."_qs, u"7"_qs, name}},
                                           {u"state"_qs, u"finished"_qs}})
                     .toJson(QJsonDocument::Compact));
    }

    void jsonPhaseNames()
    {
        // Names are listed in BoardPhase's value order, so a change in the enum's order shows up
        // here.
        const QStringList names{u"empty"_qs,    u"lineup"_qs, u"running"_qs,   u"heatResult"_qs, u"standings"_qs,
                                u"champion"_qs, u"draw"_qs,   u"startList"_qs, u"winner"_qs};
        for (int phase = 0; phase < names.size(); ++phase)
            QCOMPARE(PhaseName(BoardPhase(phase)), names.at(phase));
        BoardContent read;
        // An unknown phase name and a document that is not an object are both refused.
        QVERIFY(!BoardContent::fromJson("{\"seq\":1,\"phase\":\"other\"}", &read));
        QVERIFY(!BoardContent::fromJson("[1]", &read));
    }
};

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestBoardContent)
#include "tst_boardcontent.moc"
