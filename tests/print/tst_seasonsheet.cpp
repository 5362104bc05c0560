// The season's sheet: one A4 page for forty riders over twenty days, the days'
// labels as headings while they can be read and numbered with a legend when
// they cannot, and the name warnings under the table; in the day's result
// folder when a season file names the day, and only then.

#include "print/PdfText.h"
#include "print/ResultsPublisher.h"
#include "print/SeasonResults.h"
#include "race/season/SeasonDays.h"
#include "race/season/SeasonStandings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace race::season;

namespace {

// dayCount decided days of riders "Jezdec 1" … "Jezdec riders"; on day d
// the (at most) twenty riders from 2d on, in turn.
SeasonStandings Season(int dayCount, int riders)
{
    SeasonFile file;
    file.path = QStringLiteral("/sezona.txt");
    file.title = QStringLiteral("Pohár ZEVA 2026");
    file.points = DefaultPoints();
    QList<DayResult> results;
    for (int d = 0; d < dayCount; ++d) {
        file.days.append({d + 2, QStringLiteral("/den%1/gp_zeva.dat").arg(d),
                          QStringLiteral("Závod číslo %1 v Hořicích").arg(d + 1)});
        DayResult day;
        day.decided = true;
        for (int p = 0; p < qMin(20, riders); ++p)
            day.places.append({QStringLiteral("Jezdec %1").arg((2 * d + p) % riders + 1), p + 1});
        results.append(day);
    }
    return ComputeSeasonStandings(file, results);
}

} // namespace

class TestSeasonSheet : public QObject
{
    Q_OBJECT
private slots:
    void fortyRidersOnOnePage()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        SeasonStandings standings = Season(20, 40);
        standings.nameWarnings << QStringLiteral("Jména \u201EJiri\u201C (1) a \u201EJiří\u201C (2) se liší jen "
                                                 "diakritikou nebo velikostí písmen; sezóna je vede jako různé jezdce.");
        QCOMPARE(standings.rows.size(), 40);
        const QByteArray pdf = print::SeasonPdf(standings, QDate(2026, 9, 6));
        // Kept in the build folder, to be looked at beside the screens.
        QDir().mkpath(QStringLiteral(GPZ_BUILD_DIR "/screenshots"));
        QFile kept(QStringLiteral(GPZ_BUILD_DIR "/screenshots/sezona-40-jezdcu.pdf"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write(pdf) == pdf.size());
        kept.close();
        const QString text = printtest::PdfText(pdf);
        QCOMPARE(printtest::PdfPages(text).size(), 1);
        for (int rider = 1; rider <= 40; ++rider)
            QVERIFY2(text.contains(QStringLiteral("Jezdec %1 ").arg(rider)), qPrintable(text));
        // Twenty labels cannot head their columns: numbers do, the labels follow the table.
        QVERIFY2(text.contains(QStringLiteral("20 = Závod číslo 20 v Hořicích")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("sezóna je vede jako různé jezdce")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("strana 1/1")));
    }

    void fewDaysHeadedByTheirLabels()
    {
        const print::Sheet sheet = print::SeasonSheet(Season(3, 4));
        QStringList titles;
        for (const print::SheetColumn &column : sheet.columns)
            titles << column.title;
        QCOMPARE(titles, (QStringList{QStringLiteral("Pořadí"), QStringLiteral("Jméno"), QStringLiteral("Body"),
                                      QStringLiteral("Závod číslo 1 v Hořicích"),
                                      QStringLiteral("Závod číslo 2 v Hořicích"),
                                      QStringLiteral("Závod číslo 3 v Hořicích")}));
        QVERIFY(sheet.footnotes.isEmpty());
        QCOMPARE(sheet.rows.first().cells.mid(1), (QStringList{QStringLiteral("Jezdec 1"), QStringLiteral("66"),
                                                                QStringLiteral("1"), QStringLiteral("3"),
                                                                QStringLiteral("1")}));
    }

    void theDaysResultsTakeTheSeasonSheet_data()
    {
        QTest::addColumn<bool>("seasonBeside");
        QTest::newRow("a season file names the day") << true;
        QTest::newRow("no season file") << false;
    }
    void theDaysResultsTakeTheSeasonSheet()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        QFETCH(bool, seasonBeside);
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        if (seasonBeside)
            seasontest::WriteSeasonFile(days.most.path(), days.seasonLines);
        race::RaceDay day;
        QVERIFY2(days.most.load(&day, &error), qPrintable(error));
        day.refresh();
        print::ResultsPublisher publisher(day, nullptr, [] { return QDate(2026, 5, 3); }, 0);
        QVERIFY(publisher.refreshNow());
        const QString pdfPath = QDir(publisher.folder()).filePath(QStringLiteral("sezona.pdf"));
        QCOMPARE(QFileInfo::exists(pdfPath), seasonBeside);
        QVERIFY(QFileInfo::exists(QDir(publisher.folder()).filePath(QStringLiteral("vysledky.pdf"))));
        if (!seasonBeside)
            return;
        QFile pdf(pdfPath);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QString text = printtest::PdfText(pdf.readAll());
        QVERIFY2(text.contains(QStringLiteral("Pohár ZEVA 2026")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Cheb (probíhá)")), qPrintable(text));
    }
};

QTEST_MAIN(TestSeasonSheet)
#include "tst_seasonsheet.moc"
