// Plain logic behind the result screens: time and gap texts, heat result
// records and their rows, rank labels and standings rows.

#include "RiderFolder.h"

#include "race/TimeFormat.h"
#include "race/results/HeatResultFile.h"
#include "race/results/StandingsRows.h"

#include <QTest>

using namespace race;
using resultstest::RiderFolder;

namespace {

// One row as "time | gap | points", to compare whole rows at once.
QStringList RowTexts(const QStringList &lines, int lapCount)
{
    // Builds the records from alternating name and value lines; ResultRows is expected to give one
    // row per record at the same index, which the loop relies on.
    const HeatResult heat = ReadHeatRecords(lines, lapCount);
    QStringList texts;
    const QList<ResultRowTexts> rows = ResultRows(heat.records);
    for (qsizetype i = 0; i < rows.size(); ++i)
        texts << heat.records.at(i).name + u'|' + rows.at(i).time + u'|' + rows.at(i).gap + u'|'
                     + rows.at(i).points;
    return texts;
}

} // namespace

class TestResultLogic : public QObject
{
    Q_OBJECT
private slots:
    void raceTime_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        // Hundredths become minutes, seconds and hundredths joined by colons: 8345 is 83 s 45, so
        // 1 min 23 s 45 gives "01:23:45".
        QTest::newRow("83.45") << qint64(8345) << QStringLiteral("01:23:45");
        QTest::newRow("9.07") << qint64(907) << QStringLiteral("00:09:07");
        QTest::newRow("725.50") << qint64(72550) << QStringLiteral("12:05:50");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
        QTest::newRow("59.99") << qint64(5999) << QStringLiteral("00:59:99");
        QTest::newRow("exactly a minute") << qint64(6000) << QStringLiteral("01:00:00");
        // Minutes are not capped at two digits: 600000 hundredths is 100 minutes, written
        // "100:00:00".
        QTest::newRow("100 minutes three digits") << qint64(600000) << QStringLiteral("100:00:00");
    }
    void raceTime()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QCOMPARE(FormatRaceTime(hundredths), text);
    }

    void timeGap_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("text");
        // Under a second the gap is just "+ " and two hundredths digits, zero included ("+ 00").
        QTest::newRow("0.45") << qint64(45) << QStringLiteral("+ 45");
        QTest::newRow("0.00") << qint64(0) << QStringLiteral("+ 00");
        QTest::newRow("0.05") << qint64(5) << QStringLiteral("+ 05");
        QTest::newRow("0.99") << qint64(99) << QStringLiteral("+ 99");
        // From a second up to 59.00 s the gap is seconds:hundredths with unpadded seconds, as 520
        // gives "+ 5:20".
        QTest::newRow("1.00") << qint64(100) << QStringLiteral("+ 1:00");
        QTest::newRow("5.20") << qint64(520) << QStringLiteral("+ 5:20");
        QTest::newRow("12.34") << qint64(1234) << QStringLiteral("+ 12:34");
        QTest::newRow("59.00") << qint64(5900) << QStringLiteral("+ 59:00");
        // Beyond 59.00 s the gap switches to the full minutes:seconds:hundredths form, so 5901
        // gives "+ 00:59:01" while 5900 stays "+ 59:00".
        QTest::newRow("59.01") << qint64(5901) << QStringLiteral("+ 00:59:01");
        QTest::newRow("59.50") << qint64(5950) << QStringLiteral("+ 00:59:50");
        QTest::newRow("75.30") << qint64(7530) << QStringLiteral("+ 01:15:30");
        QTest::newRow("61.05 seconds padded") << qint64(6105) << QStringLiteral("+ 01:01:05");
        QTest::newRow("100 minutes") << qint64(600000) << QStringLiteral("+ 100:00:00");
        // A negative gap takes "- " and formats the absolute value: -520 gives "- 5:20".
        QTest::newRow("faster than the first") << qint64(-520) << QStringLiteral("- 5:20");
    }
    void timeGap()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, text);
        QCOMPARE(FormatTimeGap(hundredths), text);
    }

    // The export form: seconds under a minute, minutes:seconds from a minute
    // on, always with hundredths after a decimal comma; gaps always signed.
    void exportTime_data()
    {
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("gap");
        QTest::newRow("zero") << qint64(0) << u"0,00"_qs << u"+0,00"_qs;
        QTest::newRow("0.05") << qint64(5) << u"0,05"_qs << u"+0,05"_qs;
        QTest::newRow("0.65") << qint64(65) << u"0,65"_qs << u"+0,65"_qs;
        QTest::newRow("1.34") << qint64(134) << u"1,34"_qs << u"+1,34"_qs;
        QTest::newRow("9.07") << qint64(907) << u"9,07"_qs << u"+9,07"_qs;
        QTest::newRow("31.27") << qint64(3127) << u"31,27"_qs << u"+31,27"_qs;
        QTest::newRow("59.99") << qint64(5999) << u"59,99"_qs << u"+59,99"_qs;
        QTest::newRow("exactly a minute") << qint64(6000) << u"1:00,00"_qs << u"+1:00,00"_qs;
        // Seconds are padded to two digits once minutes show: 6210 is 62 s 10, so 1 min 02 s 10
        // gives "1:02,10".
        QTest::newRow("62.10 seconds padded") << qint64(6210) << u"1:02,10"_qs << u"+1:02,10"_qs;
        QTest::newRow("83.45") << qint64(8345) << u"1:23,45"_qs << u"+1:23,45"_qs;
        QTest::newRow("725.50") << qint64(72550) << u"12:05,50"_qs << u"+12:05,50"_qs;
        QTest::newRow("100 minutes") << qint64(600000) << u"100:00,00"_qs << u"+100:00,00"_qs;
        // A negative time clamps to "0,00", while the gap keeps the sign and formats the absolute
        // value: -65 gives "-0,65".
        QTest::newRow("faster than the first") << qint64(-65) << u"0,00"_qs << u"-0,65"_qs;
        QTest::newRow("a minute faster") << qint64(-6210) << u"0,00"_qs << u"-1:02,10"_qs;
    }
    void exportTime()
    {
        QFETCH(qint64, hundredths);
        QFETCH(QString, time);
        QFETCH(QString, gap);
        QCOMPARE(FormatExportTime(hundredths), time);
        QCOMPARE(FormatExportGap(hundredths), gap);
    }

    void heatTitle()
    {
        QCOMPARE(HeatTitle(3), QStringLiteral("Výsledky 3. jízdy"));
        QCOMPARE(HeatTitle(7), QStringLiteral("Výsledky 7. jízdy"));
    }

    void heatRows_data()
    {
        QTest::addColumn<int>("lapCount");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("three records")
            << 5
            << QStringList{u"A"_qs, u"83,45"_qs, u"B"_qs, u"95,79"_qs, u"C"_qs, u"3"_qs}
            << QStringList{u"A|01:23:45|01:23:45|10"_qs, u"B|01:35:79|+ 12:34|7"_qs,
                           u"C|Odstoupil v 3. kole|DNF|5"_qs};
        // A decimal point reads like a comma, and a third decimal is cut, not rounded: 83,459
        // gives 83.45, so C's gap to A is "+ 00".
        QTest::newRow("comma and point alike, third decimal dropped")
            << 5 << QStringList{u"A"_qs, u"83.45"_qs, u"B"_qs, u"83,5"_qs, u"C"_qs, u"83,459"_qs}
            << QStringList{u"A|01:23:45|01:23:45|10"_qs, u"B|01:23:50|+ 05|7"_qs,
                           u"C|01:23:45|+ 00|5"_qs};
        QTest::newRow("whole seconds") << 5 << QStringList{u"A"_qs, u"72"_qs}
                                       << QStringList{u"A|01:12:00|01:12:00|10"_qs};
        // "00,00" has whole part 0, at most the lap count, so it reads as a retirement in lap 0
        // rather than a time of zero.
        QTest::newRow("closed race") << 5 << QStringList{u"Jízda zrušena"_qs, u"00,00"_qs}
                                     << QStringList{u"Jízda zrušena|Odstoupil v 0. kole|DNF|10"_qs};
        QTest::newRow("everyone retired")
            << 5 << QStringList{u"A"_qs, u"4"_qs, u"B"_qs, u"2"_qs, u"C"_qs, u"1"_qs}
            << QStringList{u"A|Odstoupil v 4. kole|DNF|10"_qs, u"B|Odstoupil v 2. kole|DNF|7"_qs,
                           u"C|Odstoupil v 1. kole|DNF|5"_qs};
        // A value line that does not parse as a number counts as lap 0, the same as a blank one.
        QTest::newRow("value line without a number") << 5 << QStringList{u"A"_qs, u"x"_qs}
                                                     << QStringList{u"A|Odstoupil v 0. kole|DNF|10"_qs};
        // With 90 laps the whole part 83 is a lap, not a time, so the same text that is a finish
        // in a five-lap heat becomes a retirement.
        QTest::newRow("lap count decides") << 90 << QStringList{u"A"_qs, u"83,45"_qs}
                                           << QStringList{u"A|Odstoupil v 83. kole|DNF|10"_qs};
        QTest::newRow("empty file") << 5 << QStringList{} << QStringList{};
        QTest::newRow("trailing blank lines are no riders")
            << 5 << QStringList{u"A"_qs, u"83,45"_qs, QString(), QString(), QString()}
            << QStringList{u"A|01:23:45|01:23:45|10"_qs};
        QTest::newRow("blank value line is lap 0") << 5 << QStringList{u"A"_qs, QString()}
                                                   << QStringList{u"A|Odstoupil v 0. kole|DNF|10"_qs};
        // A name with no value line after it still takes the next points but shows empty time and
        // gap.
        QTest::newRow("name without value line")
            << 5 << QStringList{u"A"_qs, u"83,45"_qs, u"B"_qs}
            << QStringList{u"A|01:23:45|01:23:45|10"_qs, u"B|||7"_qs};
        // The first finisher's gap column holds its own time, and later gaps count from it, not
        // from a retiree above it in the file.
        QTest::newRow("gaps from the first finisher when a retiree heads the file")
            << 5 << QStringList{u"A"_qs, u"3"_qs, u"B"_qs, u"80"_qs, u"C"_qs, u"85,2"_qs}
            << QStringList{u"A|Odstoupil v 3. kole|DNF|10"_qs, u"B|01:20:00|01:20:00|7"_qs,
                           u"C|01:25:20|+ 5:20|5"_qs};
    }
    void heatRows()
    {
        QFETCH(int, lapCount);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, rows);
        QCOMPARE(RowTexts(lines, lapCount), rows);
    }

    void pointsByPosition()
    {
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("R%1").arg(i) << (i > 8 ? QStringLiteral("2") : QString::number(80 + i));
        const HeatResult heat = ReadHeatRecords(lines, 5);
        QCOMPARE(heat.records.size(), 10);
        QStringList points;
        for (const ResultRowTexts &row : ResultRows(heat.records))
            points << row.points;
        // Only the first five places score (10, 7, 5, 3, 1); from the sixth on, finisher or
        // retiree, the points are 0.
        QCOMPARE(points, (QStringList{u"10"_qs, u"7"_qs, u"5"_qs, u"3"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
                                      u"0"_qs, u"0"_qs, u"0"_qs}));
        QVERIFY(HeatResultWarning(heat, files::Heat(1)).isEmpty());
    }

    void moreThanTenRecords()
    {
        QStringList lines;
        for (int i = 1; i <= 12; ++i)
            lines << QStringLiteral("R%1").arg(i) << QString::number(80 + i);
        const HeatResult heat = ReadHeatRecords(lines, 5);
        // Only the first ten records are kept while recordsInFile still counts all twelve, which
        // is what the warning reports.
        QCOMPARE(heat.records.size(), 10);
        QCOMPARE(heat.recordsInFile, 12);
        QCOMPARE(heat.records.constLast().name, u"R10"_qs);
        const QString warning = HeatResultWarning(heat, u"data/"_qs + files::Heat(2));
        QVERIFY(warning.contains(u"data/"_qs + files::Heat(2)));
        QVERIFY(warning.contains(u"12"_qs));
        // The warning must name the given path, the count read and that only the first ten are
        // used.
        QVERIFY(warning.contains(u"prvních 10"_qs));
    }

    void missingValueLineIsReported()
    {
        const HeatResult heat = ReadHeatRecords({u"A"_qs, u"83,45"_qs, u"Jiří Dvořák"_qs}, 5);
        QCOMPARE(heat.records.size(), 2);
        // A missing value line is flagged on the record and the warning names both the file and
        // the rider.
        QVERIFY(!heat.records.at(1).hasValue);
        const QString warning = HeatResultWarning(heat, files::Heat(5));
        QVERIFY(warning.contains(files::Heat(5)));
        QVERIFY(warning.contains(u"Jiří Dvořák"_qs));
    }

    void heatResultFileOfTheDay()
    {
        RiderFolder riders({});
        const QString path = riders.day.folder().heat(3);
        riders.folder.writeLines(files::Heat(3), {u"Jiří Dvořák"_qs, u"83,45"_qs, u"Petr Novák"_qs, u"4"_qs});
        // The lap count comes from the race day, so "4" is read as a retirement in lap 4 and
        // "83,45" as a time of 8345 hundredths.
        const HeatResultRead read = ReadHeatResultFile(path, riders.day.lapCount());
        QVERIFY(read.ok);
        QCOMPARE(read.result.recordsInFile, 2);
        QCOMPARE(read.result.records.at(0).name, u"Jiří Dvořák"_qs);
        QVERIFY(read.result.records.at(0).value.finisher);
        QCOMPARE(read.result.records.at(0).value.hundredths, 8345);
        QCOMPARE(read.result.records.at(1).value.lap, 4);

        // Lap 12 cannot be a retirement in a five-lap race: a time.
        riders.folder.writeLines(files::Heat(3), {u"Jan Horák"_qs, u"12"_qs});
        // The same file reads as a time with five laps and as a retirement with twelve, since 12
        // is then within the lap count.
        QVERIFY(ReadHeatResultFile(path, 5).result.records.at(0).value.finisher);
        QVERIFY(!ReadHeatResultFile(path, 12).result.records.at(0).value.finisher);

        const QString missing = riders.day.folder().heat(4);
        const HeatResultRead none = ReadHeatResultFile(missing, 5);
        // A missing file fails the read with its path in the error and leaves no records.
        QVERIFY(!none.ok);
        QVERIFY(none.error.contains(missing));
        QVERIFY(none.result.records.isEmpty());
    }

    void rankLabels_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("fourth");
        QTest::addColumn<QStringList>("labels");
        // The points are given best first; riders level on points share a label spanning their
        // places, like "2-4." for places two to four.
        QTest::newRow("shared ranks") << QList<int>{30, 27, 27, 27, 20, 20, 10} << QList<int>(7, 0)
                                      << QStringList{u"1."_qs, u"2-4."_qs, u"2-4."_qs, u"2-4."_qs,
                                                     u"5-6."_qs, u"5-6."_qs, u"7."_qs};
        // When both tied riders carry a nonzero run-off place they get separate ranks in that
        // order.
        QTest::newRow("run-off decided") << QList<int>{30, 30, 27} << QList<int>{1, 2, 0}
                                         << QStringList{u"1."_qs, u"2."_qs, u"3."_qs};
        QTest::newRow("run-off not ridden") << QList<int>{30, 30, 27} << QList<int>{0, 0, 0}
                                            << QStringList{u"1-2."_qs, u"1-2."_qs, u"3."_qs};
        // One tied rider with a run-off place and one without still share "1-2."; a group is split
        // only when its places decide it.
        QTest::newRow("group looks at points only") << QList<int>{30, 30, 27} << QList<int>{0, 2, 0}
                                                    << QStringList{u"1-2."_qs, u"1-2."_qs, u"3."_qs};
        QTest::newRow("all level") << QList<int>{0, 0, 0, 0} << QList<int>(4, 0)
                                   << QStringList(4, u"1-4."_qs);
        QTest::newRow("two-digit ranks")
            << QList<int>{50, 40, 39, 38, 37, 36, 35, 34, 33, 32, 31, 20, 20, 20, 1}
            << QList<int>(15, 0)
            << QStringList{u"1."_qs,  u"2."_qs,  u"3."_qs,  u"4."_qs,  u"5."_qs,
                           u"6."_qs,  u"7."_qs,  u"8."_qs,  u"9."_qs,  u"10."_qs,
                           u"11."_qs, u"12-14."_qs, u"12-14."_qs, u"12-14."_qs, u"15."_qs};
        QTest::newRow("no riders") << QList<int>{} << QList<int>{} << QStringList{};
    }
    void rankLabels()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, fourth);
        QFETCH(QStringList, labels);
        QCOMPARE(RankLabels(points, fourth), labels);
    }

    void standingsRowsFollowRankOrder()
    {
        // Rider 1: 2nd and 4th in two heats; rider 2 not ridden yet; rider 3
        // leads after winning the run-off.
        const RiderFolder riders({{10, 2, 2, 4, 0, 0}, {}, {27, 4, 1, 1, 3, 1}});
        // Rider 3 ranks first after winning the run-off, and rider 2, with nothing ridden, comes
        // last.
        QCOMPARE(riders.day.rankOrder(), (QList<int>{3, 1, 2}));
        const QList<StandingsRow> rows = StandingsRows(riders.day);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).name, u"Jezdec 3"_qs);
        QCOMPARE(rows.at(0).rank, u"1."_qs);
        // The four places are three heats then the run-off, each "-" where not ridden.
        QCOMPARE(rows.at(0).places, (std::array<QString, 4>{u"1"_qs, u"1"_qs, u"3"_qs, u"1"_qs}));
        QCOMPARE(rows.at(1).name, u"Jezdec 1"_qs);
        QCOMPARE(rows.at(1).places, (std::array<QString, 4>{u"2"_qs, u"4"_qs, u"-"_qs, u"-"_qs}));
        QCOMPARE(rows.at(1).points, u"10"_qs);
        QCOMPARE(rows.at(2).places, (std::array<QString, 4>{u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs}));
        QCOMPARE(rows.at(2).points, u"0"_qs);
        // A rider with no results still gets a rank and "0" points, not an empty row.
        QCOMPARE(rows.at(2).rank, u"3."_qs);
    }

    void standingsWithoutStartList()
    {
        const RiderFolder riders({});
        // With no riders in the start list there are no standings rows.
        QVERIFY(StandingsRows(riders.day).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultLogic)
#include "tst_resultlogic.moc"
