// The season: its file read and refused line by line, and its standings from
// race days made by the program itself, read without touching them.

#include "race/DayAtRest.h"
#include "race/FileWrites.h"
#include "race/RaceDay.h"
#include "race/SamePlace.h"
#include "race/results/StandingsRows.h"
#include "race/board/SeasonBoard.h"
#include "race/TextFile.h"
#include "race/season/SeasonFile.h"
#include "race/season/SeasonStandings.h"
#include "SeasonDays.h"

#include <QTest>

using namespace race::season;

namespace {

// "A:1 B:2" as a decided day's places ("_" in a name stands for a space);
// "-" as a day not decided yet.
DayResult Day(const QString &places)
{
    // A default DayResult is the undecided day with no places; "-" returns it as it is, which is
    // how the "no day counted yet" row gets no standings at all.
    DayResult day;
    // Only the exact text "-" means undecided; any other text, even one with no fields, marks the
    // day decided.
    if (places == QStringLiteral("-"))
        return day;
    day.decided = true;
    // Fields are split on single spaces and empty parts are dropped, so doubled spaces between
    // fields do no harm; a space inside a name must therefore be written as "_", e.g.
    // "JIŘÍ__DVOŘÁK:1" gives a name with two spaces.
    for (const QString &field : places.split(u' ', Qt::SkipEmptyParts))
        day.places.append({field.section(u':', 0, 0).replace(u'_', u' '), field.section(u':', 1).toInt()});
    return day;
}

// The standings of days given as Day() texts, with the points given.
SeasonStandings Standings(const QStringList &days, const QList<int> &points)
{
    // The season is built here in memory and handed straight to ComputeSeasonStandings, so
    // ReadSeasonFile is not used and no file on disk is read or needed.
    SeasonFile file;
    file.path = QStringLiteral("/sezona.txt");
    file.title = QStringLiteral("Sezóna");
    file.points = points;
    QList<DayResult> results;
    for (qsizetype d = 0; d < days.size(); ++d) {
        file.days.append({int(d) + 2, QStringLiteral("/den%1/gp_zeva.dat").arg(d + 1), QStringLiteral("D%1").arg(d + 1)});
        // The results list is kept index for index with file.days, so the d-th text describes the
        // day labelled D(d+1).
        results.append(Day(days.at(d)));
    }
    return ComputeSeasonStandings(file, results);
}

// Each row as "position name points place place …" (places as the table shows them).
QStringList RowTexts(const SeasonStandings &standings)
{
    // Each row is rendered as its position text, its name and its points, then one place text per
    // season day, in the days' order.
    QStringList texts;
    for (const SeasonRow &row : standings.rows) {
        QStringList fields{row.positionText, row.name, QString::number(row.points)};
        for (qsizetype d = 0; d < standings.days.size(); ++d)
            fields << DayPlaceText(standings, row, d);
        // trimmed() drops the trailing blank left when the last day's place text is empty. For the
        // three days' season, the Cheb column is empty because that day is not counted, so "1.
        // Adam 50 1 1" has only two places.
        texts << fields.join(u' ').trimmed();
    }
    return texts;
}

// An (empty) configuration file in folder day of dir: the season file only
// looks for it.
bool MakeConfig(const QTemporaryDir &dir, const QString &day)
{
    // mkpath runs first through &&, so nested folders such as "klub/2026/horice" exist before
    // open() creates the empty file in them; a failure of either step makes the helper return
    // false.
    QFile config(dir.filePath(day + QStringLiteral("/gp_zeva.dat")));
    return QDir(dir.path()).mkpath(day) && config.open(QIODevice::WriteOnly);
}

// The season of seasontest::ThreeDays, as RowTexts gives it.
const QStringList kThreeDaysRows{
    QStringLiteral("1. Adam 50 1 1"), QStringLiteral("2. Bára 36 3 2"), QStringLiteral("3. Cyril 36 2 3"),
    QStringLiteral("4. Eva 16 - 3"),  QStringLiteral("5. Dan 13 4 -"),
};

// A day of riders A, B, C and D with heats 1 to 5 ridden, each won by its
// first lane: A leads on 30 points, the day not decided yet.
bool FiveHeatsRidden(const testsupport::RaceFolder &folder, QString *error)
{
    // All five winners are lane 1 and the run-off winner is 0, so no run-off is drawn. Heat 6 is
    // left for the caller to ride, which keeps the day undecided until then.
    return seasontest::MakeDay(folder, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
                               {1, 1, 1, 1, 1}, 0, error);
}

// The name of the day's leader, as its standings stand.
QString StandingsRowsFirstName(const race::RaceDay &day)
{
    // An empty standings list gives an empty name instead of calling first() on an empty list.
    const QList<race::StandingsRow> rows = race::StandingsRows(day);
    return rows.isEmpty() ? QString() : rows.first().name;
}

} // namespace

