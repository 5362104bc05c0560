// gp_zeva --season FILE run as the organiser runs it: the season's files
// written beside the season file without a window or a display, the race days
// untouched, and a season file with a fault refused with its line named.

#include "print/PdfText.h"
#include "race/results/CsvExport.h"
#include "race/season/SeasonDays.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {

// Result of one program run: the exit code, or -1 if the process did not end normally (it crashed
// or was killed), and everything it wrote to standard error.
struct Run {
    int exitCode = -1;
    QString err;
};

// Runs the built gp_zeva with --season, the path and any extra arguments, and waits for it to
// finish. Every test therefore exercises the export as a separate process, not as calls into the
// code.
Run WriteSeason(const QString &seasonPath, const QStringList &more = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed while xcb is still named as the platform. The run must
    // then work with no display to open, as it would on a machine without a screen.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"), QStringList{QStringLiteral("--season"), seasonPath} + more);
    // The run gets two minutes (120000 ms) and is then killed, so a hung export fails the test
    // instead of stalling it.
    if (!process.waitForFinished(120000))
        process.kill();
    // After a kill this waits again so the exit status has settled; a killed run then reports -1
    // through the check below.
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// Returns an empty array when the file cannot be opened, so a missing output fails the comparisons
// that follow.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSeasonExport : public QObject
{
    Q_OBJECT
private slots:
    void writesTheSeasonFiles()
    {
        GPZ_SKIP_WITHOUT_PDF_READER();
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // One map is taken for each of the three race days before the run, and the same three are
        // taken again afterwards. The two lists must be equal, which shows the export changes
        // nothing in the days.
        const QList<QMap<QString, QByteArray>> before{testsupport::Snapshot(days.horice),
                                                      testsupport::Snapshot(days.most),
                                                      testsupport::Snapshot(days.cheb)};

        const Run run = WriteSeason(days.seasonPath);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Cheb has no decided winner. The run still succeeds, but it warns about that day on
        // standard error.
        QVERIFY2(run.err.contains(QStringLiteral("\u201ECheb\u201C ještě nemá rozhodnutého vítěze")), qPrintable(run.err));
        const QList<QMap<QString, QByteArray>> after{testsupport::Snapshot(days.horice),
                                                     testsupport::Snapshot(days.most),
                                                     testsupport::Snapshot(days.cheb)};
        QCOMPARE(after, before);

        // The output folder sits beside the season file. It must hold exactly these three files,
        // listed in name order.
        const QDir out(days.seasonDir.filePath(QStringLiteral("vysledky-sezona")));
        QCOMPARE(out.entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("sezona.csv"), QStringLiteral("sezona.html"), QStringLiteral("sezona.pdf")}));

        const QByteArray csv = ReadAll(out.filePath(QStringLiteral("sezona.csv")));
        // The file must begin with the UTF-8 byte order mark.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        QVERIFY(csv.endsWith("\r\n"));
        // Every line feed must belong to a CRLF pair, so no line may end with a bare LF.
        QCOMPARE(csv.count("\r\n"), csv.count('\n'));
        const QList<QStringList> rows = race::ParseCsv(csv);
        // The unfinished Cheb gets a column marked "(probíhá)" that is empty in every row, and "-"
        // marks a day a rider missed. The totals fit 25, 20, 16 and 13 points for places 1 to 4.
        // For example, Adam gets 25+25=50, and Bára gets 16+20=36, the same as Cyril.
        QCOMPARE(rows, (QList<QStringList>{
                           {QStringLiteral("Pořadí"), QStringLiteral("Jméno"), QStringLiteral("Body"),
                            QStringLiteral("Hořice 12. 4."), QStringLiteral("Most"), QStringLiteral("Cheb (probíhá)")},
                           {QStringLiteral("1."), QStringLiteral("Adam"), QStringLiteral("50"), QStringLiteral("1"),
                            QStringLiteral("1"), QString()},
                           {QStringLiteral("2."), QStringLiteral("Bára"), QStringLiteral("36"), QStringLiteral("3"),
                            QStringLiteral("2"), QString()},
                           {QStringLiteral("3."), QStringLiteral("Cyril"), QStringLiteral("36"), QStringLiteral("2"),
                            QStringLiteral("3"), QString()},
                           {QStringLiteral("4."), QStringLiteral("Eva"), QStringLiteral("16"), QStringLiteral("-"),
                            QStringLiteral("3"), QString()},
                           {QStringLiteral("5."), QStringLiteral("Dan"), QStringLiteral("13"), QStringLiteral("4"),
                            QStringLiteral("-"), QString()},
                       }));

        const QString html = QString::fromUtf8(ReadAll(out.filePath(QStringLiteral("sezona.html"))));
        QVERIFY(html.contains(QStringLiteral("<h1>Pohár ZEVA 2026</h1>")));
        // Cyril's row as an HTML table row, ending with the empty Cheb cell.
        QVERIFY(html.contains(QStringLiteral("<td>3.</td><td>Cyril</td><td>36</td><td>2</td><td>3</td><td></td>")));

        const QString text = printtest::PdfText(ReadAll(out.filePath(QStringLiteral("sezona.pdf"))));
        // The five riders must fit on one page.
        QCOMPARE(printtest::PdfPages(text).size(), 1);
        QVERIFY2(text.contains(QStringLiteral("Pohár ZEVA 2026")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Cheb (probíhá)")), qPrintable(text));
        // The pattern allows any whitespace between cells, since the spacing of text taken from a
        // PDF is not fixed.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("2\\.\\s+Bára\\s+36\\s+3\\s+2"))), qPrintable(text));
    }

    void aFaultIsNamedAndNothingWritten()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // The season file's second line gives a word instead of the points for third place.
        const QString path = seasontest::WriteSeasonFile(
            days.seasonDir.path(), {QStringLiteral("Pohár"), QStringLiteral("body: 25 20 šestnáct"),
                                    days.horice.configPath()});
        const Run run = WriteSeason(path);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("řádek 2: \u201Ešestnáct\u201C (3. místo) není počet bodů")),
                 qPrintable(run.err));
        // A refused season must not even create the output folder.
        QVERIFY(!QFileInfo::exists(days.seasonDir.filePath(QStringLiteral("vysledky-sezona"))));
    }

    // The season's folder cannot be made: the message says why, as every
    // folder the program makes does.
    void aFolderThatCannotBeMadeSaysWhy()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // A plain file is created under the output folder's name, so the program cannot make that
        // folder.
        const QString inTheWay = days.seasonDir.filePath(QStringLiteral("vysledky-sezona"));
        QFile file(inTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const Run run = WriteSeason(days.seasonPath);
        QCOMPARE(run.exitCode, 1);
        // The path appears in the platform's native separators, as the program reports it.
        QVERIFY2(run.err.contains(QStringLiteral("Složku \u201E%1\u201C nelze vytvořit: v cestě je soubor")
                                      .arg(QDir::toNativeSeparators(inTheWay))),
                 qPrintable(run.err));
    }

    // Qt's -platform naming a platform that needs a display, and none there:
    // the season is written all the same, never an abort.
    void aPlatformNamedWithoutADisplay()
    {
        seasontest::ThreeDays days;
        QString error;
        QVERIFY2(days.make(&error), qPrintable(error));
        // Qt's -platform argument is passed to the program itself, while WriteSeason has still
        // removed the display variables.
        const Run run = WriteSeason(days.seasonPath, {QStringLiteral("-platform"), QStringLiteral("xcb")});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY(QFileInfo::exists(days.seasonDir.filePath(QStringLiteral("vysledky-sezona/sezona.pdf"))));
    }

    void fileMissing()
    {
        QTemporaryDir dir;
        // This path points into a fresh, empty temporary folder, so the file does not exist. The
        // message must name it.
        const Run missing = WriteSeason(dir.filePath(QStringLiteral("sezona.txt")));
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains(QStringLiteral("sezona.txt")), qPrintable(missing.err));
        // An empty path is a separate case from a missing file, with its own message.
        const Run none = WriteSeason(QString());
        QCOMPARE(none.exitCode, 1);
        QVERIFY2(none.err.startsWith(QStringLiteral("Chybí soubor sezóny")), qPrintable(none.err));
    }
};

QTEST_MAIN(TestSeasonExport)
#include "tst_seasonexport.moc"
