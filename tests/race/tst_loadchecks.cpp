// What loading a race day refuses, and what it only warns about: score rows
// the heats cannot have given, files that are not what they seem (links,
// folders, UTF-16, control characters), a data folder that does not exist,
// and a second program on the same folder.

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "support/RaceFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

// Three riders, the second with the given score record (six value lines).
void WriteRace(const RaceFolder &folder, const QStringList &secondRecord)
{
    folder.writeLines(files::Roster(), {u"Eva Černá"_qs, u"Jan Novák"_qs, u"Petr Dvořák"_qs});
    QStringList table{u"Eva Černá"_qs, u"10"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs};
    table << u"Jan Novák"_qs << secondRecord;
    table << u"Petr Dvořák"_qs << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs << u"0"_qs;
    folder.writeLines(files::Table(), table);
}

} // namespace

class TestLoadChecks : public QObject
{
    Q_OBJECT
private slots:
    // Every value of a score record is checked against what confirmed heats
    // can give; the message names the file, the line and the rider. Numbers
    // are still read leniently.
    void scoreRows_data()
    {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("problem");   // empty: loads
        QTest::newRow("two heats, 1st and 4th") << QStringList{u"13"_qs, u"2"_qs, u"1"_qs, u"4"_qs, u"0"_qs, u"0"_qs} << QString();
        QTest::newRow("four heats, run-off last") << QStringList{u"30"_qs, u"4"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"2"_qs} << QString();
        QTest::newRow("lenient numbers") << QStringList{u" 1 3xyz"_qs, u"2.4"_qs, u"1"_qs, u"4,"_qs, u""_qs, u"abc"_qs} << QString();
        QTest::newRow("heats ridden negative") << QStringList{u"0"_qs, u"-1"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"řádek 10 (jezdec 2, Jan Novák): počet odjetých jízd musí být 0 až 4, je -1"_qs;
        QTest::newRow("five heats") << QStringList{u"10"_qs, u"5"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs} << u"řádek 10"_qs;
        QTest::newRow("place above ten") << QStringList{u"0"_qs, u"1"_qs, u"11"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"řádek 11 (jezdec 2, Jan Novák): umístění v 1. odjeté jízdě musí být 1 až 10, je 11"_qs;
        QTest::newRow("no place for a heat ridden") << QStringList{u"0"_qs, u"2"_qs, u"3"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"řádek 12"_qs;
        QTest::newRow("place of a heat not ridden") << QStringList{u"10"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"2"_qs, u"0"_qs} << u"řádek 13 (jezdec 2, Jan Novák): umístění v 3. jízdě je 2, ale jezdec odjel jen 1 jízdu."_qs;
        QTest::newRow("place of a heat not ridden, two ridden") << QStringList{u"14"_qs, u"2"_qs, u"1"_qs, u"3"_qs, u"0"_qs, u"2"_qs} << u"umístění v 4. jízdě je 2, ale jezdec odjel jen 2 jízdy."_qs;
        QTest::newRow("points without a heat") << QStringList{u"3"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"body musí být 0 až 0 (za 0 odjetých jízd), jsou 3."_qs;
        QTest::newRow("points above one heat") << QStringList{u"11"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"body musí být 0 až 10 (za 1 odjetou jízdu), jsou 11."_qs;
        QTest::newRow("points above the heats") << QStringList{u"21"_qs, u"2"_qs, u"1"_qs, u"1"_qs, u"0"_qs, u"0"_qs} << u"řádek 9 (jezdec 2, Jan Novák): body musí být 0 až 20 (za 2 odjeté jízdy), jsou 21."_qs;
        QTest::newRow("points negative") << QStringList{u"-3"_qs, u"1"_qs, u"6"_qs, u"0"_qs, u"0"_qs, u"0"_qs} << u"řádek 9"_qs;
        QTest::newRow("huge points") << QStringList{u"40000"_qs, u"4"_qs, u"1"_qs, u"1"_qs, u"1"_qs, u"1"_qs} << u"řádek 9"_qs;
    }
    void scoreRows()
    {
        QFETCH(QStringList, record);
        QFETCH(QString, problem);
        RaceFolder folder;
        WriteRace(folder, record);
        const auto before = testsupport::Snapshot(folder);
        RaceDay day;
        QString error;
        const bool loaded = folder.load(&day, &error);
        QCOMPARE(testsupport::Snapshot(folder), before);
        if (problem.isEmpty()) {
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(day.riderCount(), 3);
            return;
        }
        QVERIFY(!loaded);
        QVERIFY2(error.contains(folder.file(files::Table())), qPrintable(error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        QCOMPARE(day.riderCount(), 0);
    }

    // A name of table.dat that differs from the start list loads, with a
    // warning naming the line; the start list's name is the rider's.
    void namesThatDiffer()
    {
        RaceFolder folder;
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QStringList table = folder.readLines(files::Table());
        table[7] = u"Jan Nowak"_qs;
        folder.writeLines(files::Table(), table);
        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        QCOMPARE(day.riderName(2), u"Jan Novák"_qs);
        QCOMPARE(day.loadWarnings().size(), 1);
        QVERIFY2(day.loadWarnings().first().contains(u"řádek 8: jezdec 2 se tam jmenuje „Jan Nowak“"_qs),
                 qPrintable(day.loadWarnings().first()));
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QVERIFY(folder.load(&day, &error));
        QVERIFY(day.loadWarnings().isEmpty());
    }

    // A name the draw could never have stored, longer than a name of
    // drivers.dat may be, is refused at load with its file and line named;
    // forty characters still load.
    void longNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("problem");   // empty: loads
        QTest::newRow("roster.dat, forty") << files::Roster() << 40 << QString();
        QTest::newRow("roster.dat, forty-one") << files::Roster() << 41 << u"řádek 2: jméno má 41 znaků"_qs;
        QTest::newRow("roster.dat, ten million") << files::Roster() << 10000000 << u"řádek 2: jméno má 10000000 znaků"_qs;
        QTest::newRow("table.dat, forty") << files::Table() << 40 << QString();
        QTest::newRow("table.dat, forty-one") << files::Table() << 41 << u"řádek 8 (jezdec 2): jméno má 41 znaků"_qs;
        QTest::newRow("table.dat, ten million") << files::Table() << 10000000 << u"řádek 8 (jezdec 2): jméno má"_qs;
    }
    void longNames()
    {
        QFETCH(QString, file);
        QFETCH(int, length);
        QFETCH(QString, problem);
        RaceFolder folder;
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QStringList lines = folder.readLines(file);
        lines[file == files::Roster() ? 1 : 7] = QString(length, u'ř');
        folder.writeLines(file, lines);
        RaceDay day;
        QString error;
        const bool loaded = folder.load(&day, &error);
        if (problem.isEmpty()) {
            QVERIFY2(loaded, qPrintable(error));
            return;
        }
        QVERIFY(!loaded);
        QVERIFY2(error.contains(folder.file(file)) && error.contains(problem), qPrintable(error.left(300)));
        QVERIFY(error.size() < 1000);
    }

    // State files that are not regular files, and a data folder that is not
    // there, stop the loading with a message naming them; nothing is shown
    // as a fresh race.
    void fileKinds_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("problem");
        QTest::newRow("roster.dat a link") << u"rosterlink"_qs << u"roster.dat"_qs << u"symbolický odkaz"_qs;
        QTest::newRow("roster.dat a link loop") << u"rosterloop"_qs << u"roster.dat"_qs << u"symbolický odkaz"_qs;
        QTest::newRow("table.dat a link") << u"tablelink"_qs << u"table.dat"_qs << u"symbolický odkaz"_qs;
        QTest::newRow("a heat result a folder") << u"heatdir"_qs << u"jizda3.dat"_qs << u"není obyčejný soubor"_qs;
        QTest::newRow("a run file a folder") << u"rundir"_qs << u"jizda2.run"_qs << u"není obyčejný soubor"_qs;
        // Named as line 2 of the configuration has it.
        QTest::newRow("data folder missing") << u"nofolder"_qs << u"/chybi/"_qs << u"neexistuje"_qs;
#ifdef Q_OS_WIN
        // Drive Q: is not there (nor under Wine, which has C: and Z:).
        QTest::newRow("data drive missing") << u"nodrive"_qs << u"Q:\\závod\\data"_qs
                                            << u"Jednotka Q: není připojena"_qs;
#endif
    }
    void fileKinds()
    {
        QFETCH(QString, fault);
        QFETCH(QString, named);
        QFETCH(QString, problem);
#ifdef Q_OS_WIN
        if (fault.endsWith(u"link"_qs) || fault.endsWith(u"loop"_qs))
            QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
        RaceFolder folder;
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QDir dir(folder.path());
        if (fault == u"rosterlink"_qs) {
            QVERIFY(dir.rename(files::Roster(), u"elsewhere.dat"_qs));
            QVERIFY(QFile::link(folder.file(u"elsewhere.dat"_qs), folder.file(files::Roster())));
        } else if (fault == u"rosterloop"_qs) {
            QVERIFY(QFile::remove(folder.file(files::Roster())));
            QVERIFY(QFile::link(folder.file(u"loop.dat"_qs), folder.file(files::Roster())));
            QVERIFY(QFile::link(folder.file(files::Roster()), folder.file(u"loop.dat"_qs)));
        } else if (fault == u"tablelink"_qs) {
            QVERIFY(dir.rename(files::Table(), u"elsewhere.dat"_qs));
            QVERIFY(QFile::link(folder.file(u"elsewhere.dat"_qs), folder.file(files::Table())));
        } else if (fault == u"heatdir"_qs) {
            QVERIFY(dir.mkdir(files::Heat(3)));
        } else if (fault == u"rundir"_qs) {
            QVERIFY(dir.mkdir(files::Run(2)));
        } else if (fault == u"nofolder"_qs) {
            folder.writeConfig({u"5"_qs, folder.dataDir() + u"chybi/"_qs, u"1"_qs});
        } else if (fault == u"nodrive"_qs) {
            folder.writeConfig({u"5"_qs, u"Q:\\závod\\data\\"_qs, u"1"_qs});
        }
        const auto before = testsupport::Snapshot(folder);
        RaceDay day;
        QString error;
        QVERIFY(!folder.load(&day, &error));
        QVERIFY2(error.contains(named) && error.contains(problem), qPrintable(error));
        QVERIFY(!day.hasStartList());
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // The configuration as a person saves it: UTF-8 with or without its
    // mark reads as Windows-1250 does; UTF-16, NUL and control characters
    // are refused with the file named.
    void configurationEncodings_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QByteArray>("lastLine");
        QTest::addColumn<QString>("problem");   // empty: loads
        // A word with a caron after the number shows how the line was read.
        QTest::newRow("Windows-1250") << QByteArray() << QByteArray("3 \xE8\x61s") << u"„3 čas“ není číslo"_qs;
        QTest::newRow("UTF-8") << QByteArray() << QByteArray("3 \xC4\x8D" "as") << u"„3 čas“ není číslo"_qs;
        QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF") << QByteArray("3") << QString();
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE") << QByteArray("3") << u"UTF-16"_qs;
        QTest::newRow("NUL") << QByteArray() << QByteArray("3\x00", 2) << u"řádek 3 obsahuje řídicí znak"_qs;
        QTest::newRow("control character") << QByteArray() << QByteArray("\x1B[3") << u"řádek 3"_qs;
    }
    void configurationEncodings()
    {
        QFETCH(QByteArray, prefix);
        QFETCH(QByteArray, lastLine);
        QFETCH(QString, problem);
        RaceFolder folder;
        folder.writeBytes(u"gp_zeva.dat"_qs, prefix + "4\r\n" + folder.dataDir().toUtf8() + "\r\n" + lastLine + "\r\n");
        RaceDay day;
        QString error;
        const bool loaded = folder.load(&day, &error);
        if (problem.isEmpty()) {
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(day.lapCount(), 4);
            QCOMPARE(day.drawRounds(), 3);
            QCOMPARE(day.folder(), folder.data());
            return;
        }
        QVERIFY(!loaded);
        QVERIFY2(error.contains(u"gp_zeva.dat"_qs) && error.contains(problem), qPrintable(error));
    }

    // A second program on the folder is refused with the message the
    // operator reads; once the first is gone (even killed), the folder is free.
    // A lock no program holds any more never locks the race out: an empty
    // one (a power cut while it was written) is stale; one that is a
    // folder or a link is named; one from another computer is taken over
    // only when the operator agrees to the question naming that computer,
    // the time and the lock file.
    void staleLocks_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("answer");       // -1: no question, 0: Storno, 1: OK
        QTest::addColumn<QString>("problem");  // empty: loads
        QTest::newRow("empty, from a power cut") << u"empty"_qs << -1 << QString();
        QTest::newRow("a folder") << u"folder"_qs << -1 << u"je složka"_qs;
        QTest::newRow("a link") << u"link"_qs << -1 << u"symbolický odkaz"_qs;
        QTest::newRow("another computer, taken over") << u"other"_qs << 1 << QString();
        QTest::newRow("another computer, Storno") << u"other"_qs << 0 << u"na počítači „nahradni-notebook“"_qs;
        QTest::newRow("another computer, nobody asked") << u"other"_qs << -1 << u"na počítači „nahradni-notebook“"_qs;
        // A crashed copy's process id given again (Windows and Wine soon do):
        // to this very program started again, or (told on Windows) to a copy
        // on another folder that started after the lock was written.
        QTest::newRow("this program's own id") << u"own"_qs << -1 << QString();
#ifdef Q_OS_WIN
        QTest::newRow("an id a later copy has") << u"reused"_qs << -1 << QString();
#endif
        QTest::newRow("the id of the copy that wrote it")
            << u"running"_qs << -1 << u"Závod v této složce už běží v jiném okně programu."_qs;
    }
    void staleLocks()
    {
        QFETCH(QString, lock);
        QFETCH(int, answer);
        QFETCH(QString, problem);
#ifdef Q_OS_WIN
        if (lock == u"link")
            QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
        RaceFolder folder;
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        RaceFolder other;   // the folder of another copy, gone after that copy
        QProcess holder;
        const auto holderGone = qScopeGuard([&holder] {
            holder.kill();
            holder.waitForFinished(-1);
        });
        const QString lockPath = folder.file(u"gp_zeva.lock"_qs);
        const QString lockShown = QDir::toNativeSeparators(lockPath);   // as the operator reads it
        if (lock == u"empty") {
            folder.writeBytes(u"gp_zeva.lock"_qs, {});
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        } else if (lock == u"folder") {
            QVERIFY(QDir(folder.path()).mkdir(u"gp_zeva.lock"_qs));
        } else if (lock == u"link") {
            QVERIFY(QFile::link(folder.file(u"elsewhere"_qs), lockPath));
        } else if (lock == u"own") {
            // A lock as this program writes it, left as if by a crash.
            QByteArray own;
            {
                QLockFile held(folder.file(u"held.lock"_qs));
                QVERIFY(held.tryLock(0));
                own = folder.readBytes(u"held.lock"_qs);
            }
            QVERIFY(!own.isEmpty());
            folder.writeBytes(u"gp_zeva.lock"_qs, own);
        } else if (lock == u"reused" || lock == u"running") {
            // The lock of a copy holding another folder, as if written
            // before that copy started or after.
            WriteRace(other, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
            holder.start(QCoreApplication::applicationDirPath() + u"/gpz_lock_holder"_qs, {other.configPath()});
            QVERIFY(holder.waitForStarted());
            QVERIFY2(holder.waitForReadyRead(30000), holder.readAllStandardError().constData());
            folder.writeBytes(u"gp_zeva.lock"_qs, other.readBytes(u"gp_zeva.lock"_qs));
            if (lock == u"reused") {
                QFile file(lockPath);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                         QFileDevice::FileModificationTime));
            }
        } else {
            folder.writeBytes(u"gp_zeva.lock"_qs, "4242\ngp_zeva\nnahradni-notebook\n");
        }
        QStringList asked;
        RaceDay day;
        if (answer >= 0)
            day.setLockQuestion([&](const QString &question) {
                asked << question;
                return answer == 1;
            });
        QString error;
        const bool loaded = folder.load(&day, &error);
        if (lock == u"other" && answer >= 0) {
            QCOMPARE(asked.size(), 1);
            QVERIFY2(asked.first().startsWith(u"Závod v této složce je otevřený na počítači „nahradni-notebook“"_qs)
                         && asked.first().contains(lockShown)
                         && asked.first().endsWith(u"Pokud na něm neběží, lze pokračovat. Pokračovat?"_qs),
                     qPrintable(asked.first()));
        }
        if (problem.isEmpty()) {
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(day.riderCount(), 3);
            return;
        }
        QVERIFY(!loaded);
        QVERIFY2(error.contains(problem), qPrintable(error));
        if (lock != u"other" && lock != u"running")
            QVERIFY2(error.contains(lockShown), qPrintable(error));
    }

    // A configuration whose data folder lies outside its own folder (a race
    // folder copied with its absolute path) is asked about before anything
    // in that data folder is touched; Storno leaves it exactly as it was,
    // with no lock and nothing to tell. Reading without writing never asks.
    void dataFolderElsewhere_data()
    {
        QTest::addColumn<int>("answer");   // -1 no question set, 0 Storno, 1 OK
        QTest::addColumn<bool>("toRead");
        QTest::newRow("Storno") << 0 << false;
        QTest::newRow("OK") << 1 << false;
        QTest::newRow("no question set") << -1 << false;
        QTest::newRow("only read") << 0 << true;
    }
    void dataFolderElsewhere()
    {
        QFETCH(int, answer);
        QFETCH(bool, toRead);
        RaceFolder original;
        WriteRace(original, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        RaceFolder copy;
        copy.writeConfig({u"5"_qs, original.dataDir(), u"0"_qs});
        const auto before = testsupport::Snapshot(original);

        QStringList asked;
        bool lockedWhenAsked = false;
        RaceDay day;
        if (answer >= 0)
            day.setFolderQuestion([&](const QString &question) {
                asked << question;
                lockedWhenAsked = QFile::exists(original.file(files::Lock()));
                return answer == 1;
            });
        QString error = u"untouched"_qs;
        const bool loaded = toRead ? day.loadToRead(copy.configPath(), &error) : day.load(copy.configPath(), &error);
        if (toRead || answer < 0) {
            QVERIFY(asked.isEmpty());
            QVERIFY2(loaded, qPrintable(error));
            return;
        }
        QCOMPARE(asked.size(), 1);
        QVERIFY(!lockedWhenAsked);
        const QString shown = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(original.path()).absoluteFilePath()));
        QVERIFY2(asked.first().contains(shown), qPrintable(asked.first()));
        if (answer == 1) {
            QVERIFY2(loaded, qPrintable(error));
            QCOMPARE(day.riderCount(), 3);
            return;
        }
        QVERIFY(!loaded);
        QCOMPARE(error, QString());
        QCOMPARE(testsupport::Snapshot(original), before);
    }

    void oneProgramPerFolder()
    {
        RaceFolder folder;
        WriteRace(folder, {u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs, u"0"_qs});
        QProcess holder;
        holder.start(QCoreApplication::applicationDirPath() + u"/gpz_lock_holder"_qs, {folder.configPath()});
        QVERIFY(holder.waitForStarted());
        QVERIFY2(holder.waitForReadyRead(10000), holder.readAllStandardError().constData());
        RaceDay day;
        QString error;
        QVERIFY(!folder.load(&day, &error));
        QCOMPARE(error, u"Závod v této složce už běží v jiném okně programu."_qs);
        QVERIFY(!day.hasStartList() || day.riderCount() == 0);
        // Two race days of one program share the folder.
        holder.kill();  // SIGKILL; TerminateProcess on Windows
        QVERIFY(holder.waitForFinished(5000));
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        RaceDay second;
        QVERIFY2(folder.load(&second, &error), qPrintable(error));
        QCOMPARE(second.riderCount(), 3);
    }
};

QTEST_GUILESS_MAIN(TestLoadChecks)
#include "tst_loadchecks.moc"
