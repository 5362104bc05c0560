// The file layer under faults: a full disk, a failing sync, a link or a
// folder in a file's place, and a kill at every step of a group write or of
// the reset's backups. Whatever happens, every file is either as before or
// as meant, and the operator reads why in Czech.

#include "race/FileWrites.h"
#include "race/ResetFiles.h"
#include "race/TextFile.h"
#include "support/DiskFull.h"
#include "support/RaceFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using namespace race;
using testsupport::RaceFolder;

Q_DECLARE_METATYPE(race::BackupStage)

namespace {

using Faults = testsupport::DiskFaults;

QString Czech(int error)
{
    return CzechReason(std::error_code(error, std::generic_category()));
}

} // namespace

class TestFileWrites : public QObject
{
    Q_OBJECT
private slots:
    void czechReasons_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("systemCode");   // the same error as the system's own calls report it
        QTest::addColumn<QString>("czech");
#ifdef Q_OS_WIN
        QTest::newRow("no space") << ENOSPC << int(ERROR_DISK_FULL) << u"na disku není místo"_qs;
        QTest::newRow("no space for the file") << ENOSPC << int(ERROR_HANDLE_DISK_FULL) << u"na disku není místo"_qs;
        QTest::newRow("no permission") << EACCES << int(ERROR_ACCESS_DENIED) << u"chybí oprávnění k zápisu"_qs;
        QTest::newRow("read-only disk") << EROFS << int(ERROR_WRITE_PROTECT) << u"disk je jen pro čtení"_qs;
#else
        QTest::newRow("no space") << ENOSPC << ENOSPC << u"na disku není místo"_qs;
        QTest::newRow("no permission") << EACCES << EACCES << u"chybí oprávnění k zápisu"_qs;
        QTest::newRow("read-only disk") << EROFS << EROFS << u"disk je jen pro čtení"_qs;
#endif
    }
    void czechReasons()
    {
        QFETCH(int, error);
        QFETCH(int, systemCode);
        QFETCH(QString, czech);
        QCOMPARE(Czech(error), czech + u" ("_qs + QString::fromLocal8Bit(std::strerror(error)) + u')');
        // The reason comes from the number, whatever words the system has
        // for it.
        QCOMPARE(CzechReason(std::error_code(error, std::generic_category()), u"Zpráva systému"_qs),
                 czech + u" (Zpráva systému)"_qs);
        const std::error_code system(systemCode, std::system_category());
        QCOMPARE(CzechReason(system), czech + u" ("_qs + QString::fromLocal8Bit(system.message()) + u')');
    }

    // A real disk that refuses: a memory file system mounted read-only. The
    // write, its folder and the old file's removal each say so in Czech.
    void readOnlyDiskSaysSo()
    {
        QTemporaryDir mountPoint;
        if (QProcess::execute(u"mount"_qs, {u"-t"_qs, u"tmpfs"_qs, u"-o"_qs, u"size=1m,ro"_qs, u"tmpfs"_qs,
                                            mountPoint.path()})
            != 0)
            QSKIP("no file system can be mounted here");
        QString error;
        const bool written = WriteLines(mountPoint.filePath(u"table.dat"_qs), {u"Eva"_qs}, &error);
        QString folderError;
        const bool made = MakeFolder(mountPoint.filePath(u"vysledky"_qs), &folderError);
        QProcess::execute(u"umount"_qs, {mountPoint.path()});
        QVERIFY(!written);
        QVERIFY2(error.contains(u"disk je jen pro čtení ("_qs), qPrintable(error));
        QVERIFY(!made);
        QVERIFY2(folderError.contains(u"disk je jen pro čtení ("_qs), qPrintable(folderError));
    }

    // An error the operator cannot act on keeps the system's words alone.
    void otherReasonsAsGiven()
    {
        QCOMPARE(Czech(ENOENT), QString::fromLocal8Bit(std::strerror(ENOENT)));
        QCOMPARE(CzechReason(std::error_code(ENOENT, std::generic_category()), u"něco jiného"_qs), u"něco jiného"_qs);
    }

    // A file the system refuses: the reason read from the error the failure
    // left, beside the file's own account of it.
    void reasonOfAFailedFile()
    {
        QTemporaryDir dir;
        QFile missing(dir.filePath(u"chybí/table.dat"_qs));
        QVERIFY(!missing.open(QIODevice::WriteOnly));
        QCOMPARE(CzechReason(missing), missing.errorString());
    }

    // A full disk or a failing sync while one file is written: the old file
    // stays byte for byte, no temporary file is left, and the message names
    // the file and the reason.
    void singleWriteFails_data()
    {
        QTest::addColumn<qint64>("space");
        QTest::addColumn<bool>("syncFails");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no space at all") << qint64(0) << false << u"není místo"_qs;
        QTest::newRow("space for half") << qint64(8) << false << u"není místo"_qs;
        QTest::newRow("sync fails") << qint64(-1) << true << u"chyba vstupu a výstupu"_qs;
    }
    void singleWriteFails()
    {
        QFETCH(qint64, space);
        QFETCH(bool, syncFails);
        QFETCH(QString, reason);
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"Eva"_qs, u"10"_qs});
        const auto before = testsupport::Snapshot(folder);
        Faults faults;
        if (space >= 0) {
            faults.fullFor = u"table.dat"_qs;
            faults.space = space;
        }
        if (syncFails)
            faults.syncFailsFor = u"table.dat"_qs;
        testsupport::FaultsInPlace installed(&faults);
        QString error;
        QVERIFY(!WriteLines(folder.file(u"table.dat"_qs), {u"Eva"_qs, u"17"_qs, u"a mnohem víc"_qs}, &error));
        QVERIFY2(error.contains(folder.file(u"table.dat"_qs)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // A link or a folder where a file is to be written or read: refused, and
    // the link's target is never touched.
    void linksAndFoldersRefused()
    {
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
        RaceFolder folder;
        folder.writeLines(u"elsewhere.txt"_qs, {u"cizí"_qs});
        QVERIFY(QFile::link(folder.file(u"elsewhere.txt"_qs), folder.file(u"table.dat"_qs)));
        QVERIFY(QDir(folder.path()).mkdir(u"roster.dat"_qs));
        QString error;
        QVERIFY(!WriteLines(folder.file(u"table.dat"_qs), {u"x"_qs}, &error));
        QVERIFY2(error.contains(u"symbolický odkaz"_qs), qPrintable(error));
        QCOMPARE(folder.readLines(u"elsewhere.txt"_qs), QStringList{u"cizí"_qs});
        const ReadResult read = ReadLines(folder.file(u"table.dat"_qs));
        QVERIFY(!read.ok && !read.missing);
        QVERIFY2(read.error.contains(u"symbolický odkaz"_qs), qPrintable(read.error));
        QVERIFY(!WriteLines(folder.file(u"roster.dat"_qs), {u"x"_qs}, &error));
        QVERIFY2(error.contains(u"složka"_qs), qPrintable(error));
        QVERIFY(!WriteFiles({{folder.file(u"jizda1.dat"_qs), {u"a"_qs}}, {folder.file(u"table.dat"_qs), {u"b"_qs}}}, &error));
        QVERIFY(!folder.exists(u"jizda1.dat"_qs));
        QVERIFY(!folder.exists(u"jizda1.dat.gpz~novy"_qs));
    }

    // A group whose second file does not fit: neither file changes.
    void groupFailsAsAWhole()
    {
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"old table"_qs});
        const auto before = testsupport::Snapshot(folder);
        Faults faults;
        faults.fullFor = u"table.dat"_qs;
        faults.space = 3;
        testsupport::FaultsInPlace installed(&faults);
        QString error;
        QVERIFY(!WriteFiles({{folder.file(u"jizda2.dat"_qs), {u"heat"_qs}}, {folder.file(u"table.dat"_qs), {u"new table"_qs}}}, &error));
        QVERIFY2(error.contains(u"table.dat"_qs) && error.contains(u"není místo"_qs), qPrintable(error));
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // A kill at every step of a group write: after the next start's
    // completion the files are all old or all new, and nothing else is left.
    void groupKilledAtEveryStep()
    {
        const QStringList oldTable{u"old table"_qs};
        const QStringList newTable{u"new table"_qs, u"17"_qs};
        const QStringList heat{u"Eva"_qs, u"61,25"_qs};
        for (int step = 0; step < 8; ++step) {
            RaceFolder folder;
            folder.writeLines(u"table.dat"_qs, oldTable);
            const auto before = testsupport::Snapshot(folder);
            Faults faults;
            faults.dieAtStep = step;
            bool finished = false;
            {
                testsupport::FaultsInPlace installed(&faults);
                QString error;
                finished = WriteFiles({{folder.file(u"jizda2.dat"_qs), heat}, {folder.file(u"table.dat"_qs), newTable}}, &error);
            }
            QString error;
            QVERIFY2(CompleteInterruptedWrites(folder.data(), &error), qPrintable(error));
            const QStringList files = QDir(folder.path()).entryList(QDir::Files);
            if (folder.exists(u"jizda2.dat"_qs)) {
                QCOMPARE(folder.readLines(u"jizda2.dat"_qs), heat);
                QCOMPARE(folder.readLines(u"table.dat"_qs), newTable);
                QCOMPARE(files, (QStringList{u"gp_zeva.dat"_qs, u"jizda2.dat"_qs, u"table.dat"_qs}));
            } else {
                QVERIFY2(!finished, qPrintable(QString::number(step)));
                QCOMPARE(testsupport::Snapshot(folder), before);
            }
            if (finished)
                QVERIFY(folder.exists(u"jizda2.dat"_qs));
        }
    }

    // The reset's backups and deletions killed at every step: afterwards
    // either the race is whole with its older backups as they were, or it is
    // cleared and every backup holds what its file held.
    void backUpAndRemoveKilledAtEveryStep()
    {
        for (int step = 0; step < 10; ++step) {
            RaceFolder folder;
            folder.writeLines(u"table.dat"_qs, {u"table"_qs});
            folder.writeLines(u"roster.dat"_qs, {u"Eva"_qs});
            folder.writeLines(u"jizda1.dat"_qs, {u"Eva"_qs, u"70"_qs});
            folder.writeBytes(u"table.bak"_qs, "older backup");
            const auto before = testsupport::Snapshot(folder);
            const QStringList names{u"table.dat"_qs, u"roster.dat"_qs, u"extra.dat"_qs, u"jizda1.dat"_qs};
            QStringList files, backups;
            for (const QString &name : names) {
                files << folder.file(name);
                backups << folder.file(name.chopped(4) + u".bak"_qs);
            }
            Faults faults;
            faults.dieAtStep = step;
            bool finished = false;
            {
                testsupport::FaultsInPlace installed(&faults);
                QString error;
                finished = BackUpAndRemove(files, backups, &error);
            }
            QString error;
            QVERIFY2(CompleteInterruptedWrites(folder.data(), &error), qPrintable(error));
            if (folder.exists(u"roster.dat"_qs)) {
                QVERIFY2(!finished, qPrintable(QString::number(step)));
                QCOMPARE(testsupport::Snapshot(folder), before);
                continue;
            }
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                     (QStringList{u"gp_zeva.dat"_qs, u"jizda1.bak"_qs, u"roster.bak"_qs, u"table.bak"_qs}));
            QCOMPARE(folder.readBytes(u"table.bak"_qs), before.value(u"table.dat"_qs));
            QCOMPARE(folder.readBytes(u"roster.bak"_qs), before.value(u"roster.dat"_qs));
            QCOMPARE(folder.readBytes(u"jizda1.bak"_qs), before.value(u"jizda1.dat"_qs));
        }
    }

    // A backup that cannot be written (a full disk) deletes nothing and
    // leaves older backups byte for byte.
    void backUpFailsLeavesEverything()
    {
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"table"_qs});
        folder.writeLines(u"roster.dat"_qs, {u"Eva"_qs});
        folder.writeBytes(u"table.bak"_qs, "older table");
        folder.writeBytes(u"roster.bak"_qs, "older roster");
        const auto before = testsupport::Snapshot(folder);
        Faults faults;
        faults.fullFor = u"roster.bak"_qs;
        testsupport::FaultsInPlace installed(&faults);
        QString error;
        QVERIFY(!BackUpAndRemove({folder.file(u"table.dat"_qs), folder.file(u"roster.dat"_qs)},
                                 {folder.file(u"table.bak"_qs), folder.file(u"roster.bak"_qs)}, &error));
        QVERIFY2(error.contains(u"roster.dat"_qs) && error.contains(u"nic nebylo smazáno"_qs), qPrintable(error));
        QVERIFY2(error.contains(u"není místo"_qs), qPrintable(error));
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // Where a backup-and-remove stopped decides what the reset tells the
    // operator: a backup that failed changed nothing; past the backups the
    // operator is told where the copies are.
    void resetSaysWhereItStopped_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<BackupStage>("stage");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("toldOfCopies");
        QTest::newRow("a backup does not fit") << u"roster.bak"_qs << BackupStage::Backups
                                               << u"nic nebylo smazáno"_qs << false;
        QTest::newRow("the plan does not fit") << u"zapis.plan"_qs << BackupStage::Removal << u"zapis.plan"_qs << true;
    }
    void resetSaysWhereItStopped()
    {
        QFETCH(QString, full);
        QFETCH(BackupStage, stage);
        QFETCH(QString, said);
        QFETCH(bool, toldOfCopies);
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"table"_qs});
        folder.writeLines(u"roster.dat"_qs, {u"Eva"_qs});
        const auto before = testsupport::Snapshot(folder);
        Faults faults;
        faults.fullFor = full;
        testsupport::FaultsInPlace installed(&faults);
        BackupStage failedAt = BackupStage::Backups;
        QString error;
        QVERIFY(!BackUpAndRemove({folder.file(u"table.dat"_qs), folder.file(u"roster.dat"_qs)},
                                 {folder.file(u"table.bak"_qs), folder.file(u"roster.bak"_qs)}, &error, &failedAt));
        QCOMPARE(failedAt, stage);
        QCOMPARE(testsupport::Snapshot(folder), before);
        QVERIFY(!BackUpAndClearStateFiles(folder.data(), &error));
        QVERIFY2(error.contains(said), qPrintable(error));
        QCOMPARE(error.endsWith(u"\nZáloha je uložena vedle něj; program nebude restartován."_qs), toldOfCopies);
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // What a kill leaves of the program's own writes goes at the next start;
    // anything else in the folder stays, the operator's own copies of the
    // race's files among them, whatever they are called.
    void leftoversRemovedAtStart()
    {
        RaceFolder folder;
        for (const QString &name : {u"table.dat.gpz~novy"_qs, u"roster.dat.gpz~Ab12Cd"_qs, u"jizda3.run.gpz~x9Y8z7"_qs,
                                    u"table.bak.gpz~novy"_qs, u"zapis.plan.gpz~Qw3Er4"_qs})
            folder.writeBytes(name, "half");
        const QStringList kept{u"12.dat.kopie1"_qs, u"drivers.dat"_qs, u"drivers.dat.zaloha"_qs, u"gp_zeva.dat"_qs,
                               u"poznamky.txt"_qs, u"roster.dat.Ab12Cd"_qs, u"table.dat"_qs, u"table.dat.backup"_qs,
                               u"table.dat.novy"_qs};
        for (const QString &name : kept) {
            if (name != u"gp_zeva.dat"_qs)
                folder.writeBytes(name, "keep");
        }
        QString error;
        QVERIFY(CompleteInterruptedWrites(folder.data(), &error));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), kept);
    }

    // A plan that is not the program's own and whole is never carried out:
    // it is set aside under a name that says so, the race's files stay as
    // they are, and one Czech notice names the plan and what was wrong.
    void foreignPlanSetAside_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("said");
        QTest::newRow("hand-made, deleting the race") << u"fixture"_qs << u"není to úplný plán"_qs;
        QTest::newRow("naming ..") << u"dotdot"_qs << u"„..“, což není soubor, který program zapisuje"_qs;
        QTest::newRow("naming drivers.dat") << u"drivers"_qs << u"„drivers.dat“, což není soubor"_qs;
        QTest::newRow("staged file not the one listed") << u"checksum"_qs << u"nemá zapsanou velikost a kontrolní součet"_qs;
        QTest::newRow("staged file missing") << u"nostaged"_qs << u"připravený soubor pro „table.dat“ chybí"_qs;
        QTest::newRow("cut short") << u"short"_qs << u"není to úplný plán"_qs;
        QTest::newRow("a link in the way") << u"link"_qs << u"„table.dat“ je symbolický odkaz"_qs;
        QTest::newRow("the plan a folder") << u"folder"_qs << u"je to složka"_qs;
    }
    void foreignPlanSetAside()
    {
        QFETCH(QString, setup);
        QFETCH(QString, said);
        RaceFolder folder;
        folder.copyFixture(u"plan-hand-made"_qs);
        const QString header = u"PLAN ZAPISU GP ZEVA 1"_qs;
        const QByteArray staged = "Eva\r\n10\r\n";
        const QString sum = QString::fromLatin1(QCryptographicHash::hash(staged, QCryptographicHash::Sha256).toHex());
        const QString replace = u"NAHRADIT %1 %2 table.dat"_qs.arg(staged.size()).arg(sum);
        if (setup == u"dotdot") {
            folder.writeLines(u"zapis.plan"_qs, {header, u"SMAZAT .."_qs, u"KONEC"_qs});
        } else if (setup == u"drivers") {
            folder.writeLines(u"zapis.plan"_qs, {header, u"SMAZAT drivers.dat"_qs, u"KONEC"_qs});
        } else if (setup == u"checksum") {
            folder.writeBytes(u"table.dat.gpz~novy"_qs, "Eva\r\n99\r\n");
            folder.writeLines(u"zapis.plan"_qs, {header, replace, u"SMAZAT roster.dat"_qs, u"KONEC"_qs});
        } else if (setup == u"nostaged") {
            folder.writeLines(u"zapis.plan"_qs, {header, replace, u"KONEC"_qs});
        } else if (setup == u"short") {
            folder.writeBytes(u"table.dat.gpz~novy"_qs, staged);
            folder.writeLines(u"zapis.plan"_qs, {header, replace});
        } else if (setup == u"link") {
#ifdef Q_OS_WIN
            QSKIP("QFile::link makes a Windows shortcut (.lnk), not a link the file system follows");
#endif
            folder.writeBytes(u"table.dat.gpz~novy"_qs, staged);
            QVERIFY(QFile::remove(folder.file(u"table.dat"_qs)));
            QVERIFY(QFile::link(folder.file(u"roster.dat"_qs), folder.file(u"table.dat"_qs)));
            folder.writeLines(u"zapis.plan"_qs, {header, replace, u"KONEC"_qs});
        } else if (setup == u"folder") {
            QVERIFY(QFile::remove(folder.file(u"zapis.plan"_qs)));
            QVERIFY(QDir(folder.path()).mkpath(u"zapis.plan/SMAZAT table.dat"_qs));
        }
        auto before = testsupport::Snapshot(folder);
        before.remove(u"zapis.plan"_qs);
        before.remove(u"table.dat.gpz~novy"_qs);
        QString error;
        QString notice;
        QVERIFY2(CompleteInterruptedWrites(folder.data(), &error, &notice), qPrintable(error));
        QVERIFY2(notice.contains(QDir::toNativeSeparators(folder.file(u"zapis.plan"_qs))) && notice.contains(said),
                 qPrintable(notice));
        QVERIFY2(notice.contains(u"odložen jako „zapis.plan.neplatny“"_qs), qPrintable(notice));
        QVERIFY(!QFileInfo::exists(folder.file(u"zapis.plan"_qs)));
        QVERIFY(QFileInfo::exists(folder.file(u"zapis.plan.neplatny"_qs)));
        auto after = testsupport::Snapshot(folder);
        after.remove(u"zapis.plan.neplatny"_qs);
        QCOMPARE(after, before);
    }

    // The program's own plan is carried out, also a second time after a
    // kill in the middle of the first (a staged file already in place).
    void ownPlanCarriedOutTwice()
    {
        RaceFolder folder;
        folder.writeLines(u"table.dat"_qs, {u"old"_qs});
        Faults faults;
        faults.dieAtStep = 3;   // after the plan and the first rename
        {
            testsupport::FaultsInPlace installed(&faults);
            QString error;
            QVERIFY(!WriteFiles({{folder.file(u"jizda2.dat"_qs), {u"heat"_qs}}, {folder.file(u"table.dat"_qs), {u"new"_qs}}}, &error));
        }
        QVERIFY(folder.exists(u"zapis.plan"_qs));
        QVERIFY(folder.readLines(u"zapis.plan"_qs).first().startsWith(u"PLAN ZAPISU"_qs));
        QString error;
        QString notice;
        QVERIFY2(CompleteInterruptedWrites(folder.data(), &error, &notice), qPrintable(error));
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
        QCOMPARE(folder.readLines(u"jizda2.dat"_qs), QStringList{u"heat"_qs});
        QCOMPARE(folder.readLines(u"table.dat"_qs), QStringList{u"new"_qs});
        QVERIFY(!folder.exists(u"zapis.plan"_qs));
    }

    // The same on a real full disk: a small memory file system, filled up.
    void realFullDisk()
    {
        QTemporaryDir mountPoint;
        if (QProcess::execute(u"mount"_qs, {u"-t"_qs, u"tmpfs"_qs, u"-o"_qs, u"size=64k"_qs, u"tmpfs"_qs, mountPoint.path()}) != 0)
            QSKIP("no small file system can be mounted here");
        const QString dir = mountPoint.path() + u'/';
        QString error;
        QVERIFY(WriteLines(dir + u"table.dat"_qs, {u"Eva Černá"_qs, u"10"_qs}, &error));
        const QByteArray before = [&] {
            QFile f(dir + u"table.dat"_qs);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        {
            QFile filler(dir + u"filler"_qs);
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        const QStringList big(4000, u"Jezdec s dlouhým jménem"_qs);
        const bool written = WriteLines(dir + u"table.dat"_qs, big, &error);
        QFile f(dir + u"table.dat"_qs);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        f.close();
        QProcess::execute(u"umount"_qs, {mountPoint.path()});
        QVERIFY(!written);
        QVERIFY2(error.contains(u"není místo"_qs), qPrintable(error));
        QCOMPARE(after, before);
    }

    // A write that finishes leaves no temporary file beside its target.
    void successfulWritesLeaveNothingBehind()
    {
        RaceFolder folder;
        QString error;
        QVERIFY(WriteLines(folder.file(u"extra.dat"_qs), {u"2,1,"_qs}, &error));
        QVERIFY(WriteFiles({{folder.file(u"table.dat"_qs), {u"t"_qs}}, {folder.file(u"roster.dat"_qs), {u"r"_qs}}}, &error));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 (QStringList{u"extra.dat"_qs, u"gp_zeva.dat"_qs, u"roster.dat"_qs, u"table.dat"_qs}));
        QCOMPARE(folder.readBytes(u"extra.dat"_qs), QByteArray("2,1,\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestFileWrites)
#include "tst_filewrites.moc"
