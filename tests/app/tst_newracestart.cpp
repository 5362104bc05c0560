// Starting without a race: gp_zeva --new-race run as the operator runs it,
// the new race offered when no configuration is found, answered OK and
// Cancel, and the message boxes' Czech buttons.

#include "race/FileWrites.h"
#include "race/NewRace.h"
#include "race/NewRaceTree.h"
#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace race;
using testsupport::DemoSources;
using testsupport::ExpectedNewRace;
using testsupport::RunProgram;
using testsupport::Tree;

namespace {

// Passed to OfferNewRace as its way of asking; it returns what ui::AskOkCancel answers. The cases
// below queue that answer with ui::QueueAnswer beforehand and read the box it showed back from
// ui::ShownBoxes.
bool AskThroughBox(const QString &question)
{
    return ui::AskOkCancel(nullptr, QStringLiteral("Grand Prix ZEVA"), question, ui::BoxIcon::Information);
}

} // namespace

class TestNewRaceStart : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before every case.
    void initTestCase()
    {
        // Clears the variable in this process, so a value left in the shell that runs the tests
        // cannot choose the configuration here.
        qunsetenv("GP_ZEVA_CONFIG");
        // The application locations that QStandardPaths returns depend on this name; with it set,
        // this process looks in the same per-application folders as gp_zeva.
        QCoreApplication::setApplicationName(QStringLiteral("gp_zeva"));
    }

    // The user's folders are fresh temporary ones for every case, for this
    // process and the program it runs.
    void init()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows' Documents and settings folders cannot be moved to a test folder; the first start's "
              "offer is checked under Wine by scripts/windows/check-installer.sh");
