// The result files: CSV that reads back to the model, a web page that parses
// and holds the same rows, the set written into a folder without touching the
// race files, and names that stay text in both.

#include "RaceDayFixture.h"
#include "RiderFolder.h"

#include "race/results/CsvExport.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace race;
using testsupport::RaceFolder;

namespace {

// The texts of every table row of the page (th and td cells), in order.
QList<QStringList> HtmlRows(const QByteArray &html, QString *error)
{
    QXmlStreamReader xml(html);
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"tr")
            rows.append(QStringList());
        else if (xml.isStartElement() && (xml.name() == u"td" || xml.name() == u"th"))
            rows.last() << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}

// A heat row as the page and the sheets show it: the place with its point;
// the points unless the heat scores none.
QStringList HeatFields(const HeatSheetRow &row, bool scored = true)
{
    QStringList fields{row.placeText, QString::number(row.startNumber), row.name, row.time, row.gap};
    if (scored)
        fields << row.pointsText;
    return fields << QString::number(row.lapsRidden);
}

QStringList StandingsFields(const StandingsEntry &entry)
{
    return {entry.position, QString::number(entry.startNumber), entry.name, entry.pointsText,
            entry.heatPlaces[0], entry.heatPlaces[1], entry.heatPlaces[2], entry.runoffPlace};
}

const QString kMarkupName = QStringLiteral("<b>Vít</b> Malý");
const QString kFormulaName = QStringLiteral("=SUM(A1:A9)");

} // namespace

class TestResultExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(resultstest::RideHeatsOneToSix(m_folder, m_day, &error), qPrintable(error));
        QVERIFY2(resultstest::RideRunoff(m_day, &error), qPrintable(error));
        m_results = BuildRaceResults(m_day);
        QVERIFY(m_results.problems.isEmpty());
    }

    // A name is guarded against formulas; the program's own texts (times,
    // gaps) are written as they are. Both read back as they were.
    void csvField_data()
    {
        QTest::addColumn<bool>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << true << u"Eva Černá"_qs << u"Eva Černá"_qs;
        QTest::newRow("separator") << true << u"a;b"_qs << u"\"a;b\""_qs;
        QTest::newRow("quote") << true << u"a\"b"_qs << u"\"a\"\"b\""_qs;
        QTest::newRow("formula name") << true << u"=1+2"_qs << u"'=1+2"_qs;
        QTest::newRow("plus name") << true << u"+ 2:00"_qs << u"'+ 2:00"_qs;
        QTest::newRow("minus name") << true << u"-5"_qs << u"'-5"_qs;
        QTest::newRow("at name") << true << u"@x"_qs << u"'@x"_qs;
        QTest::newRow("tab name") << true << u"\t=1+2"_qs << u"'\t=1+2"_qs;
        QTest::newRow("carriage return name") << true << u"\r=1+2"_qs << u"\"'\r=1+2\""_qs;
        QTest::newRow("apostrophe name") << true << u"'x"_qs << u"''x"_qs;
        QTest::newRow("lone dash name") << true << u"-"_qs << u"-"_qs;
        QTest::newRow("blank at the end") << true << u"a "_qs << u"\"a \""_qs;
        QTest::newRow("gap") << false << u"+1,23"_qs << u"+1,23"_qs;
        QTest::newRow("gap in minutes") << false << u"+1:07,59"_qs << u"+1:07,59"_qs;
        QTest::newRow("not ridden") << false << u"-"_qs << u"-"_qs;
        QTest::newRow("time") << false << u"1:23,47"_qs << u"1:23,47"_qs;
    }
    void csvField()
    {
        QFETCH(bool, name);
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(name ? CsvNameField(text) : CsvField(text), field);
        QCOMPARE(ParseCsv(field.toUtf8() + "\r\n"), QList<QStringList>{{text}});
    }

    void csvReadsBackToTheModel()
    {
        const QByteArray standings = StandingsCsv(m_results);
        QVERIFY(standings.startsWith("\xEF\xBB\xBF"));
        QVERIFY(standings.endsWith("\r\n"));
        QList<QStringList> rows = ParseCsv(standings);
        QCOMPARE(rows.size(), m_results.standings.size() + 1);
        // The position as a number, shared by riders level on points.
        for (qsizetype i = 0; i < m_results.standings.size(); ++i) {
            QStringList fields = StandingsFields(m_results.standings.at(i));
            fields[0] = QString::number(m_results.standings.at(i).rank);
            QCOMPARE(rows.at(i + 1), fields);
        }
        QCOMPARE(rows.at(3).first(), u"3"_qs);
        QCOMPARE(rows.at(4).first(), u"3"_qs);

        rows = ParseCsv(StartListCsv(m_results));
        QCOMPARE(rows.size(), m_results.startList.size() + 1);
        QCOMPARE(rows.at(2), (QStringList{u"2"_qs, u"Eva Černá"_qs}));

        for (const HeatSheet &sheet : m_results.heats) {
            if (!sheet.scored)
                continue;   // runoffScoresNothing
            rows = ParseCsv(HeatCsv(sheet));
            QCOMPARE(rows.size(), sheet.rows.size() + 1);
            for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
                const HeatSheetRow &row = sheet.rows.at(i);
                QStringList fields = rows.at(i + 1);
                QCOMPARE(fields.at(0), QString::number(row.place));
                QCOMPARE(fields.mid(1, 4), HeatFields(row).mid(1, 4));
                QCOMPARE(fields.at(6), row.pointsText);
                QCOMPARE(fields.at(7), QString::number(row.lapsRidden));
                QCOMPARE(fields.size(), 9 + row.laps.size());
                // Times and gaps ("+2,00") stand in the file as the sheets show them.
                QVERIFY(HeatCsv(sheet).contains((u';' + row.time + u';' + row.gap + u';').toUtf8()));
            }
        }
        // Heat 1: the winner's time and laps in seconds with a decimal comma;
        // the fastest lap is his first.
        rows = ParseCsv(HeatCsv(m_results.heats.first()));
        QCOMPARE(rows.at(1).mid(5), (QStringList{u"60"_qs, u"10"_qs, u"2"_qs, u"1"_qs, u"30"_qs, u"30"_qs}));
        QCOMPARE(rows.at(2).mid(5), (QStringList{QString(), u"7"_qs, u"1"_qs, QString(), u"31"_qs}));
    }

    void htmlHoldsTheRows()
    {
        QString error;
        const QList<QStringList> rows = HtmlRows(ResultsHtml(m_results), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QList<QStringList> expected{{u"Pořadí"_qs, u"Číslo"_qs, u"Jméno"_qs, u"Body"_qs, u"J1"_qs, u"J2"_qs,
                                     u"J3"_qs, u"DJ"_qs}};
        for (const StandingsEntry &entry : m_results.standings)
            expected << StandingsFields(entry);
        QCOMPARE(rows.mid(0, expected.size()), expected);
        qsizetype at = expected.size();
        for (const HeatSheet &sheet : m_results.heats) {
            ++at;   // the heading row
            for (const HeatSheetRow &row : sheet.rows) {
                QStringList wanted = HeatFields(row, sheet.scored);
                for (const LapTime &lap : row.laps)
                    wanted << lap.text;
                QCOMPARE(rows.at(at++).mid(0, wanted.size()), wanted);
            }
        }
        QCOMPARE(rows.size(), at + 1 + m_results.startList.size());
        QCOMPARE(rows.last(), (QStringList{u"4"_qs, u"Tomáš Hůla"_qs}));
    }

    // The run-off breaks the tie and scores nothing: its CSV and its part of
    // the page have no points and head it as the run-off.
    void runoffScoresNothing()
    {
        const HeatSheet &runoff = m_results.heats.last();
        QCOMPARE(runoff.heat, 7);
        QVERIFY(!runoff.scored);
        QCOMPARE(runoff.title, u"Rozjížďka o vítěze"_qs);
        const QList<QStringList> rows = ParseCsv(HeatCsv(runoff));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (QStringList{u"Pořadí"_qs, u"Číslo"_qs, u"Jméno"_qs, u"Čas [s]"_qs, u"Ztráta"_qs,
                                          u"Čas v sekundách"_qs, u"Kola"_qs,
                                          u"Nejrychlejší kolo jízdy (číslo kola)"_qs, u"1. kolo [s]"_qs,
                                          u"2. kolo [s]"_qs}));
        for (qsizetype i = 1; i < rows.size(); ++i) {
            QCOMPARE(rows.at(i).size(), 10);
            QCOMPARE(rows.at(i).at(6), u"2"_qs);   // laps, where a regular heat has its points
        }
        QVERIFY(!HeatCsv(runoff).contains("Body"));

        const QString html = QString::fromUtf8(ResultsHtml(m_results));
        QVERIFY(html.contains(u"<h2 id=\"jizda7\">Rozjížďka o vítěze</h2>"_qs));
        QVERIFY(!html.contains(u"Výsledky 7. jízdy"_qs));
        const qsizetype section = html.indexOf(u"id=\"jizda7\""_qs);
        const QString runoffPart = html.mid(section, html.indexOf(u"</table>"_qs, section) - section);
        QVERIFY2(!runoffPart.contains(u"Body"_qs), qPrintable(runoffPart));
    }

    // The whole set into a folder; the race files stay byte for byte.
    void exportIntoFolder()
    {
        const auto before = testsupport::Snapshot(m_folder);
        QTemporaryDir out;
        const QString folder = out.filePath(u"vysledky"_qs);
        QString error;
        QVERIFY2(ExportResults(m_day, folder, &error), qPrintable(error));
        QCOMPARE(testsupport::Snapshot(m_folder), before);
        QStringList names{u"startovni-listina.csv"_qs, u"poradi.csv"_qs, u"vysledky.html"_qs};
        for (int heat = 1; heat <= 7; ++heat)
            names << QStringLiteral("jizda%1.csv").arg(heat);
        names.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), names);
        QCOMPARE(ResultFileNames(m_results).size(), names.size());
        QFile page(QDir(folder).filePath(u"vysledky.html"_qs));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), ResultsHtml(m_results));
        // Closed, as Windows replaces no file that is open.
        page.close();
        // Written again over the old set.
        QVERIFY2(ExportResults(m_day, folder, &error), qPrintable(error));

        // A race with two heats ridden (after a reset) leaves no sheet of a
        // later heat behind; files that are not the program's stay.
        QFile note(QDir(folder).filePath(u"poznamky.txt"_qs));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();
        RaceResults twoHeats = m_results;
        twoHeats.heats = twoHeats.heats.mid(0, 2);
        QVERIFY2(WriteResultFiles(twoHeats, folder, &error), qPrintable(error));
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{u"jizda1.csv"_qs, u"jizda2.csv"_qs, u"poradi.csv"_qs, u"poznamky.txt"_qs,
                              u"startovni-listina.csv"_qs, u"vysledky.html"_qs}));
    }

    // Names are text: markup stays literal in the page, a formula-like name
    // is guarded in the CSV and reads back as it is.
    void namesStayText()
    {
        resultstest::RiderFolder riders({{0}, {0}, {0}},
                                        {kMarkupName, kFormulaName, QStringLiteral("'Pepa")});
        const RaceResults results = BuildRaceResults(riders.day);
        const QByteArray html = ResultsHtml(results);
        QVERIFY(html.contains("&lt;b&gt;Vít&lt;/b&gt; Malý"));
        QVERIFY(!html.contains("<b>"));
        QString error;
        const QList<QStringList> rows = HtmlRows(html, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(rows.last(), (QStringList{u"3"_qs, u"'Pepa"_qs}));
        QCOMPARE(rows.at(rows.size() - 3), (QStringList{u"1"_qs, kMarkupName}));

        const QByteArray csv = StartListCsv(results);
        QVERIFY(csv.contains(";'=SUM(A1:A9)\r\n"));
        QCOMPARE(ParseCsv(csv),
                 (QList<QStringList>{{u"Číslo"_qs, u"Jméno"_qs}, {u"1"_qs, kMarkupName},
                                     {u"2"_qs, kFormulaName}, {u"3"_qs, u"'Pepa"_qs}}));
    }

private:
    RaceFolder m_folder{2};
    RaceDay m_day;
    RaceResults m_results;
};

QTEST_GUILESS_MAIN(TestResultExport)
#include "tst_resultexport.moc"
