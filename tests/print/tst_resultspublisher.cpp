// The result files in the data folder kept current through the race day:
// refreshed a moment after each stored change (several changes make one
// refresh), the race files never touched, and a folder that cannot be
// written told to the operator once while the race goes on.

#include "race/results/RaceDayFixture.h"

#include "race/DataFiles.h"
#include "print/DayResults.h"
#include "print/ResultsPublisher.h"
#include "race/FileWrites.h"
#include "race/RaceDay.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using print::ResultsPublisher;
using testsupport::RaceFolder;

namespace {

const QDate kDate(2026, 6, 13);

ResultsPublisher::Today FixedDay()
{
    return [] { return kDate; };
}

QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestResultsPublisher : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::UiTestMode> m_ui;

private slots:
    void init() { m_ui = std::make_unique<testsupport::UiTestMode>(); }
    void cleanup() { m_ui.reset(); }

    // A confirmed heat: once the event loop runs again, vysledky/ holds the
    // PDF, the page and the CSVs; the race files are as the heat left them.
    void refreshesAfterAStoredHeat()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("raceday-four"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
        QSignalSpy refreshed(&publisher, &ResultsPublisher::refreshed);
        QCOMPARE(publisher.folder(), folder.file(QStringLiteral("vysledky")));

        QString error;
        QVERIFY2(resultstest::RideTwoLaps(day, 1, {2, 1}, 0, &error), qPrintable(error));
        // Not while the confirmation is still being handled.
        QVERIFY(publisher.refreshPending());
        QVERIFY(!QFileInfo::exists(publisher.folder()));
        const auto raceFiles = testsupport::Snapshot(folder);

        QVERIFY(refreshed.wait(10000));
        QCOMPARE(refreshed.first().first().toBool(), true);
        QCOMPARE(FilesIn(publisher.folder()),
                 (QStringList{QStringLiteral("jizda1.csv"), QStringLiteral("poradi.csv"),
                              QStringLiteral("startovni-listina.csv"), QStringLiteral("vysledky.html"),
                              race::files::ResultsPdf()}));
        QCOMPARE(testsupport::Snapshot(folder), raceFiles);
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // At start-up a vysledky/ older than the race's files (the program was
    // ended between a confirmation and its refresh) is written again; one
    // that is current is left alone.
    void staleResultsRefreshedAtStart()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("raceday-four"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        {
            ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
            QSignalSpy refreshed(&publisher, &ResultsPublisher::refreshed);
            publisher.refreshIfOlderThanRace();   // none yet: written
            QCOMPARE(refreshed.size(), 1);
            publisher.refreshIfOlderThanRace();   // current: left alone
            QCOMPARE(refreshed.size(), 1);
        }
        // The heat stored, and the program killed before its refresh.
        QTest::qWait(20);
        QString error;
        QVERIFY2(resultstest::RideTwoLaps(day, 1, {2, 1}, 0, &error), qPrintable(error));
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("vysledky/jizda1.csv"))));
        race::RaceDay restarted;
        QVERIFY(folder.load(&restarted));
        ResultsPublisher publisher(restarted, nullptr, FixedDay(), 0);
        QSignalSpy refreshed(&publisher, &ResultsPublisher::refreshed);
        publisher.refreshIfOlderThanRace();
        QCOMPARE(refreshed.size(), 1);
        QVERIFY(QFileInfo::exists(folder.file(QStringLiteral("vysledky/jizda1.csv"))));
    }

    // Changes in a row (two heats, then the decision) make one refresh that
    // shows all of them.
    void changesInARowMakeOneRefresh()
    {
        RaceFolder folder(2);
        race::RaceDay day;
        QString error;
        ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
        QSignalSpy refreshed(&publisher, &ResultsPublisher::refreshed);
        QVERIFY2(resultstest::RideHeatsOneToSix(folder, day, &error), qPrintable(error));
        testsupport::FixedRandom random({0.7, 0.2});
        QVERIFY(day.decide(random).runoff);
        QVERIFY(publisher.refreshPending());

        QVERIFY(refreshed.wait(10000));
        QTest::qWait(50);
        QCOMPARE(refreshed.size(), 1);
        const QStringList files = FilesIn(publisher.folder());
        for (int heat = 1; heat <= 6; ++heat)
            QVERIFY(files.contains(QStringLiteral("jizda%1.csv").arg(heat)));
        QVERIFY(!files.contains(QStringLiteral("jizda7.csv")));

        // Closing the race instead of the run-off is one more change.
        QVERIFY2(day.closeRace(&error), qPrintable(error));
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(refreshed.size(), 2);
    }

    // A season file found beside the day that is not its season (another
    // day's, or no season file at all) is passed over: the day's files are
    // written and nothing is said. A season named at start that cannot be
    // shown is the season's fault, told once as the season's, and the day's
    // files are written all the same.
    void aSeasonFaultIsTheSeasons()
    {
        // A day two folders below the stray file.
        QTemporaryDir club;
        const QDir dayFolder(club.filePath(QStringLiteral("2026/den")));
        QVERIFY(QDir().mkpath(dayFolder.path()));
        const QDir fixture(QStringLiteral(GPZ_TEST_DATA "/raceday-four"));
        for (const QString &name : fixture.entryList(QDir::Files))
            QVERIFY(QFile::copy(fixture.filePath(name), dayFolder.filePath(name)));
        const QString config = dayFolder.filePath(QStringLiteral("gp_zeva.dat"));
        QVERIFY(race::WriteLines(config, {QStringLiteral("2"), QStringLiteral("./"), QStringLiteral("0")}, nullptr));
        const QString stray = club.filePath(QStringLiteral("sezona.txt"));
        for (const QByteArray &content : {QByteArray("Cizí sezóna\r\nnekde/gp_zeva.dat\r\n"),
                                          QByteArray("\x7F" "ELF\x02\x01\x01\x00", 8)}) {
            QFile file(stray);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            file.close();
            race::RaceDay day;
            QString error;
            QVERIFY2(day.load(config, &error), qPrintable(error));
            ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
            QVERIFY(publisher.refreshNow());
            QVERIFY(ui::ShownBoxes().isEmpty());
            QVERIFY(QFileInfo::exists(QDir(publisher.folder()).filePath(QStringLiteral("poradi.csv"))));
            QVERIFY(!QFileInfo::exists(QDir(publisher.folder()).filePath(QStringLiteral("sezona.pdf"))));
        }
        QVERIFY(QFile::remove(stray));

        QTemporaryDir elsewhere;
        const QString named = QDir(elsewhere.path()).filePath(QStringLiteral("sezona.txt"));
        QFile file(named);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Jiná sezóna\r\n");
        file.close();
        race::RaceDay day;
        QString error;
        QVERIFY2(day.load(config, &error), qPrintable(error));
        day.setSeasonFile(named);
        ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
        QVERIFY(publisher.refreshNow());
        QVERIFY(publisher.refreshNow());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const QString text = ui::ShownBoxes().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("Pořadí sezóny nelze uložit do složky %1.")
                                     .arg(QDir::toNativeSeparators(publisher.folder()))),
                 qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(named)), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Výsledky dne nelze")), qPrintable(text));
        QVERIFY(QFileInfo::exists(QDir(publisher.folder()).filePath(QStringLiteral("poradi.csv"))));
    }

    // A failure is told without holding anything up: the box is there, no
    // window waits for it, and a question of the race (a reset on a disk that
    // has just filled up) comes as always.
    void aFailureHoldsNothingUp()
    {
        m_ui.reset();   // real boxes
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("raceday-four"));
        folder.writeBytes(QStringLiteral("vysledky"), QByteArray("not a folder"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        QWidget owner;
        owner.show();
        ResultsPublisher publisher(day, &owner, FixedDay(), 0);
        // Should the box wait for an answer after all, it is closed: the
        // test then fails instead of hanging.
        QTimer::singleShot(5000, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        QVERIFY(!publisher.refreshNow());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QMessageBox *told = nullptr;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
                told = box;
        }
        QVERIFY(told);
        QVERIFY2(told->text().startsWith(QStringLiteral("Výsledky dne nelze uložit")), qPrintable(told->text()));
        QVERIFY(owner.isEnabled());
        told->close();
    }

    // "vysledky" is a file: the operator is told once, naming the folder,
    // over two refreshes; the heats are stored all the same. Once the file
    // is gone the next refresh writes the results, and a new failure is told
    // again.
    void failureIsToldOnce()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("raceday-four"));
        folder.writeBytes(QStringLiteral("vysledky"), QByteArray("not a folder"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        ResultsPublisher publisher(day, nullptr, FixedDay(), 0);
        QSignalSpy refreshed(&publisher, &ResultsPublisher::refreshed);
        QString error;

        QVERIFY2(resultstest::RideTwoLaps(day, 1, {2, 1}, 0, &error), qPrintable(error));
        QVERIFY(refreshed.wait(10000));
        QVERIFY2(resultstest::RideTwoLaps(day, 2, {2, 1}, 0, &error), qPrintable(error));
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(refreshed.size(), 2);
        QCOMPARE(refreshed.at(0).first().toBool(), false);
        QCOMPARE(refreshed.at(1).first().toBool(), false);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(publisher.folder())), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("nelze vytvořit")), qPrintable(box.text));
        QCOMPARE(box.icon, ui::BoxIcon::Warning);
        QVERIFY(day.heatRidden(1));
        QVERIFY(day.heatRidden(2));
        QCOMPARE(folder.readBytes(QStringLiteral("vysledky")), QByteArray("not a folder"));

        QVERIFY(QFile::remove(publisher.folder()));
        QVERIFY2(resultstest::RideTwoLaps(day, 3, {1, 2}, 0, &error), qPrintable(error));
        QVERIFY(refreshed.wait(10000));
        QCOMPARE(refreshed.last().first().toBool(), true);
        QVERIFY(FilesIn(publisher.folder()).contains(QStringLiteral("jizda3.csv")));
        QCOMPARE(ui::ShownBoxes().size(), 1);

        QVERIFY(QDir(publisher.folder()).removeRecursively());
        folder.writeBytes(QStringLiteral("vysledky"), QByteArray("again"));
        QVERIFY(!publisher.refreshNow());
        QCOMPARE(ui::ShownBoxes().size(), 2);
    }

    // A publisher gone before the race day is told of a change does nothing.
    void outlivedByTheRaceDay()
    {
        RaceFolder folder(2);
        folder.copyFixture(QStringLiteral("raceday-four"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        { ResultsPublisher publisher(day, nullptr, FixedDay(), 0); }
        QString error;
        QVERIFY2(resultstest::RideTwoLaps(day, 1, {2, 1}, 0, &error), qPrintable(error));
        QTest::qWait(20);
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("vysledky"))));
    }
};

QTEST_MAIN(TestResultsPublisher)
#include "tst_resultspublisher.moc"
