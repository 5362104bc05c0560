// Where entries come from and where they go: drivers.dat as the entries
// window reads it, the riders of another race and of the season's other
// days, and drivers.dat as the race day stores it, byte for byte.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/entries/DriversFile.h"
#include "race/entries/OtherRaces.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using testsupport::RaceFolder;

namespace {

// A season file in folder naming the days' configurations, in this order.
QString WriteSeason(const QString &folder, const QStringList &dayLines)
{
    const QString path = QDir(folder).filePath(QStringLiteral("sezona.txt"));
    QFile file(path);
    // Without the season file no later check means anything, so a failed open stops the whole test
    // run through qFatal instead of failing a single slot.
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the season file");
    // The first line is the season's title and each later line is one day, as passed. In these
    // tests a day is a configuration path, a semicolon and a label. Lines are joined with CR LF
    // and encoded as UTF-8, and the last one also ends in CR LF.
    file.write((QStringList{QStringLiteral("Pohár ZEVA")} + dayLines).join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    return path;
}

} // namespace

// Each slot builds its own folders, so none depends on another slot's files or on the order the
// slots run in.
class TestEntrySources : public QObject
{
    Q_OBJECT

private slots:
    // A drivers.dat that does not exist is reported only through missing: the list is empty and no
    // problem is added.
    void missingDriversFileIsAnEmptyList()
    {
        const RaceFolder folder;
        const race::entries::EntriesRead read = race::entries::ReadEntries(folder.data());
        QVERIFY(read.missing);
        QVERIFY(read.names.isEmpty());
        QVERIFY(read.problems.isEmpty());
    }

    void driversFileTakenAsFarAsTheRulesAllow()
    {
        const RaceFolder folder;
        // UTF-8, as an editor saves it: a blank line, a name twice, blanks
        // at the ends, 22 riders in all.
        QStringList lines = {QStringLiteral(" Jan Novák "), QString(), QStringLiteral("JAN NOVAK")};
        // With the three lines above, the file has 24 lines: Jan Novák, a blank, his duplicate and
        // Jezdec 1 to 21. That makes 22 distinct riders for 20 places.
        for (int i = 1; i <= 21; ++i)
            lines << QStringLiteral("Jezdec %1").arg(i);
        folder.writeBytes(QStringLiteral("drivers.dat"), lines.join(QStringLiteral("\n")).toUtf8());
        const race::entries::EntriesRead read = race::entries::ReadEntries(folder.data());
        QVERIFY(!read.missing);
        // Kept in file order: Jan Novák and Jezdec 1 to 19. The blank line is skipped without any
        // problem.
        QCOMPARE(read.names.size(), 20);
        // The blanks around the name are trimmed before it is kept.
        QCOMPARE(read.names.first(), QStringLiteral("Jan Novák"));
        QCOMPARE(read.names.last(), QStringLiteral("Jezdec 19"));
        QCOMPARE(read.problems,
                 (QStringList{QStringLiteral("Řádek 3 souboru drivers.dat vynechán: \u201EJAN NOVAK\u201C je týž "
                                             "jezdec jako \u201EJan Novák\u201C, který už v seznamu je."),
                              QStringLiteral("Řádek 23 souboru drivers.dat vynechán: Seznam je plný: losovat lze "
                                             "nejvýše 20 jezdců, \u201EJezdec 20\u201C se už nevejde."),
                              QStringLiteral("Řádek 24 souboru drivers.dat vynechán: Seznam je plný: losovat lze "
                                             "nejvýše 20 jezdců, \u201EJezdec 21\u201C se už nevejde.")}));
    }

    void unreadableDriversFileIsSaid()
    {
        const RaceFolder folder;
        // These bytes give no list: no name is taken, and exactly one problem is reported, naming
        // the file by its full path.
        folder.writeBytes(QStringLiteral("drivers.dat"), QByteArray("\xFF\xFEJ\0a\0n\0", 8));
        const race::entries::EntriesRead read = race::entries::ReadEntries(folder.data());
        QVERIFY(read.names.isEmpty());
        QCOMPARE(read.problems.size(), 1);
        QVERIFY2(read.problems.first().contains(folder.file(QStringLiteral("drivers.dat"))),
                 qPrintable(read.problems.first()));
    }