// QTest runs each private slot as a test; a slot with a _data twin is run once per newRow, and
// QFETCH and QTEST read that row's columns by name.
class TestSeason : public QObject
{
    Q_OBJECT
private slots:
    void readsTheSeasonFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("points");
        // These are the UTF-8 byte order mark bytes, put in front of the first row so the reader
        // has to skip them before the title.
        const QByteArray bom("\xEF\xBB\xBF");
        // The second day line has no label, so it is expected to be labelled by its ordinal among
        // the days, "2. závod"; with no points line, the points must equal DefaultPoints().
        QTest::newRow("UTF-8 with BOM, default points")
            << bom + "Pohár 2026\r\nden1/gp_zeva.dat;Hořice 12. 4.\r\nden2/gp_zeva.dat\r\n"
            << QStringLiteral("Pohár 2026") << QStringList{QStringLiteral("Hořice 12. 4."), QStringLiteral("2. závod")}
            << DefaultPoints();
        // This row checks that the reader accepts Windows-1250 text, comment and blank lines
        // before the title, a capitalised "Body:" with mixed spaces and a tab, a bare folder as a
        // day, and blanks around the ";" separator.
        QTest::newRow("Windows-1250, comments, points")
            << race::EncodeCp1250(QStringLiteral("# sezóna klubu\n  \nPohár Žabovřesky\n# body podle klubu\n"
                                                 "Body: 10  8\t6\nden2 ; Most\n"))
            << QStringLiteral("Pohár Žabovřesky") << QStringList{QStringLiteral("Most")} << QList<int>{10, 8, 6};
        // "@ABS@" is replaced in the test with the temporary folder, so the second day is given by
        // an absolute path. The label "  Druhý " is expected back trimmed, and the unlabelled
        // first day becomes "1. závod".
        QTest::newRow("a race folder for its configuration, an absolute path")
            << QByteArray("Pohár\nden1\n@ABS@/den2/gp_zeva.dat;  Druhý \n") << QStringLiteral("Pohár")
            << QStringList{QStringLiteral("1. závod"), QStringLiteral("Druhý")} << DefaultPoints();
    }
    void readsTheSeasonFile()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // Both day folders get a configuration file, since every row names den1, den2 or both, and
        // a day whose file is missing is refused.
        for (const QString &day : {QStringLiteral("den1"), QStringLiteral("den2")})
            QVERIFY(MakeConfig(dir, day));
        // The line list is empty, so WriteSeasonFile writes the row's bytes unchanged, including
        // its own encoding and line ends; the placeholder is replaced in those bytes before
        // writing.
        const QString path = seasontest::WriteSeasonFile(dir.path(), {}, content.replace("@ABS@", dir.path().toUtf8()));
        SeasonFile season;
        QString error;
        QVERIFY2(ReadSeasonFile(path, &season, &error), qPrintable(error));
        QTEST(season.title, "title");
        QStringList labels;
        for (const SeasonDayEntry &day : season.days) {
            labels << day.label;
            // Each day is resolved to an existing file, so a bare folder such as "den1" must be
            // taken to mean the configuration file inside it.
            QVERIFY2(QFileInfo(day.configPath).isFile(), qPrintable(day.configPath));
        }
        QTEST(labels, "labels");
        QTEST(season.points, "points");
    }

    void namesEveryFaultWithItsLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // A file holding nothing but a comment and a blank line has no title, and is reported as
        // empty.
        QTest::newRow("empty") << QByteArray("# nic\n\n") << QStringLiteral("je prázdný");
        QTest::newRow("no day") << QByteArray("Pohár\nbody: 3 2 1\n") << QStringLiteral("neuvádí žádný závod");
        QTest::newRow("missing day") << QByteArray("Pohár\nden1\n# další\nden9/gp_zeva.dat;Most\n")
                                     << QStringLiteral("řádek 4: konfigurační soubor závodu");
        // The bad field is named together with the place it would pay, here the 3rd.
        QTest::newRow("not a number") << QByteArray("Pohár\nbody: 25 20 x\nden1\n")
                                      << QStringLiteral("řádek 2: \u201Ex\u201C (3. místo) není počet bodů");
        QTest::newRow("negative") << QByteArray("Pohár\nden1\nbody: 3 -1\n") << QStringLiteral("řádek 3: \u201E-1\u201C");
        // Points must not rise from one place to the next: 3 for 1st and then 5 for 2nd is
        // refused.
        QTest::newRow("rising") << QByteArray("Pohár\nbody: 3 5\nden1\n")
                                << QStringLiteral("řádek 2: 2. místo by dostalo víc bodů (5) než 1. místo (3)");
        QTest::newRow("no points") << QByteArray("Pohár\nbody:\nden1\n") << QStringLiteral("řádek 2: řádek bodů neuvádí");
        // A second points line is refused at its own line (4), naming the line of the first (2).
        QTest::newRow("points twice") << QByteArray("Pohár\nbody: 3\nden1\nbody: 2\n")
                                      << QStringLiteral("řádek 4: body jsou už zadány na řádku 2");
        QTest::newRow("day twice") << QByteArray("Pohár\nden1;A\nden1/gp_zeva.dat;B\n")
                                   << QStringLiteral("řádek 3: závod");
        QTest::newRow("no path") << QByteArray("Pohár\n;Most\n") << QStringLiteral("řádek 2: chybí cesta");
    }
    void namesEveryFaultWithItsLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(MakeConfig(dir, QStringLiteral("den1")));
        const QString path = seasontest::WriteSeasonFile(dir.path(), {}, content);
        SeasonFile season;
        QString error;
        // Every row must fail; the error must also carry the season file's path in native
        // separators.
        QVERIFY(!ReadSeasonFile(path, &season, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
        // Even when day lines before the fault were read, such as den1 in "missing day", a failed
        // read leaves no days in the result.
        QVERIFY(season.days.isEmpty());
    }

    // Hořice decided without a run-off, Most with a run-off (Dan missing, Eva
    // new), Cheb under way.
    void threeDaysGiveTheTable()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // Cheb's program is running: its folder is taken.
        race::RaceDay running;
        QVERIFY2(days.cheb.load(&running, &error), qPrintable(error));
        // Snapshots of all three folders taken before reading are compared with snapshots taken
        // after, so reading the season must not write, delete or change any file, even in the
        // locked folder.
        const QList<QMap<QString, QByteArray>> before{testsupport::Snapshot(days.horice),
                                                      testsupport::Snapshot(days.most),
                                                      testsupport::Snapshot(days.cheb)};

        SeasonStandings standings;
        QVERIFY2(ReadSeasonStandings(days.seasonPath, &standings, &error), qPrintable(error));
        QCOMPARE(standings.title, QStringLiteral("Pohár ZEVA 2026"));
        QStringList headings;
        for (const SeasonDay &day : standings.days)
            headings << DayHeading(day);
        // Cheb has only heat 1 ridden, so its heading is expected to be marked as under way.
        QCOMPARE(headings, (QStringList{QStringLiteral("Hořice 12. 4."), QStringLiteral("Most"),
                                        QStringLiteral("Cheb (probíhá)")}));
        // Bára and Cyril level on 36 points with one second and one third
        // place each: Bára's second place on the latest day counted puts her ahead.
        QCOMPARE(RowTexts(standings), kThreeDaysRows);
        QCOMPARE(standings.dayNotes.size(), 1);
        QVERIFY2(standings.dayNotes.first().contains(QStringLiteral(", řádek 5: závod \u201ECheb\u201C ještě nemá")),
                 qPrintable(standings.dayNotes.first()));
        // The name drawn at Most with a trailing blank raises no warning, and its points are added
        // to the same row as the name without the blank.
        QVERIFY(standings.nameWarnings.isEmpty());

        const QList<QMap<QString, QByteArray>> after{testsupport::Snapshot(days.horice),
                                                     testsupport::Snapshot(days.most),
                                                     testsupport::Snapshot(days.cheb)};
        QCOMPARE(after, before);
        QVERIFY(days.cheb.exists(race::files::Lock()));
    }

    void aDayThatCannotBeReadIsNamed()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // A write-plan file in Most's folder makes that day unreadable, and the whole season read
        // fails.
        days.most.writeLines(race::files::WritePlan(), {QStringLiteral("x")});
        SeasonStandings standings;
        QVERIFY(!ReadSeasonStandings(days.seasonPath, &standings, &error));
        QVERIFY2(error.contains(QStringLiteral("řádek 4: závod \u201EMost\u201C nelze přečíst")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("Zápis právě probíhá")), qPrintable(error));
        // The plan file is still there after the failed read, so reading the season neither
        // completes nor removes it.
        QVERIFY(days.most.exists(race::files::WritePlan()));
    }

    void aDayDecidedAfterHeatSixCounts()
    {
        testsupport::RaceFolder folder(2);
        QString error;
        // After five heats, the day file shows no decision and no places, although A already
        // leads.
        QVERIFY2(FiveHeatsRidden(folder, &error), qPrintable(error));
        DayResult result;
        QVERIFY2(ReadDayResult(folder.configPath(), &result, &error), qPrintable(error));
        QVERIFY(!result.decided);
        QVERIFY(result.places.isEmpty());

        race::RaceDay day;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        // Heat 6 is stored with no refresh() and no later load, so the next ReadDayResult must
        // itself see that the day is now decided.
        QVERIFY(resultstest::RideTwoLaps(day, 6, {1, 2}, 0, &error));
        // The program decides when it next looks; the season does not wait for it.
        QVERIFY2(ReadDayResult(folder.configPath(), &result, &error), qPrintable(error));
        QVERIFY(result.decided);
        QCOMPARE(result.places.first().name, QStringLiteral("A"));
        // Deciding the day while reading it writes no extra file into the day's folder.
        QVERIFY(!folder.exists(race::files::Extra()));
    }

    void tieBreaks_data()
    {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QStringList>("rows");
        // Points decide first: B's win (3) beats A's second place (2).
        QTest::newRow("points first") << QStringList{QStringLiteral("B:1 A:2")} << QList<int>{3, 2, 1}
                                      << QStringList{QStringLiteral("1. B 3 1"), QStringLiteral("2. A 2 2")};
        // Both have 4 points, A from 1 + 3 and B from 2 + 2; A's single win beats B's none.
        QTest::newRow("more wins") << QStringList{QStringLiteral("A:3 B:2"), QStringLiteral("A:1 B:2")}
                                   << QList<int>{3, 2, 1}
                                   << QStringList{QStringLiteral("1. A 4 3 1"), QStringLiteral("2. B 4 2 2")};
        // With points 5, 3, 2, 1, A has 5 + 3 + 1 = 9 and B has 5 + 2 + 2 = 9; each has one win,
        // and A's second place decides.
        QTest::newRow("wins level, more seconds")
            << QStringList{QStringLiteral("B:1 A:1"), QStringLiteral("B:3 A:2"), QStringLiteral("B:3 A:4")}
            << QList<int>{5, 3, 2, 1}
            << QStringList{QStringLiteral("1. A 9 1 2 4"), QStringLiteral("2. B 9 1 3 3")};
        // A has 2 + 0 and B has 2. Wins and seconds are level, and A's 3rd place, worth no points,
        // still counts as a place and puts A ahead.
        QTest::newRow("a place without points counts")
            << QStringList{QStringLiteral("A:1 B:1"), QStringLiteral("A:3")} << QList<int>{2}
            << QStringList{QStringLiteral("1. A 2 1 3"), QStringLiteral("2. B 2 1 -")};
        // Each has 5 points, one win and one second; B wins the latest day and goes ahead.
        QTest::newRow("the latest day") << QStringList{QStringLiteral("A:1 B:2"), QStringLiteral("B:1 A:2")}
                                        << QList<int>{3, 2}
                                        << QStringList{QStringLiteral("1. B 5 2 1"), QStringLiteral("2. A 5 1 2")};
        // Each has one win and 2 points; only B has a place on the latest day, which beats having
        // none there.
        QTest::newRow("a place on the latest day beats none")
            << QStringList{QStringLiteral("A:1"), QStringLiteral("B:1")} << QList<int>{2}
            << QStringList{QStringLiteral("1. B 2 - 1"), QStringLiteral("2. A 2 1 -")};
        // The third day is undecided and is skipped, so day 2 is the latest day counted, and B
        // leads as in the previous row.
        QTest::newRow("the latest day counted, not the one under way")
            << QStringList{QStringLiteral("A:1"), QStringLiteral("B:1"), QStringLiteral("-")} << QList<int>{2}
            << QStringList{QStringLiteral("1. B 2 - 1"), QStringLiteral("2. A 2 1 -")};
        // Points 2 and 1 give C 1 + 0 + 2 = 3. A and B have 2 points and one win each, and neither
        // placed on day 3, the latest day, so they share "2-3.".
        QTest::newRow("still level: the same position")
            << QStringList{QStringLiteral("C:2 A:1"), QStringLiteral("C:3 B:1"), QStringLiteral("C:1")}
            << QList<int>{2, 1}
            << QStringList{QStringLiteral("1. C 3 2 3 1"), QStringLiteral("2-3. A 2 1 - -"),
                           QStringLiteral("2-3. B 2 - 1 -")};
        // Sharing 1st, A and B each get the full 5. C's place 3 keeps its own 1 point, not the
        // value of the next place free. D, 4th beyond the three paid places, is listed with 0.
        QTest::newRow("shared places on a day, places past the points")
            << QStringList{QStringLiteral("A:1 B:1 C:3 D:4")} << QList<int>{5, 3, 1}
            << QStringList{QStringLiteral("1-2. A 5 1"), QStringLiteral("1-2. B 5 1"), QStringLiteral("3. C 1 3"),
                           QStringLiteral("4. D 0 4")};
        // With no decided day, the standings have no rows.
        QTest::newRow("no day counted yet") << QStringList{QStringLiteral("-")} << QList<int>{1} << QStringList{};
    }
    void tieBreaks()
    {
        QFETCH(QStringList, days);
        QFETCH(QList<int>, points);
        QTEST(RowTexts(Standings(days, points)), "rows");
    }

    // sezona.txt beside the configuration, a folder up or two; the first
    // that names the day.
    void findsTheSeasonOfADay_data()
    {
        // Each entry is "folder:line"; the folder is the text before the first colon, and
        // everything after it becomes the second line of that folder's season file, below the
        // title.
        QTest::addColumn<QStringList>("seasons");   // "folder:line naming a day"
        QTest::addColumn<QString>("found");
        QTest::addColumn<int>("problems");
        QTest::newRow("none") << QStringList{} << QString() << 0;
        // From klub/2026, "horice" names the day's folder; the day's configuration is
        // klub/2026/horice/gp_zeva.dat.
        QTest::newRow("one folder up") << QStringList{QStringLiteral("klub/2026:horice")}
                                       << QStringLiteral("klub/2026") << 0;
        QTest::newRow("two folders up") << QStringList{QStringLiteral("klub:2026/horice/gp_zeva.dat")}
                                        << QStringLiteral("klub") << 0;
        QTest::newRow("beside the configuration") << QStringList{QStringLiteral("klub/2026/horice:gp_zeva.dat")}
                                                  << QStringLiteral("klub/2026/horice") << 0;
        QTest::newRow("another day's season") << QStringList{QStringLiteral("klub/2026:most")} << QString() << 0;
        // The nearer season, in klub/2026, names only Most, so the search goes on up to klub,
        // whose season names Hořice.
        QTest::newRow("the nearer one naming the day")
            << QStringList{QStringLiteral("klub/2026:most"), QStringLiteral("klub:2026/horice")}
            << QStringLiteral("klub") << 0;
        // The "\n" adds a bad points line to the nearer season, which still names the day. It is
        // counted as one problem, and the season one folder further up is returned instead.
        QTest::newRow("a broken one naming the day is told, not taken")
            << QStringList{QStringLiteral("klub/2026:horice\nbody: x"), QStringLiteral("klub:2026/horice")}
            << QStringLiteral("klub") << 1;
        // Not the day's season, whatever it holds: passed over silently.
        QTest::newRow("a broken one naming another day")
            << QStringList{QStringLiteral("klub/2026:most\nbody: x")} << QString() << 0;
        // Here the nearer season's second line is "body: x", so it names no day and is passed over
        // without a problem being counted.
        QTest::newRow("a broken one naming no day")
            << QStringList{QStringLiteral("klub/2026:body: x"), QStringLiteral("klub:2026/horice")}
            << QStringLiteral("klub") << 0;
        QTest::newRow("not a season file at all")
            << QStringList{QStringLiteral("klub:\u0001\u0002 horice")} << QString() << 0;
    }
    void findsTheSeasonOfADay()
    {
        QFETCH(QStringList, seasons);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QVERIFY(MakeConfig(dir, QStringLiteral("klub/2026/horice")));
        QVERIFY(MakeConfig(dir, QStringLiteral("klub/2026/most")));
        for (const QString &season : seasons)
            seasontest::WriteSeasonFile(dir.filePath(season.section(u':', 0, 0)),
                                        {QStringLiteral("Sezóna"), season.section(u':', 1)});
        QStringList problems;
        const QString path = FindSeasonOf(dir.filePath(QStringLiteral("klub/2026/horice/gp_zeva.dat")), &problems);
        // An empty expectation means FindSeasonOf must return an empty path, not the path of a
        // season it rejected.
        QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found + QStringLiteral("/sezona.txt")));
        QTEST(int(problems.size()), "problems");
    }

    // The season of a running day: the one named at start, or the one found
    // beside it; a named season that does not list the day is told.
    void theSeasonOfADay()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        const QString horice = days.horice.configPath();

        // The season file lies in a folder of its own: found only when named.
        DaySeason alone = ReadSeasonOfDay(horice, QString());
        QVERIFY(alone.seasonPath.isEmpty());
        QVERIFY(alone.error.isEmpty());
        QVERIFY(!alone.shown());

        const DaySeason named = ReadSeasonOfDay(horice, days.seasonPath);
        // Naming the season explicitly is enough to show it, even though it lies in a folder of
        // its own.
        QVERIFY2(named.shown(), qPrintable(named.error));
        QCOMPARE(named.standings.title, QStringLiteral("Pohár ZEVA 2026"));
        QCOMPARE(RowTexts(named.standings).first(), QStringLiteral("1. Adam 50 1 1"));

        // Beside the day, the same season is found without naming it.
        const QString beside = seasontest::WriteSeasonFile(QFileInfo(horice).absolutePath(), days.seasonLines);
        const DaySeason found = ReadSeasonOfDay(horice, QString());
        QVERIFY2(found.shown(), qPrintable(found.error));
        QCOMPARE(found.seasonPath, beside);
        // Found or named, the same lines must give the same rows.
        QCOMPARE(RowTexts(found.standings), RowTexts(named.standings));

        QVERIFY(QDir(days.seasonDir.path()).mkpath(QStringLiteral("jina")));
        // This season lists only Most, so naming it for Hořice must give an error and show
        // nothing.
        const QString otherDays = seasontest::WriteSeasonFile(
            days.seasonDir.filePath(QStringLiteral("jina")),
            {QStringLiteral("Jiná sezóna"), days.most.configPath()});
        const DaySeason notListed = ReadSeasonOfDay(horice, otherDays);
        QVERIFY(!notListed.shown());
        QVERIFY2(notListed.error.contains(QStringLiteral("není uveden v souboru sezóny")), qPrintable(notListed.error));

        // A named season file that does not exist gives an error and nothing shown.
        const DaySeason missing = ReadSeasonOfDay(horice, days.seasonDir.filePath(QStringLiteral("chybi.txt")));
        QVERIFY(!missing.shown());
        QVERIFY(!missing.error.isEmpty());
    }

    // On the board: position, name, the place of the day shown and points.
    void theSeasonOnTheBoard()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        SeasonStandings standings;
        QVERIFY2(ReadSeasonStandings(days.seasonPath, &standings, &error), qPrintable(error));
        // The board is built for the day whose configuration path is passed; that path picks which
        // day fills the "Dnes" column.
        const race::BoardContent most = race::BoardSeason(standings, days.most.configPath());
        QCOMPARE(most.title, QStringLiteral("Pořadí sezóny Pohár ZEVA 2026"));
        QCOMPARE(most.columns, (QStringList{QStringLiteral("Poř."), QStringLiteral("Jezdec"), QStringLiteral("Dnes"),
                                            QStringLiteral("Body")}));
        // The lambda renders each board row as its cells joined by "|", so the rows for several
        // days can be compared as plain text.
        const auto cells = [&standings](const QString &configPath) {
            const race::BoardContent board = race::BoardSeason(standings, configPath);
            QStringList rows;
            for (const race::BoardRow &row : board.rows)
                rows << row.cells.join(u'|');
            return rows;
        };
        // Dan has no place at Most, so his "Dnes" cell shows "-"; season points stay in the last
        // column whichever day is shown.
        QCOMPARE(cells(days.most.configPath()),
                 (QStringList{QStringLiteral("1.|Adam|1.|50"), QStringLiteral("2.|Bára|2.|36"),
                              QStringLiteral("3.|Cyril|3.|36"), QStringLiteral("4.|Eva|3.|16"),
                              QStringLiteral("5.|Dan|-|13")}));
        // A day not counted yet has no places to show.
        QCOMPARE(cells(days.cheb.configPath()).first(), QStringLiteral("1.|Adam||50"));
    }

    // A day whose configuration names its data folder relatively ("./" here,
    // "data/" in the demo) is read beside its configuration, from whatever
    // folder the season is read, as the day's own program reads it.
    void aRelativeDataFolderIsTheConfigurationsOwn()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // Each configuration's second line now names "./" as its data folder, which is relative.
        for (const testsupport::RaceFolder *day : {&days.horice, &days.most, &days.cheb})
            day->writeConfig({QStringLiteral("2"), QStringLiteral("./"), QStringLiteral("0")});
        const QString before = QDir::currentPath();
        // Reading from two working folders shows that the relative data folder is taken from the
        // configuration's own folder and not from the working folder.
        for (const QString &from : {days.horice.path(), days.seasonDir.path()}) {
            QVERIFY(QDir::setCurrent(from));
            SeasonStandings standings;
            const bool read = ReadSeasonStandings(days.seasonPath, &standings, &error);
            race::RaceDay most;
            const bool loaded = most.loadToRead(days.most.configPath(), &error);
            // The working folder is restored before the checks, because a failing QVERIFY returns
            // at once and would otherwise leave it changed for the tests after this one.
            QVERIFY(QDir::setCurrent(before));
            QVERIFY2(read && loaded, qPrintable(error));
            QCOMPARE(RowTexts(standings), kThreeDaysRows);
            // Rider 3 at Most is the third name drawn there.
            QCOMPARE(most.riderName(3), QStringLiteral("Eva"));
        }
    }

    // The same day named twice would count twice: refused, naming the line
    // it is on first.
    void theSameDayTwiceIsRefused_data()
    {
        QTest::addColumn<QStringList>("days");   // the season's day lines
        QTest::addColumn<QString>("expected");
        QTest::newRow("another way to the same file")
            << QStringList{QStringLiteral("den1/gp_zeva.dat;A"), QStringLiteral("den2/../den1;B")}
            << QStringLiteral("řádek 3: závod \u201Eden2/../den1\u201C je týž jako na řádku 2: oba řádky vedou "
                              "k témuž konfiguračnímu souboru");
        QTest::newRow("a second configuration of the same data folder")
            << QStringList{QStringLiteral("den1;A"), QStringLiteral("# jinak"), QStringLiteral("den1/druha.dat;B")}
            << QStringLiteral("řádek 4: závod \u201Eden1/druha.dat\u201C je týž jako na řádku 2: obě konfigurace "
                              "mají tutéž složku dat");
        // jinde.dat lives in den2 but names "../den1/" as its data folder, the same folder as
        // den1's configuration.
        QTest::newRow("a configuration elsewhere naming the same data folder")
            << QStringList{QStringLiteral("den2/jinde.dat;A"), QStringLiteral("den1;B")}
            << QStringLiteral("řádek 3: závod \u201Eden1\u201C je týž jako na řádku 2: obě konfigurace "
                              "mají tutéž složku dat");
#ifndef Q_OS_WIN
        // A link on Windows is a shortcut file, not a way to the folder.
        QTest::newRow("through a symbolic link")
            << QStringList{QStringLiteral("den1;A"), QStringLiteral("odkaz/gp_zeva.dat;B")}
            << QStringLiteral("řádek 3: závod \u201Eodkaz/gp_zeva.dat\u201C je týž jako na řádku 2");
#endif
    }
    void theSameDayTwiceIsRefused()
    {
        QFETCH(QStringList, days);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The second line of each configuration is its data folder; "./" keeps each day's data
        // beside its own configuration.
        const QStringList config{QStringLiteral("5"), QStringLiteral("./"), QStringLiteral("1")};
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("den1")) && QDir(dir.path()).mkpath(QStringLiteral("den2")));
        QVERIFY(race::WriteLines(dir.filePath(QStringLiteral("den1/gp_zeva.dat")), config, nullptr));
        QVERIFY(race::WriteLines(dir.filePath(QStringLiteral("den1/druha.dat")), config, nullptr));
        QVERIFY(race::WriteLines(dir.filePath(QStringLiteral("den2/jinde.dat")),
                                 {QStringLiteral("5"), QStringLiteral("../den1/"), QStringLiteral("1")}, nullptr));
