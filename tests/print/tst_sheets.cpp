// The printed sheets read back from their PDF as a reader sees them: every
// name with its diacritics, the points, the lap times with the fastest lap
// marked, the champion, the header and the page numbers; a full standings
// sheet on one page; names that look like markup printed as they are.

#include "PdfText.h"
#include "race/results/RaceDayFixture.h"
#include "race/results/RiderFolder.h"

#include "race/DataFiles.h"
#include "print/DayResults.h"
#include "print/ResultSheets.h"
#include "print/SheetPainter.h"
#include "race/RaceDay.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace print;
using printtest::PdfPages;
using printtest::PdfText;

namespace {

const QDate kDate(2026, 6, 13);
const QString kMarkupName = QStringLiteral("<b>Vít</b> Malý");

// Twenty riders, long names with every Czech diacritic among them.
const QStringList kTwenty{
    QStringLiteral("Jiří Dvořák"),      QStringLiteral("Tomáš Černý"),       kMarkupName,
    QStringLiteral("Petr Novák"),       QStringLiteral("Lukáš Procházka"),   QStringLiteral("Ondřej Veselý"),
    QStringLiteral("Štěpán Žák"),       QStringLiteral("Aleš Říha"),         QStringLiteral("Filip Ďurica"),
    QStringLiteral("Karel Bílý"),       QStringLiteral("Roman Šimek"),       QStringLiteral("Libor Čech"),
    QStringLiteral("Pavel Kříž"),       QStringLiteral("Zdeněk Šťastný-Vodička"),
    QStringLiteral("Vojtěch Šťastný"),  QStringLiteral("Václav Růžička"),    QStringLiteral("Michal Němec"),
    QStringLiteral("Radek Marek"),      QStringLiteral("Jan Horák"),         QStringLiteral("Martin Kučera")};

// Riders 1 and 2 level on 30 points, the run-off won by rider 2; the others
// with points down to 0, some of them level.
resultstest::Scores TwentyScores()
{
    resultstest::Scores scores{{30, 4, 1, 1, 1, 2}, {30, 4, 1, 1, 1, 1}};
    for (int i = 3; i <= 20; ++i)
        scores << QList<int>{qMax(0, 27 - 2 * (i - 3))};
    return scores;
}

// The text of one page with its runs of blanks made single, so that cells
// read as "words".
QString Squeezed(const QString &text)
{
    return QString(text).replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

} // namespace

class TestSheets : public QObject
{
    Q_OBJECT
private slots:
    // A final standings sheet of twenty riders: one page with the header,
    // every name, the rank labels and the points.
    void standingsOfTwentyOnOnePage()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        resultstest::RiderFolder riders(TwentyScores(), kTwenty);
        riders.rideRunoff({1, 2});
        const race::RaceResults results = race::BuildRaceResults(riders.day);
        QCOMPARE(results.standings.size(), 20);
        QVERIFY(!results.champion.isEmpty());

        const QString text = PdfText(SheetsPdf({MakeSheet(results, {SheetKind::Standings, 0})}, kDate));
        const QStringList pages = PdfPages(text);
        QCOMPARE(pages.size(), 1);
        const QString page = Squeezed(pages.first());
        for (const QString &header : {QStringLiteral("Grand Prix ZEVA"), QStringLiteral("Konečné pořadí"),
                                      QStringLiteral("13. 6. 2026"), QStringLiteral("strana 1/1")})
            QVERIFY2(page.contains(header), qPrintable(header + u'\n' + text));
        for (const race::StandingsEntry &entry : results.standings) {
            const QString row = QStringLiteral("%1 %2 %3").arg(entry.position).arg(entry.startNumber).arg(entry.name);
            QVERIFY2(page.contains(row), qPrintable(row + u'\n' + text));
            QVERIFY(page.contains(entry.name + u' ' + entry.heatPlaces[0]));
        }
        QVERIFY(page.contains(QStringLiteral("1. 2 Tomáš Černý 1 1 1 1 30")));
        QVERIFY(page.contains(QStringLiteral("2. 1 Jiří Dvořák 1 1 1 2 30")));
        QVERIFY(!page.contains(QStringLiteral("Vít Malý")));   // the markup stays, as text
    }

    // The PDF of a whole day ridden through the race day: every sheet in the
    // order of the day, every page numbered within the document.
    void dayPdfHoldsEverySheet()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        testsupport::RaceFolder folder(2);
        race::RaceDay day;
        QString error;
        QVERIFY2(resultstest::RideHeatsOneToSix(folder, day, &error), qPrintable(error));
        QVERIFY2(resultstest::RideRunoff(day, &error), qPrintable(error));
        const race::RaceResults results = race::BuildRaceResults(day);
        QVERIFY(results.problems.isEmpty());