    void ridersOfAnotherRace_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("its configuration") << QStringLiteral("config");
        QTest::newRow("the folder of its configuration") << QStringLiteral("folder");
    }
    // RidersOfRace accepts the configuration file or the folder that holds it. Either way the
    // names come from drivers.dat in file order.
    void ridersOfAnotherRace()
    {
        QFETCH(QString, how);
        const RaceFolder other;
        other.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Eva Malá"), QStringLiteral("Jan Novák")});
        const race::entries::RaceRiders riders =
            race::entries::RidersOfRace(how == QStringLiteral("config") ? other.configPath() : other.path());
        QVERIFY2(riders.ok, qPrintable(riders.error));
        QCOMPARE(riders.names, (QStringList{QStringLiteral("Eva Malá"), QStringLiteral("Jan Novák")}));
    }

    void theStartListOfADrawnRace()
    {
        const RaceFolder other;
        other.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Eva Malá"), QStringLiteral("Jan Novák")});
        // Once a start list is drawn it takes precedence over drivers.dat, and its order, here the
        // reverse, is the order returned.
        testsupport::WriteStartList(other, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")});
        const race::entries::RaceRiders riders = race::entries::RidersOfRace(other.path());
        QVERIFY2(riders.ok, qPrintable(riders.error));
        QCOMPARE(riders.names, (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
    }

    void aDataFolderWithoutConfiguration()
    {
        // A plain folder holding only drivers.dat, with no configuration, still counts as a race.
        QTemporaryDir data;
        QFile file(QDir(data.path()).filePath(QStringLiteral("drivers.dat")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Petr \x8A\xED\x6D\x65k\r\n");   // Windows-1250: Petr Šímek
        file.close();
        const race::entries::RaceRiders riders = race::entries::RidersOfRace(data.path());
        QVERIFY2(riders.ok, qPrintable(riders.error));
        // The CR LF at the end of the line is not part of the name.
        QCOMPARE(riders.names, QStringList{QStringLiteral("Petr Šímek")});
    }

    void aFolderWithoutARace()
    {
        QTemporaryDir empty;
        const race::entries::RaceRiders riders = race::entries::RidersOfRace(empty.path());
        QVERIFY(!riders.ok);
        // The error names the folder in native separators and lists the three files whose absence
        // means there is no race.
        QCOMPARE(riders.error, QStringLiteral("Ve složce \u201E%1\u201C není závod: chybí v ní gp_zeva.dat, "
                                              "roster.dat i drivers.dat.")
                                   .arg(QDir::toNativeSeparators(empty.path())));
        // A path that does not exist is refused as well.
        QVERIFY(!race::entries::RidersOfRace(empty.path() + QStringLiteral("/nic")).ok);
    }

    void theSeasonsOtherDaysAndTheirRiders()
    {
        const RaceFolder first;
        const RaceFolder second;
        const RaceFolder today;
        testsupport::WriteStartList(first, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")});
        // Eva Mala differs from the first day's Eva Malá only by an accent, and Štěpán Žák has a
        // trailing blank.
        second.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Eva Mala"), QStringLiteral("Štěpán Žák ")});
        QTemporaryDir seasonDir;
        const QString season = WriteSeason(seasonDir.path(), {first.configPath() + QStringLiteral(";Hořice"),
                                                              today.configPath() + QStringLiteral(";Most"),
                                                              second.configPath() + QStringLiteral(";Cheb")});
        // Given a season path, SeasonDaysBesides uses it and reports it back. Today's
        // configuration is left out, and the other days keep the season file's order.
        const race::entries::OtherSeasonDays days = race::entries::SeasonDaysBesides(today.configPath(), season);
        QVERIFY2(days.error.isEmpty(), qPrintable(days.error));
        QCOMPARE(days.seasonPath, season);
        QCOMPARE(days.days.size(), 2);
        QCOMPARE(days.days.at(0).label, QStringLiteral("Hořice"));
        QCOMPARE(days.days.at(1).label, QStringLiteral("Cheb"));
        QStringList problems;
        // Riders are gathered day by day in season order: first the first day's start list, then
        // the second day's drivers.dat. There Eva Mala counts as the Eva Malá already taken, and
        // Štěpán Žák loses the trailing blank.
        QCOMPARE(race::entries::SeasonRiders(days.days, &problems),
                 (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("Štěpán Žák")}));
        QVERIFY(problems.isEmpty());
    }

    void theSeasonFoundBesideTheDay()
    {
        QTemporaryDir seasonDir;
        const QString todayFolder = QDir(seasonDir.path()).filePath(QStringLiteral("most"));
        QVERIFY(QDir().mkpath(todayFolder));
        const RaceFolder first;
        // The day's configuration in a folder under the season file.
        QFile config(QDir(todayFolder).filePath(QStringLiteral("gp_zeva.dat")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Written by hand rather than through RaceFolder, so that the configuration lies in a
        // folder below the season file.
        config.write(QStringLiteral("5\r\n%1/\r\n1\r\n").arg(todayFolder).toUtf8());
        config.close();
        // Today's day appears here only as a path relative to the season file.
        const QString season = WriteSeason(seasonDir.path(), {first.configPath() + QStringLiteral(";Hořice"),
                                                              QStringLiteral("most/gp_zeva.dat;Most")});
        const race::entries::OtherSeasonDays days =
            race::entries::SeasonDaysBesides(config.fileName(), QString());
        QCOMPARE(days.seasonPath, season);
        QCOMPARE(days.days.size(), 1);
        QCOMPARE(days.days.at(0).label, QStringLiteral("Hořice"));
    }

    void noSeason()
    {
        const RaceFolder today;
        // With no season path and no season file to be found, the result has neither a path nor
        // days.
        const race::entries::OtherSeasonDays days = race::entries::SeasonDaysBesides(today.configPath(), QString());
        QVERIFY(days.seasonPath.isEmpty());
        QVERIFY(days.days.isEmpty());
    }

    void aSeasonDayThatCannotBeReadIsLeftOut()
    {
        const RaceFolder first;
        first.writeBytes(QStringLiteral("drivers.dat"), QByteArray("\xFF\xFEJ\0", 4));
        const RaceFolder second;
        second.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Eva Malá")});
        QStringList problems;
        // Days are given directly as label and configuration pairs, with no season file. The first
        // day's drivers.dat cannot be read: it adds one problem and no riders, and the second day
        // still counts.
        const QStringList riders = race::entries::SeasonRiders(
            {{QStringLiteral("Hořice"), first.configPath()}, {QStringLiteral("Cheb"), second.configPath()}}, &problems);
        QCOMPARE(riders, QStringList{QStringLiteral("Eva Malá")});
        QCOMPARE(problems.size(), 1);
    }

    void storedAsWindows1250WithCrLf()
    {
        const RaceFolder folder;
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        QString error;
        // storeEntries writes one name per line in Windows-1250, and every line, the last
        // included, ends in CR LF.
        QVERIFY2(day.storeEntries({QStringLiteral("Jan Novák"), QStringLiteral("Štěpán Žák")}, &error),
                 qPrintable(error));
        QCOMPARE(folder.readBytes(QStringLiteral("drivers.dat")),
                 QByteArray("Jan Nov\xE1k\r\n\x8A\x74\xEC\x70\xE1n \x8E\xE1k\r\n"));
        // An empty list is stored too, and leaves drivers.dat with no bytes.
        QVERIFY2(day.storeEntries({}, &error), qPrintable(error));
        QCOMPARE(folder.readBytes(QStringLiteral("drivers.dat")), QByteArray());
    }

    void notStoredAfterTheDraw()
    {
        const RaceFolder folder;
        folder.writeLines(QStringLiteral("drivers.dat"), {QStringLiteral("Jan Novák")});
        testsupport::WriteStartList(folder, {QStringLiteral("Jan Novák")});
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        const QByteArray before = folder.readBytes(QStringLiteral("drivers.dat"));
        QString error;
        // With a drawn start list storeEntries refuses and says a reset is needed. drivers.dat
        // keeps the bytes read before the attempt.
        QVERIFY(!day.storeEntries({QStringLiteral("Eva Malá")}, &error));
        QCOMPARE(error, QStringLiteral("Startovní listina už je vylosovaná; přihlášky lze změnit jen po resetu."));
        QCOMPARE(folder.readBytes(QStringLiteral("drivers.dat")), before);
    }

    void aFailedStoreLeavesTheFile()
    {
        const RaceFolder folder;
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        // A folder where drivers.dat should be: the write fails for everyone.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("drivers.dat")));
        QString error;
        // The failed store reports drivers.dat by full path, and the folder standing in its place
        // is left as it was.
        QVERIFY(!day.storeEntries({QStringLiteral("Eva Malá")}, &error));
        QVERIFY2(error.contains(folder.file(QStringLiteral("drivers.dat"))), qPrintable(error));
        QVERIFY(QFileInfo(folder.file(QStringLiteral("drivers.dat"))).isDir());
    }
};

// QTEST_GUILESS_MAIN runs every private slot under a QCoreApplication, each _data slot feeding
// rows to its test.
QTEST_GUILESS_MAIN(TestEntrySources)
#include "tst_entrysources.moc"
