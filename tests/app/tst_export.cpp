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

Run Export(const RaceFolder &folder, const QString &target)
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
                  {QStringLiteral("--config"), folder.configPath(), QStringLiteral("--export"), target});
    // A generous bound only, so that a program waiting for something fails
    // the test instead of hanging it.
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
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
        // The PDF reads back with every rider of the standings.
        QProcess pdftotext;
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