#endif
        // Each case gets a new home. Replacing the pointer deletes the previous temporary folder,
        // so a race one case created cannot be found by the next.
        m_home.reset(new QTemporaryDir);
        QVERIFY(m_home->isValid());
        // On Unix QStandardPaths reads HOME and XDG_CONFIG_HOME, so the Documents folder and the
        // user configuration now fall under the temporary home.
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("config"))));
        // Both checks stop a case before it could write into the real user's Documents or
        // configuration.
        m_documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(m_documents.startsWith(m_home->path()));
        QVERIFY(UserConfigPath().startsWith(m_home->path()));
    }

    void commandLineCreatesRace()
    {
        QTemporaryDir dir;
        // A name with a space and Czech letters tests the quoting of the commands printed at 558
        // and 559.
        const QString folder = dir.filePath(QStringLiteral("Velká cena"));
        const testsupport::ProgramRun run = RunProgram({QStringLiteral("--new-race"), folder}, dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("gp_zeva --config \"%1/gp_zeva.dat\"").arg(folder)), qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("cd \"%1\"").arg(folder)), qPrintable(run.out));
        // The format of drivers.dat on one line with its path.
        QVERIFY2(run.out.contains(QStringLiteral("%1/data/drivers.dat. Jedno jméno jezdce na řádek, "
                                                 "nejvýše 40 znaků, nejvýše 20 jezdců; uloženo v UTF-8 "
                                                 "nebo Windows-1250.\n").arg(folder)),
                 qPrintable(run.out));
        // The whole new folder must hold exactly the files and contents that a new race is
        // expected to have.
        QCOMPARE(Tree(folder), ExpectedNewRace(folder));

        // The race runs: a draw of eight riders and the first heat's line-up.
        RaceDay day;
        QString error;
        QVERIFY2(day.load(RaceConfigFile(folder), &error), qPrintable(error));
        // A new race comes with five laps, one draw round and no start list yet.
        QCOMPARE(day.lapCount(), 5);
        QCOMPARE(day.drawRounds(), 1);
        QVERIFY(!day.hasStartList());
        const QStringList names{u"Petr Novák"_qs, u"Jiří Dvořák"_qs, u"Tomáš Černý"_qs, u"Eva Malá"_qs,
                                u"Jan Kříž"_qs, u"Ota Šír"_qs, u"Ivo Růžička"_qs, u"Lída Žáková"_qs};
        QVERIFY2(day.confirmDraw(names, &error), qPrintable(error));
        HeatSetup setup;
        QVERIFY2(day.heatSetup(1, &setup, &error), qPrintable(error));
        QCOMPARE(setup.lapCount, 5);
        QVERIFY(!setup.riders.isEmpty());
        // setup.riders holds 1-based positions in the confirmed draw. If lane 0 holds rider 3, its
        // name must be names.at(2), "Tomáš Černý".
        for (qsizetype lane = 0; lane < setup.riders.size(); ++lane)
            QCOMPARE(setup.names.at(lane), names.at(setup.riders.at(lane) - 1));
    }

    void commandLineRefuses_data()
    {
        // The case replaces FOLDER at 604 with a folder that already holds data/drivers.dat. The
        // second row gives no folder at all.
        QTest::addColumn<QStringList>("arguments");   // FOLDER stands for a folder in use
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("folder in use") << QStringList{u"--new-race"_qs, u"FOLDER"_qs} << u"není prázdná"_qs;
        QTest::newRow("no folder given") << QStringList{u"--new-race"_qs} << u"Chybí složka"_qs;
    }
    void commandLineRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, errorPart);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("race"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/data")));
        QFile drivers(folder + QStringLiteral("/data/drivers.dat"));
        QVERIFY(drivers.open(QIODevice::WriteOnly));
        drivers.write("Petr Nov\xe1k\r\n");
        drivers.close();
        // The tree is taken before the run. Comparing it afterwards at 608 proves that a refusal
        // creates and changes nothing.
        const auto before = Tree(dir.path());
        const testsupport::ProgramRun run = RunProgram(arguments.replaceInStrings(u"FOLDER"_qs, folder), dir.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(errorPart), qPrintable(run.err));
        // A refusal prints only to the error stream.
        QVERIFY(run.out.isEmpty());
        QCOMPARE(Tree(dir.path()), before);
    }

    void offerAnsweredOk()
    {
        // Keeps the message boxes in test mode for the rest of this case.
        testsupport::UiTestMode boxes;
        ui::QueueAnswer(true);
        // The home is fresh and GP_ZEVA_CONFIG is cleared, so the lookup should find no
        // configuration. That is the situation in which the new race is offered.
        const ConfigLookup lookup = FindConfig();
        const NewRaceOffer offer = OfferNewRace(lookup, DemoSources(), AskThroughBox);
        QVERIFY2(offer.created, qPrintable(offer.error));
        QVERIFY2(offer.warning.isEmpty(), qPrintable(offer.warning));
        const QString folder = m_documents + QStringLiteral("/Grand Prix ZEVA");
        QCOMPARE(offer.folder, folder);
        QCOMPARE(offer.configPath, RaceConfigFile(folder));
        // Exactly one box is shown, and it takes the one queued answer.
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY2(ui::ShownBoxes().at(0).question, "the offer is a question");
        QVERIFY2(ui::ShownBoxes().at(0).text.contains(
                     QStringLiteral("Založit nový závod ve složce %1?").arg(QDir::toNativeSeparators(folder))),
                 qPrintable(ui::ShownBoxes().at(0).text));
        QCOMPARE(Tree(folder), ExpectedNewRace(folder));

        // The next start finds the race through the user's configuration folder.
        const ConfigLookup next = FindConfig();
        // The second lookup, run after the race was created, finds the configuration the offer
        // wrote in the user's folder.
        QVERIFY(next.found && next.inUserFolder);
        // The user's configuration points at the race's data folder by its
        // whole path; it is not in the race's folder.
        Config pointer;
        QString readError;
        QVERIFY2(ReadConfig(next.path, &pointer, &readError), qPrintable(readError));
        // The data folder is stored by its whole path, with a trailing slash. The program can then
        // start from any working folder.
        QCOMPARE(pointer.dataDir, folder + QStringLiteral("/data/"));
        QVERIFY(DataFolderElsewhereQuestion(next.path, pointer).isEmpty());
        RaceDay day;
        QString error;
        QVERIFY2(day.load(next.path, &error), qPrintable(error));
        QCOMPARE(day.folder().prefix(), folder + QStringLiteral("/data/"));

        // Offered again, the used folder is passed over.
        ui::QueueAnswer(true);
        const NewRaceOffer second = OfferNewRace(lookup, DemoSources(), AskThroughBox);
        QVERIFY2(second.created, qPrintable(second.error));
        QCOMPARE(second.folder, folder + QStringLiteral(" 2"));
    }

    // A user configuration folder that cannot be made does not lose the
    // race: it is created and started, and the operator is told how to
    // start it next time.
    void offerAcceptedWithoutUserFolder()
    {
        testsupport::UiTestMode boxes;
        ui::QueueAnswer(true);
        // A plain file stands where XDG_CONFIG_HOME points, so no user configuration folder can be
        // made under it.
        QFile blocker(m_home->filePath(QStringLiteral("config")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const NewRaceOffer offer = OfferNewRace(FindConfig(), DemoSources(), AskThroughBox);
        QVERIFY2(offer.created, qPrintable(offer.error));
        // The warning gives the --config command for the new race, in Czech quotation marks, as
        // the way to start it next time.
        QVERIFY2(offer.warning.contains(QStringLiteral("--config \u201E%1\u201C").arg(offer.configPath)),
                 qPrintable(offer.warning));
        QCOMPARE(Tree(offer.folder), ExpectedNewRace(offer.folder));
    }

    void offerAnsweredCancel()
    {
        testsupport::UiTestMode boxes;
        ui::QueueAnswer(false);
        // The home is snapshotted before the offer, to show at 677 that Cancel writes nothing.
        const auto before = Tree(m_home->path());
        const ConfigLookup lookup = FindConfig();
        const NewRaceOffer offer = OfferNewRace(lookup, DemoSources(), AskThroughBox);
        QVERIFY(!offer.created);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(Tree(m_home->path()), before);
        // Two places are searched, and the error must name each one in the platform's separators.
        QCOMPARE(lookup.searched.size(), 2);
        for (const QString &place : lookup.searched)
            QVERIFY2(offer.error.contains(QDir::toNativeSeparators(place)), qPrintable(offer.error));
    }

    // The program started with no configuration anywhere but the one the
    // accepted offer left in the user's folder starts on that race.
    void programStartsFromUserFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("race"));
        QString error;
        QVERIFY2(CreateNewRace(folder, DemoSources(), &error), qPrintable(error));
        // The folder that holds the user configuration does not exist in a fresh home, so it is
        // created first.
        QVERIFY(QDir().mkpath(QFileInfo(UserConfigPath()).absolutePath()));
        // As the accepted offer writes it: the race's data folder by its
        // whole path.
        QVERIFY2(WriteLines(UserConfigPath(), NewRaceConfigLines(NewRaceDataPrefix(folder)), &error),
                 qPrintable(error));
        QTemporaryDir elsewhere;
        // Set only around the run. The child inherits it and quits once its window is first
        // painted; unsetting it keeps later cases from doing the same.
        qputenv("GP_ZEVA_QUIT_AFTER_PAINT", "1");
        // The program runs from an unrelated empty folder, so only the user configuration can lead
        // it to the race.
        const testsupport::ProgramRun run = RunProgram({}, elsewhere.path());
        qunsetenv("GP_ZEVA_QUIT_AFTER_PAINT");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }

    void boxButtonsInCzech_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("question") << true << QStringList{u"OK"_qs, u"Storno"_qs};
        QTest::newRow("message") << false << QStringList{u"OK"_qs};
    }
    void boxButtonsInCzech()
    {
        QFETCH(bool, question);
        QFETCH(QStringList, texts);
        // The markup in the text should appear literally; 720 checks the plain-text format.
        const auto box = ui::MakeBox(nullptr, u"Titulek"_qs, u"<b>Text</b>"_qs, ui::BoxIcon::Warning, question);
        QStringList shown;
        for (QAbstractButton *button : box->buttons())
            shown << button->text();
        // Sorting makes the check independent of button order. "OK" sorts before "Storno".
        shown.sort();
        QCOMPARE(shown, texts);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        if (question) {
            // For a question built without a default answer, Enter and Escape both choose Storno.
            QCOMPARE(static_cast<QAbstractButton *>(box->defaultButton()), box->button(QMessageBox::Cancel));
            QCOMPARE(box->escapeButton(), box->button(QMessageBox::Cancel));
        }
    }

    // Enter presses the default button: Storno unless the question says OK;
    // Escape is Storno either way.
    void enterTakesTheDefault_data()
    {
        QTest::addColumn<ui::DefaultAnswer>("defaultAnswer");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter, Storno the default") << ui::DefaultAnswer::Cancel << int(Qt::Key_Return) << int(QMessageBox::Cancel);
        QTest::newRow("Enter, OK the default") << ui::DefaultAnswer::Ok << int(Qt::Key_Return) << int(QMessageBox::Ok);
        QTest::newRow("Escape, OK the default") << ui::DefaultAnswer::Ok << int(Qt::Key_Escape) << int(QMessageBox::Cancel);
    }
    void enterTakesTheDefault()
    {
        QFETCH(ui::DefaultAnswer, defaultAnswer);
        QFETCH(int, key);
        QFETCH(int, result);
        const auto box = ui::MakeBox(nullptr, u"Jízda 2"_qs, u"Jízda 2 nebyla dokončena. Obnovit?"_qs,
                                     ui::BoxIcon::Warning, true, defaultAnswer);
        // The zero-delay timer fires only once exec's event loop runs, so the key reaches the box
        // while it is shown. exec then returns the chosen button.
        QTimer::singleShot(0, box.get(), [&box, key] { QTest::keyClick(box.get(), Qt::Key(key)); });
        QCOMPARE(box->exec(), result);
    }

private:
    // Recreated by init for each case; the previous temporary home is deleted when it is replaced.
    std::unique_ptr<QTemporaryDir> m_home;
    // The Documents location under the temporary home, where an accepted offer creates the race.
    QString m_documents;
};

QTEST_MAIN(TestNewRaceStart)
#include "tst_newracestart.moc"
