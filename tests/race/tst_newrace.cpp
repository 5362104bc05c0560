// A new race folder made in one step, the folders it refuses, the folder it
// is offered in, and where the program looks for its configuration.

#include "race/NewRace.h"
#include "race/RaceFiles.h"
#include "race/NewRaceTree.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace race;
using testsupport::DemoSources;
using testsupport::ExpectedNewRace;
using testsupport::Tree;

namespace {

// Makes the file together with any missing parent folders, so a path such as "data/drivers.dat"
// under a new race folder needs one call. A failed QVERIFY here returns only from this helper, but
// the calling test is still marked failed.
void Touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A few bytes, so the file is not empty.
    file.write("x\r\n");
}

} // namespace

class TestNewRace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The user's folders are temporary ones: nothing here reaches the
        // real home folder.
        QVERIFY(m_home.isValid());
        // The environment is changed before anything asks QStandardPaths for a folder, so
        // UserConfigPath and the expected tree fall inside m_home.
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
        // Every row starts with no configuration named by the environment; configLookup sets this
        // variable only for its own rows and unsets it again.
        qunsetenv("GP_ZEVA_CONFIG");
        // The application name is part of the path AppConfigLocation gives, so it has to be set
        // before the check below.
        QCoreApplication::setApplicationName(QStringLiteral("gp_zeva"));
#ifndef Q_OS_WIN   // Windows' own folders follow no variable
        // Proves the redirection took effect before any test writes into the user's configuration
        // folder.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).startsWith(m_home.path()));
