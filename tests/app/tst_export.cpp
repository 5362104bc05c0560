// gp_zeva --export FOLDER run as the operator runs it: the result files
// (the PDF of the day among them) written without a window or a display, the race files untouched, and a race that cannot
// be read refused with a Czech message and nothing written.

#include "race/RaceDay.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsModel.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

struct Run {
    int exitCode = -1;
    QString err;
};

Run Export(const RaceFolder &folder, const QString &target, const QStringList &more = {})
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // No display to open, and a platform that would need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                  QStringList{QStringLiteral("--config"), folder.configPath(), QStringLiteral("--export"), target} + more);
    // A generous bound only, so that a program waiting for something fails
    // the test instead of hanging it.
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// A memory file system mounted at folder with the options given; false
// where none can be mounted.
bool MountMemory(const QString &folder, const QString &options)
{
    return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                       options, QStringLiteral("tmpfs"), folder}) == 0;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void writesTheResults()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        const auto before = testsupport::Snapshot(folder);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("vysledky"));

        const Run run = Export(folder, target);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(testsupport::Snapshot(folder), before);
        QStringList expected{QStringLiteral("poradi.csv"), QStringLiteral("startovni-listina.csv"),
                             QStringLiteral("vysledky.html"), QStringLiteral("vysledky.pdf")};
        for (int heat = 1; heat <= 6; ++heat)
            expected << QStringLiteral("jizda%1.csv").arg(heat);
        expected.sort();
        QCOMPARE(QDir(target).entryList(QDir::Files, QDir::Name), expected);

        RaceDay day;
        QString error;
        QVERIFY2(folder.load(&day, &error), qPrintable(error));
        day.refresh();
        QFile page(QDir(target).filePath(QStringLiteral("vysledky.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        QCOMPARE(page.readAll(), ResultsHtml(BuildRaceResults(day)));
        // The PDF reads back with every rider of the standings (where
        // pdftotext can be started: not from a Windows test under Wine).
        QProcess pdftotext;
#ifdef Q_OS_WIN
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
        if (!pdftotext.waitForFinished(60000))
            QSKIP("pdftotext (poppler-utils) cannot be started here: the PDF is not read back");
#endif
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         QDir(target).filePath(QStringLiteral("vysledky.pdf")), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        QCOMPARE(pdftotext.exitCode(), 0);
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY(text.contains(QStringLiteral("Průběžné pořadí")));
        for (const QString &name : day.riderNames())
            QVERIFY2(text.contains(name), qPrintable(name));
    }

    void refusesWhatCannotBeRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("named");
        QTest::newRow("score table") << QStringLiteral("table.dat") << QByteArray("Petr\r\nx\r\n")
                                     << QStringLiteral("table.dat");
        QTest::newRow("heat result") << QStringLiteral("jizda2.dat") << QByteArray("\x98\r\n71\r\n")
                                     << QStringLiteral("jizda2.dat");
        QTest::newRow("lap file") << QStringLiteral("jizda3.kola") << QByteArray("1;abc\r\n")
                                  << QStringLiteral("jizda3.kola");
    }
    void refusesWhatCannotBeRead()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, named);
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        folder.writeBytes(file, bytes);
        const auto before = testsupport::Snapshot(folder);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("vysledky"));

        const Run run = Export(folder, target);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(named), qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // The export only reads: beside a running program that holds the
    // race's lock it writes the results, and it takes no lock, completes
    // no plan and removes nothing, not even the program's own leftovers.
    void onlyReads()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        folder.writeBytes(QStringLiteral("table.dat.gpz~Ab12Cd"), "half");
        RaceDay running;
        QString error;
        QVERIFY2(folder.load(&running, &error), qPrintable(error));
        const auto before = testsupport::Snapshot(folder);
        QTemporaryDir out;
        const Run run = Export(folder, out.filePath(QStringLiteral("vysledky")));
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QCOMPARE(testsupport::Snapshot(folder), before);
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("vysledky/poradi.csv"))));
    }

    // A write under way (its plan present) that does not end: the export
    // refuses with the Czech message naming the plan and what to do, writes
    // nothing and leaves the plan.
    void refusesWhileAWriteIsUnderWay()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        folder.writeLines(QStringLiteral("zapis.plan"), {QStringLiteral("PLAN ZAPISU GP ZEVA 1"), QStringLiteral("KONEC")});
        const auto before = testsupport::Snapshot(folder);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("vysledky"));
        const Run run = Export(folder, target);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Zápis právě probíhá, nebo ho program nedokončil: v datové "
                                                 "složce čeká soubor \u201E%1\u201C.")
                                      .arg(QDir::toNativeSeparators(folder.file(QStringLiteral("zapis.plan"))))),
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("Jinak program jednou spusťte (zápis při startu dokončí)")),
                 qPrintable(run.err));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(testsupport::Snapshot(folder), before);
    }

    // On a read-only data folder (a memory file system mounted read-only)
    // the export works.
    void readOnlyDataFolder()
    {
        RaceFolder source(5);
        source.copyFixture(QStringLiteral("results-final"));
        QTemporaryDir mountPoint;
        if (!MountMemory(mountPoint.path(), QStringLiteral("size=1m")))
            QSKIP("no file system can be mounted here");
        const QString data = mountPoint.path() + QLatin1Char('/');
        for (const QString &name : QDir(source.path()).entryList(QDir::Files))
            QFile::copy(source.file(name), data + name);
        QFile config(data + QStringLiteral("gp_zeva.dat"));
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("5\r\n" + QFile::encodeName(data) + "\r\n0\r\n");
        config.close();
        QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), mountPoint.path()});
        QTemporaryDir out;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"),
                      {QStringLiteral("--config"), config.fileName(), QStringLiteral("--export"), out.path()});
        const bool finished = process.waitForFinished(120000);
        QProcess::execute(QStringLiteral("umount"), {mountPoint.path()});
        QVERIFY(finished);
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("poradi.csv"))));
    }

    // A set that cannot be written whole (a folder where one of its files
    // belongs) leaves the previous set as it was and says why.
    void failureKeepsThePreviousSet()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        QTemporaryDir out;
        QVERIFY2(Export(folder, out.path()).exitCode == 0, "first export");
        QVERIFY(QFile::remove(out.filePath(QStringLiteral("vysledky.pdf"))));
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("vysledky.pdf")));
        const auto before = testsupport::Snapshot(out.path());
        folder.writeLines(QStringLiteral("jizda7.dat"), {QStringLiteral("Jízda zrušena"), QStringLiteral("00,00")});
        const Run run = Export(folder, out.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("vysledky.pdf")) && run.err.contains(QStringLiteral("složka")),
                 qPrintable(run.err));
        QCOMPARE(testsupport::Snapshot(out.path()), before);
        QCOMPARE(QDir(out.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("vysledky.pdf")});
    }

    // Into a folder that takes no files (a memory file system mounted
    // read-only): the message names that folder, not the program's own
    // staging folder inside it.
    void aReadOnlyFolderIsNamed()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        QTemporaryDir mountPoint;
        if (!MountMemory(mountPoint.path(), QStringLiteral("size=1m,ro")))
            QSKIP("no file system can be mounted here");
        const Run run = Export(folder, mountPoint.path());
        QProcess::execute(QStringLiteral("umount"), {mountPoint.path()});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("Do složky \u201E%1\u201C nelze zapisovat: disk je jen pro čtení")
                                      .arg(QDir::toNativeSeparators(mountPoint.path()))),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains(QStringLiteral(".gpz~")), qPrintable(run.err));
    }

    // Qt's -platform naming a platform that needs a display, and none there:
    // the export is made all the same, never an abort.
    void aPlatformNamedWithoutADisplay()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        QTemporaryDir out;
        for (const QStringList &platform : {QStringList{QStringLiteral("-platform"), QStringLiteral("xcb")},
                                            QStringList{QStringLiteral("--platform=xcb")}}) {
            const Run run = Export(folder, out.path(), platform);
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("vysledky.pdf"))));
        }
    }

    void folderMissing()
    {
        RaceFolder folder(5);
        folder.copyFixture(QStringLiteral("results-final"));
        const Run run = Export(folder, QString());
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.startsWith(QStringLiteral("Chybí složka")));
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