#ifndef Q_OS_WIN
        // The link's relative target is resolved from the link's own folder, so "odkaz" leads to
        // dir/den1.
        QVERIFY(QFile::link(QStringLiteral("den1"), dir.filePath(QStringLiteral("odkaz"))));
#endif
        const QString path = seasontest::WriteSeasonFile(dir.path(), QStringList{QStringLiteral("Pohár")} + days);
        SeasonFile season;
        QString error;
        QVERIFY(!ReadSeasonFile(path, &season, &error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        // Besides the line-specific text, every refusal carries the same general sentence.
        QVERIFY(error.contains(QStringLiteral("Každý závod smí být v sezóně jen jednou.")));
    }

    // Paths are compared as the system compares them: on Windows a name in
    // another case is the same file, elsewhere it is another one.
    void pathsComparedAsTheSystemDoes_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("the same text") << QStringLiteral("/Závody/Den/gp_zeva.dat")
                                       << QStringLiteral("/Závody/Den/gp_zeva.dat") << true;
        // The doubled separator, "x/.." and "." are resolved away, so both texts name the same
        // file.
        QTest::newRow("dots and a doubled separator") << QStringLiteral("/Závody/Den/gp_zeva.dat")
                                                      << QStringLiteral("/Závody//x/../Den/./gp_zeva.dat") << true;
#ifdef Q_OS_WIN
        // On Windows, letter case and backslashes do not matter.
        QTest::newRow("another case") << QStringLiteral("C:/Závody/Den/gp_zeva.dat")
                                      << QStringLiteral("c:\\ZÁVODY\\den\\GP_ZEVA.DAT") << true;
#else
        // Elsewhere, names that differ only in case are different files.
        QTest::newRow("another case") << QStringLiteral("/Závody/Den/gp_zeva.dat")
                                      << QStringLiteral("/ZÁVODY/den/GP_ZEVA.DAT") << false;
#endif
        QTest::newRow("another folder") << QStringLiteral("/Závody/Den/gp_zeva.dat")
                                        << QStringLiteral("/Závody/Den2/gp_zeva.dat") << false;
    }
    void pathsComparedAsTheSystemDoes()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(race::SamePlace(a, b), "same");
    }

    // A season naming its day folder in another case: on Windows the same
    // day (found as the day's season, refused when named twice); elsewhere
    // another folder, which is not there.
    void dayFoldersInAnotherCase()
    {
        QTemporaryDir dir;
        // Only "Den" exists on disk, so elsewhere "DEN" names a folder that is not there.
        QVERIFY(MakeConfig(dir, QStringLiteral("Den")));
        const QString twice = seasontest::WriteSeasonFile(
            dir.path(), {QStringLiteral("Pohár"), QStringLiteral("Den/gp_zeva.dat;A"), QStringLiteral("DEN/GP_ZEVA.DAT;B")});
        SeasonFile season;
        QString error;
        QVERIFY(!ReadSeasonFile(twice, &season, &error));
#ifdef Q_OS_WIN
        QVERIFY2(error.contains(QStringLiteral("řádek 3: závod \u201EDEN/GP_ZEVA.DAT\u201C je týž jako na řádku 2")),
                 qPrintable(error));
#else
        QVERIFY2(error.contains(QStringLiteral("řádek 3: konfigurační soubor závodu")), qPrintable(error));
#endif
        // This overwrites the same sezona.txt, which is truncated when opened, so the season now
        // names only "DEN/GP_ZEVA.DAT".
        const QString named = seasontest::WriteSeasonFile(dir.path(), {QStringLiteral("Pohár"), QStringLiteral("DEN/GP_ZEVA.DAT")});
        QStringList problems;
        const QString found = FindSeasonOf(dir.filePath(QStringLiteral("Den/gp_zeva.dat")), &problems);
#ifdef Q_OS_WIN
        QCOMPARE(found, named);
#else
        QCOMPARE(found, QString());
#endif
        // Elsewhere, the season naming the missing "DEN" is simply not this day's season, so no
        // problem is reported in either case.
        QCOMPARE(problems, QStringList());
    }

    // A heat stored by the day's program while the day is read: the reading
    // is done again and takes the day as it stands after the heat, never the
    // heat's result with the score table from before it.
    void aDayStoredWhileReadIsTakenWhole()
    {
        testsupport::RaceFolder folder(2);
        QString error;
        QVERIFY2(FiveHeatsRidden(folder, &error), qPrintable(error));
        QList<bool> decided;
        QStringList firsts;
        // ReadDayAtRest calls the callback with each reading it takes of the day; the values
        // pushed here record every reading in order.
        const bool read = race::ReadDayAtRest(folder.configPath(), [&](const race::RaceDay &day) {
            decided << day.standingsFinal();
            firsts << StandingsRowsFirstName(day);
            // Heat 6 is stored only during the first reading, so there is exactly one store while
            // reading and the reading is done again once.
            if (decided.size() == 1) {
                race::RaceDay running;
                QString stored;
                // qFatal is used because a QVERIFY inside the lambda would return only from the
                // lambda and not end the test.
                if (!folder.load(&running, &stored) || !resultstest::RideTwoLaps(running, 6, {2, 1}, 0, &stored))
                    qFatal("heat 6 not stored: %s", qPrintable(stored));
            }
        }, &error);
        QVERIFY2(read, qPrintable(error));
        // The first reading saw the day undecided and the second saw it decided, so the store
        // inside the first reading was noticed and the day taken again.
        QCOMPARE(decided, (QList<bool>{false, true}));
        // Heat 6 (B, C) won by C: A leads alone on 30 points.
        QCOMPARE(firsts.last(), QStringLiteral("A"));
    }

    // The season takes each rider's position as a number, whatever its
    // label reads: a label written otherwise changes nothing.
    void placesAreNumbersNotLabels()
    {
        race::StandingsRow first;
        first.position = 1;
        first.rank = QStringLiteral("Vítěz");
        // Blanks around the name are dropped: the place comes out as "Adam:1".
        first.name = QStringLiteral(" Adam ");
        race::StandingsRow shared;
        shared.position = 2;
        // Both shared rows carry position 2 under a free-text rank, and each must come out with
        // place 2 whatever that text says.
        shared.rank = QStringLiteral("místo 2 až 3");
        shared.name = QStringLiteral("Bára");
        race::StandingsRow alsoShared = shared;
        alsoShared.name = QStringLiteral("Cyril");
        const DayResult day = DecidedDay({first, shared, alsoShared});
        QVERIFY(day.decided);
        QStringList places;
        for (const DayResult::Place &place : day.places)
            places << QStringLiteral("%1:%2").arg(place.name).arg(place.place);
        QCOMPARE(places, (QStringList{QStringLiteral("Adam:1"), QStringLiteral("Bára:2"), QStringLiteral("Cyril:2")}));
    }

    void namesAlikeAreWarnedNotMerged()
    {
        // Day D1 has two spellings of the same rider and D2 a third, with upper case and a doubled
        // space; the points 3, 2, 1 make it matter which rows they go to.
        const SeasonStandings standings =
            Standings({QStringLiteral("Jiří_Dvořák:1 Jiri_Dvorak:2 Eva:3"), QStringLiteral("JIŘÍ__DVOŘÁK:1 Eva:2")},
                      {3, 2, 1});
        // The three spellings stay three rows, plus Eva's, so four rows in all.
        QCOMPARE(standings.rows.size(), 4);
        // A single warning names all three spellings, each with the label of its day.
        QCOMPARE(standings.nameWarnings.size(), 1);
        const QString warning = standings.nameWarnings.first();
        QVERIFY2(warning.contains(QStringLiteral("\u201EJiří Dvořák\u201C (D1) a \u201EJiri Dvorak\u201C (D1) a "
                                                 "\u201EJIŘÍ  DVOŘÁK\u201C (D2)")),
                 qPrintable(warning));
        QVERIFY2(warning.contains(QStringLiteral("liší jen diakritikou, velikostí písmen nebo mezerami")),
                 qPrintable(warning));
    }
};

// QTEST_GUILESS_MAIN starts the tests under a QCoreApplication, so no window system is needed.
QTEST_GUILESS_MAIN(TestSeason)
#include "tst_season.moc"