        const QStringList pages = PdfPages(PdfText(DayResultsPdf(results, kDate)));
        const QStringList titles{QStringLiteral("Startovní listina"), QStringLiteral("Výsledky 1. jízdy"),
                                 QStringLiteral("Výsledky 2. jízdy"), QStringLiteral("Výsledky 3. jízdy"),
                                 QStringLiteral("Výsledky 4. jízdy"), QStringLiteral("Výsledky 5. jízdy"),
                                 QStringLiteral("Výsledky 6. jízdy"), QStringLiteral("Rozjížďka o vítěze"),
                                 QStringLiteral("Konečné pořadí"), QStringLiteral("Vítězka závodu")};
        QCOMPARE(pages.size(), titles.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages.at(i).contains(titles.at(i)), qPrintable(pages.at(i)));
            // Every sheet names the race and its day.
            QVERIFY(pages.at(i).contains(QStringLiteral("Grand Prix ZEVA")));
            QVERIFY(pages.at(i).contains(QStringLiteral("13. 6. 2026")));
            QVERIFY(pages.at(i).contains(QStringLiteral("strana %1/10").arg(i + 1)));
        }
        for (const race::StartListEntry &entry : results.startList)
            QVERIFY(Squeezed(pages.first()).contains(QStringLiteral("%1. %2").arg(entry.startNumber).arg(entry.name)));

        // Heat 1: the winner with his time, points and laps, the fastest lap
        // starred; the retired rider after him with "DNF".
        const race::HeatSheet &heat1 = results.heats.first();
        const QString sheet1 = Squeezed(pages.at(1));
        const race::HeatSheetRow &winner = heat1.rows.first();
        // Times in the export form, the winner without a gap.
        QCOMPARE(winner.time, u"1:00,00"_qs);
        QVERIFY2(sheet1.contains(QStringLiteral("1. %1 %2 %3 10 2").arg(winner.startNumber)
                                     .arg(winner.name, winner.time)),
                 qPrintable(sheet1));
        QVERIFY(sheet1.contains(QStringLiteral("Čas [s] Ztráta")));
        QVERIFY(sheet1.contains(QStringLiteral("Kola [s]: 1. %1* 2. %2").arg(winner.laps.at(0).text, winner.laps.at(1).text)));
        const race::HeatSheetRow &retired = heat1.rows.last();
        QVERIFY(sheet1.contains(QStringLiteral("DNF %1 %2 %3 DNF 7 1").arg(retired.startNumber).arg(retired.name, retired.time)));
        QVERIFY(sheet1.contains(QStringLiteral("* nejrychlejší kolo jízdy")));
        // Heat 4 was stored without lap times.
        QVERIFY(pages.at(4).contains(QStringLiteral("Časy kol této jízdy nejsou uloženy.")));
        QVERIFY(!pages.at(4).contains(QStringLiteral("Kola [s]:")));

        // The run-off scores nothing: no points column, no points.
        const QString runoff = Squeezed(pages.at(7));
        QVERIFY2(!runoff.contains(QStringLiteral("Body")), qPrintable(runoff));
        QVERIFY2(!runoff.contains(QStringLiteral("Výsledky 7. jízdy")), qPrintable(runoff));
        const race::HeatSheetRow &runoffWinner = results.heats.last().rows.first();
        QVERIFY2(runoff.contains(QStringLiteral("1. %1 %2 %3 2").arg(runoffWinner.startNumber)
                                     .arg(runoffWinner.name, runoffWinner.time)),
                 qPrintable(runoff));

        QVERIFY(pages.last().contains(results.champion));
        QVERIFY(Squeezed(pages.last()).contains(QStringLiteral("Body: ") + results.standings.first().pointsText));
    }

    // The day's files written into a folder: the core's CSVs and page and
    // the PDF, the race files untouched; written again over the old ones.
    void writesTheDayResults()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        testsupport::RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        const auto before = testsupport::Snapshot(folder);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("vysledky"));
        QString error;
        for (int time = 0; time < 2; ++time)
            QVERIFY2(WriteDayResults(day, target, kDate, &error), qPrintable(error));
        QCOMPARE(testsupport::Snapshot(folder), before);
        QStringList expected = race::ResultFileNames(race::BuildRaceResults(day)) << race::files::ResultsPdf();
        expected.sort();
        QCOMPARE(QDir(target).entryList(QDir::Files, QDir::Name), expected);

        QFile pdf(QDir(target).filePath(race::files::ResultsPdf()));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QString text = PdfText(pdf.readAll());
        for (const QString &name : day.riderNames())
            QVERIFY2(text.contains(name), qPrintable(name));
        QVERIFY(text.contains(QStringLiteral("<i>Ivan Král")));
    }

    // A page too short for every row goes on over more pages, each with the
    // header and its number.
    void longSheetGoesOverPages()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        Sheet sheet;
        sheet.title = QStringLiteral("Startovní listina");
        sheet.columns = {{QStringLiteral("Číslo"), 20, Qt::AlignRight}, {QStringLiteral("Jméno"), 0, Qt::AlignLeft}};
        for (int i = 1; i <= 80; ++i)
            sheet.rows.append({{QString::number(i), QStringLiteral("Jezdec %1").arg(i)}, {}});
        const QStringList pages = PdfPages(PdfText(SheetsPdf({sheet}, kDate)));
        QVERIFY(pages.size() > 1);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QVERIFY(pages.at(p).contains(QStringLiteral("Grand Prix ZEVA")));
            QVERIFY(pages.at(p).contains(QStringLiteral("strana %1/%2").arg(p + 1).arg(pages.size())));
        }
        const QString all = Squeezed(pages.join(u'\n'));
        for (int i = 1; i <= 80; ++i)
            QVERIFY(all.contains(QStringLiteral("%1 Jezdec %1\n").arg(i)));
    }
};

QTEST_MAIN(TestSheets)
#include "tst_sheets.moc"