#endif
        // Checks that the expected listing includes the finishing image, so the tree comparisons
        // below also cover the copied images.
        QVERIFY(ExpectedNewRace(m_home.path()).contains(QStringLiteral("images/konecne.jpg")));
    }

    void createsRace_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("existsEmpty");
        QTest::newRow("absent folder") << u"race"_qs << false;
        QTest::newRow("absent parents too") << u"a/b/race"_qs << false;
        QTest::newRow("existing empty folder") << u"race"_qs << true;
        QTest::newRow("name with Czech letters") << u"Závod Žďár"_qs << false;
        // Letters Windows-1250 has not: the configuration is UTF-8.
        QTest::newRow("name in Cyrillic") << u"Гонка"_qs << false;
        QTest::newRow("a Spanish letter") << u"Año 2026"_qs << false;
    }
    void createsRace()
    {
        QFETCH(QString, relative);
        QFETCH(bool, existsEmpty);
        // A fresh temporary folder for each row, so one row's race folder cannot make the next
        // row's folder look used.
        QTemporaryDir dir;
        const QString folder = dir.filePath(relative);
        if (existsEmpty)
            QVERIFY(QDir().mkpath(folder));
        QString error;
        // The error text is passed to QVERIFY2 so that a failure prints why creation failed.
        QVERIFY2(CreateNewRace(folder, DemoSources(), &error), qPrintable(error));
        QCOMPARE(Tree(folder), ExpectedNewRace(folder));
        // The configuration reads back naming the race's data folder.
        Config config;
        QVERIFY2(ReadConfig(RaceConfigFile(folder), &config, &error), qPrintable(error));
        // The data folder is the race folder plus "/data/", with a trailing slash: for ".../race"
        // it is ".../race/data/".
        QCOMPARE(config.dataDir, folder + u"/data/"_qs);
        // An empty question means there is nothing to ask at start, because the data folder is the
        // one beside the configuration.
        QVERIFY(DataFolderElsewhereQuestion(RaceConfigFile(folder), config).isEmpty());
        // Moved (or copied) elsewhere, the race uses the data beside it and
        // nothing is asked at start.
        const QString moved = dir.filePath(u"Přesunutý závod"_qs);
        // The new name has Czech letters too, so the move also exercises non-ASCII paths.
        QVERIFY(QDir().rename(folder, moved));
        QVERIFY2(ReadConfig(RaceConfigFile(moved), &config, &error), qPrintable(error));
        // After the move the data folder follows the configuration file's new place, not the
        // folder where it was written.
        QCOMPARE(config.dataDir, moved + u"/data/"_qs);
        QVERIFY(DataFolderElsewhereQuestion(RaceConfigFile(moved), config).isEmpty());
    }

    // A folder in use, or something other than a folder where the race's
    // folder would be, is refused named for what it is, and left as it is.
    void refusesFolderInUse_data()
    {
        QTest::addColumn<QString>("content");   // a path under the folder, or "=file", "=dangling" for the folder itself
        QTest::addColumn<QString>("said");
        // The first four rows expect the same fragment: any file, hidden or inside a subfolder,
        // makes the folder count as in use.
        const QString inUse = u"není prázdná"_qs;
        QTest::newRow("a file") << u"notes.txt"_qs << inUse;
        QTest::newRow("a hidden file") << u".hidden"_qs << inUse;
        QTest::newRow("a race already") << u"gp_zeva.dat"_qs << inUse;
        QTest::newRow("a file in a subfolder") << u"data/drivers.dat"_qs << inUse;
        QTest::newRow("a file where the folder would be") << u"=file"_qs << u"je soubor"_qs;
        QTest::newRow("a broken link where the folder would be") << u"=dangling"_qs
                                                                 << u"symbolický odkaz, který nikam nevede"_qs;
    }
    void refusesFolderInUse()
    {
        QFETCH(QString, content);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("race"));
        // Puts a plain file at the race folder's own path instead of filling a folder.
        if (content == u"=file") {
            Touch(folder);
        } else if (content == u"=dangling") {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
            // The link target "gone" is never created, so the link dangles.
            QVERIFY(QFile::link(dir.filePath(u"gone"_qs), folder));
        } else {
            Touch(folder + QLatin1Char('/') + content);
        }
        // A snapshot of the whole temporary folder, so any file left beside the race folder would
        // show up as well.
        const auto before = Tree(dir.path());
        QString error;
        QVERIFY(!CreateNewRace(folder, DemoSources(), &error));
        QVERIFY2(error.contains(said), qPrintable(error));
        // The message names the folder with the platform's separators.
        QVERIFY2(error.contains(QDir::toNativeSeparators(folder)), qPrintable(error));
        QCOMPARE(Tree(dir.path()), before);
    }

    // A folder that cannot be made is told with why: a file or a broken link
    // in its path, a read-only disk.
    void saysWhyNoFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("a file in the path") << u"file"_qs << u"v cestě je soubor"_qs;
        QTest::newRow("a broken link in the path") << u"dangling"_qs << u"který nikam nevede"_qs;
        QTest::newRow("a read-only disk") << u"readonly"_qs << u"disk je jen pro čtení"_qs;
    }
    void saysWhyNoFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        QTemporaryDir dir;
        // The race folder would go inside "above", and the row's kind decides what stands in the
        // way there.
        const QString above = dir.filePath(QStringLiteral("above"));
        if (kind == u"file") {
            Touch(above);
        } else if (kind == u"dangling") {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
            QVERIFY(QFile::link(dir.filePath(u"gone"_qs), above));
        } else {
            QVERIFY(QDir().mkpath(above));
            // Mounting needs privileges; if the mount fails the row is skipped rather than failed.
            if (QProcess::execute(u"mount"_qs, {u"-t"_qs, u"tmpfs"_qs, u"-o"_qs, u"ro,size=64k"_qs, u"tmpfs"_qs, above}) != 0)
                QSKIP("no read-only file system can be mounted here");
        }
        const QString folder = above + QStringLiteral("/race");
        QString error;
        const bool created = CreateNewRace(folder, DemoSources(), &error);
        // Unmounts before any check, because a failing QVERIFY returns at once and would leave the
        // file system mounted.
        if (kind == u"readonly")
            QProcess::execute(u"umount"_qs, {above});
        QVERIFY(!created);
        // Every cause shares the "nelze vytvořit: " prefix, followed by the row's specific reason.
        QVERIFY2(error.contains(u"nelze vytvořit: "_qs) && error.contains(said), qPrintable(error));
    }

    // A race that cannot be completed leaves the folder as it was found.
    void failedRaceLeavesNothing_data()
    {
        QTest::addColumn<bool>("existsEmpty");
        QTest::newRow("absent folder") << false;
        QTest::newRow("existing empty folder") << true;
    }
    void failedRaceLeavesNothing()
    {
        QFETCH(bool, existsEmpty);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("race"));
        if (existsEmpty)
            QVERIFY(QDir().mkpath(folder));
        const auto before = Tree(dir.path());
        QString error;
        // The demo lineup folder is kept but the other source points at "none", which is never
        // made, so creation cannot complete and the error names the images.
        QVERIFY(!CreateNewRace(folder, {DemoSources().lineupDir, dir.filePath(QStringLiteral("none"))}, &error));
        QVERIFY2(error.contains(QStringLiteral("Obrázky")), qPrintable(error));
        // An absent folder must stay absent and an empty one must stay empty.
        QCOMPARE(Tree(dir.path()), before);
    }

    void freeRaceFolder_data()
    {
        QTest::addColumn<QStringList>("present");   // paths under the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing there") << QStringList{} << u"GP"_qs;
        // A trailing slash marks a folder to make; other entries are made as files.
        QTest::newRow("empty folder taken as it is") << QStringList{u"GP/"_qs} << u"GP"_qs;
        // A used "GP" moves on to "GP 2"; numbering starts at 2, not 1.
        QTest::newRow("used folder: the second") << QStringList{u"GP/a"_qs} << u"GP 2"_qs;
        QTest::newRow("second empty") << QStringList{u"GP/a"_qs, u"GP 2/"_qs} << u"GP 2"_qs;
        QTest::newRow("two used: the third") << QStringList{u"GP/a"_qs, u"GP 2/a"_qs} << u"GP 3"_qs;
        // A file with the name counts as taken, just like a used folder.
        QTest::newRow("a file of that name") << QStringList{u"GP"_qs} << u"GP 2"_qs;
    }
    void freeRaceFolder()
    {
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        for (const QString &path : present) {
            if (path.endsWith(QLatin1Char('/')))
                QVERIFY(QDir().mkpath(dir.filePath(path)));
            else
                Touch(dir.filePath(path));
        }
        // Only the name changes: the result stays in the same parent folder as the requested path.
        QCOMPARE(FreeRaceFolder(dir.filePath(QStringLiteral("GP"))), dir.filePath(expected));
    }

    void configLookup_data()
    {
        QTest::addColumn<QString>("named");         // what the command line names
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QStringList>("present");   // "work", "user", "named"
        QTest::addColumn<QString>("expected");      // "work", "user", "named", "env"
        QTest::addColumn<bool>("found");
        const QStringList all{u"work"_qs, u"user"_qs, u"named"_qs};
        // The test replaces "NAMED" with the full path of named.dat, because the temporary folder
        // is known only there.
        const QString config = u"NAMED"_qs;
        QTest::newRow("named before everything") << config << u"ENV"_qs << all << u"named"_qs << true;
        // The named file is missing, yet the lookup still reports it and does not fall back to the
        // work or user file, although both exist.
        QTest::newRow("named missing: no other place") << config << QString() << QStringList{u"work"_qs, u"user"_qs} << u"named"_qs << false;
        // env.dat is never in "present", so the environment's path wins even though its file does
        // not exist, and found is false.
        QTest::newRow("environment next") << QString() << u"ENV"_qs << all << u"env"_qs << false;
        QTest::newRow("working folder next") << QString() << QString() << all << u"work"_qs << true;
        QTest::newRow("user folder last") << QString() << QString() << QStringList{u"user"_qs} << u"user"_qs << true;
        // With nothing anywhere, the path reported is the working folder's file.
        QTest::newRow("nowhere") << QString() << QString() << QStringList{} << u"work"_qs << false;
    }
    void configLookup()
    {
#ifdef Q_OS_WIN
        QSKIP("the usual configuration is c:\\gp_zeva.dat there (tst_racefiles), and the user's folder "
              "cannot be moved to a test folder");
#endif
        QFETCH(QString, named);
        QFETCH(QString, environment);
        QFETCH(QStringList, present);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        QTemporaryDir work;
        // Saved so the working folder can be restored for the rows and tests that follow.
        const QString previous = QDir::currentPath();
        // The temporary folder becomes the working folder, so the relative "gp_zeva.dat" resolves
        // inside it.
        QVERIFY(QDir::setCurrent(work.path()));
        const QString namedPath = work.filePath(QStringLiteral("named.dat"));
        const QString user = UserConfigPath();
        // The "work" entry is the bare relative name, so a lookup that settles on the working
        // folder is expected to return the path in that form.
        const QMap<QString, QString> places{{u"work"_qs, u"gp_zeva.dat"_qs}, {u"user"_qs, user},
                                            {u"named"_qs, namedPath}, {u"env"_qs, work.filePath(u"env.dat"_qs)}};
        for (const QString &place : present)
            Touch(places.value(place));
        named.replace(u"NAMED"_qs, namedPath);
        if (!environment.isEmpty())
            qputenv("GP_ZEVA_CONFIG", QFile::encodeName(places.value(u"env"_qs)));

        const ConfigLookup lookup = FindConfig(named);
        // Clean-up runs before the comparisons, because a failing QCOMPARE returns at once.
        // Otherwise the variable, the user file in the shared m_home, and the changed working
        // folder would carry into the next row.
        qunsetenv("GP_ZEVA_CONFIG");
        QFile::remove(user);
        QDir::setCurrent(previous);

        QCOMPARE(lookup.path, places.value(expected));
        QCOMPARE(lookup.found, found);
        // The lookup counts as named both for the command line and for the environment variable.
        QCOMPARE(lookup.named, expected == u"named"_qs || expected == u"env"_qs);
        QCOMPARE(lookup.inUserFolder, expected == u"user"_qs);
        if (!lookup.named) {
            // When nothing is named, the places are searched in order: the working folder as an
            // absolute path, then the user folder.
            const QStringList searched{work.filePath(u"gp_zeva.dat"_qs), QFileInfo(user).absoluteFilePath()};
            QCOMPARE(lookup.searched, searched);
            // The message for a missing configuration lists every searched place with native
            // separators.
            const QString message = NoConfigMessage(lookup);
            for (const QString &place : searched)
                QVERIFY2(message.contains(QDir::toNativeSeparators(place)), qPrintable(message));
        }
    }

private:
    QTemporaryDir m_home;
};

QTEST_GUILESS_MAIN(TestNewRace)
#include "tst_newrace.moc"
