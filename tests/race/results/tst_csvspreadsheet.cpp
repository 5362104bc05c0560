// The CSV files as a Czech spreadsheet reads them: converted by LibreOffice
// headless with Czech import settings (";", '"', UTF-8, Czech locale, special
// numbers detected as a user's dialog does), every time comes out as the
// seconds or minutes and seconds it holds, places and points as numbers,
// names and retirements as text, and nothing as a time of day.

#include "RaceDayFixture.h"

#include "race/TimeFormat.h"
#include "race/results/CsvExport.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>

using namespace race;
using testsupport::RaceFolder;

namespace {

// One cell as the spreadsheet holds it.
struct Cell {
    QString type;     // "float", "time", "string", or empty for an empty cell
    double value = 0; // a float's value; a time's length in seconds
    // The cell's text with surrounding space trimmed; CheckText compares it, and every failure
    // message prints it next to the type and value.
    QString text;
};

// "PT00H01M23.45S" in seconds.
double DurationSeconds(const QString &iso, bool *ok)
{
    // Hours and minutes must be whole digits and seconds may have a fraction, so "PT00H01M02.10S"
    // gives 0 * 3600 + 1 * 60 + 2.10 = 62.10. The pattern is static, so it is compiled only once.
    static const QRegularExpression pattern(QStringLiteral("^PT(\\d+)H(\\d+)M([\\d.]+)S$"));
    const QRegularExpressionMatch m = pattern.match(iso);
    *ok = m.hasMatch();
    // Without a match the captures are empty and each converts to 0, so the sum is 0 and only *ok
    // shows the failure.
    return m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble();
}

// The first table of a flat ODS document as rows of cells.
QList<QList<Cell>> SheetCells(const QString &path, QString *error)
{
    QFile file(path);
    // A file that cannot be opened gives no rows and sets error, and every caller checks error
    // before it uses the rows.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QXmlStreamReader xml(&file);
    QList<QList<Cell>> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        // Reading stops at the end of the first table, so any later tables in the document are
        // never read.
        if (xml.isEndElement() && xml.name() == u"table")
            break;
        if (!xml.isStartElement())
            continue;
        // Each row start opens a new row. The rows.isEmpty() check drops any cell seen before the
        // first row.
        if (xml.name() == u"table-row") {
            rows.append(QList<Cell>());
        } else if (xml.name() == u"table-cell" && !rows.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            Cell cell;
            cell.type = a.value(QLatin1String("office:value-type")).toString();
            // ok stays true for string and empty cells, which have no value attribute to parse.
            bool ok = true;
            if (cell.type == u"float")
                cell.value = a.value(QLatin1String("office:value")).toDouble(&ok);
            else if (cell.type == u"time")
                cell.value = DurationSeconds(a.value(QLatin1String("office:time-value")).toString(), &ok);
            // The row number counts the header as row 1. A later unreadable cell overwrites this
            // message.
            if (!ok)
                *error = QStringLiteral("unreadable value in row %1").arg(rows.size());
            // A run of equal cells is written once with a repeat count, and a missing or zero
            // count means 1. Expanding the run keeps each cell's list index equal to its column,
            // which the checks index by.
            const int repeated = qMax(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
            // This reads to the cell's end element and joins the text of all its paragraphs.
            cell.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
            // The 64 cap bounds the row when a repeat count, such as one on trailing empty cells,
            // is large.
            for (int i = 0; i < repeated && rows.last().size() < 64; ++i)
                rows.last().append(cell);
        }
    }
    // A parse error in the XML replaces any earlier message, so the caller still sees a failure.
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}

// A time or gap in the export form read back: a float of seconds under a
// minute, a time of minutes and seconds from a minute on; never hours.
void CheckDuration(const Cell &cell, double seconds, const QString &where)
{
    const QString what = where + QStringLiteral(": %1 %2 \"%3\"").arg(cell.type).arg(cell.value).arg(cell.text);
    if (std::abs(seconds) < 60)
        QVERIFY2(cell.type == u"float", qPrintable(what));
    else
        QVERIFY2(cell.type == u"time", qPrintable(what));
    QVERIFY2(std::abs(cell.value - seconds) < 0.001, qPrintable(what));
}

// The cell must be a float and not text or a time, within 0.001 of the expected value.
void CheckNumber(const Cell &cell, double value, const QString &where)
{
    QVERIFY2(cell.type == u"float" && std::abs(cell.value - value) < 0.001,
             qPrintable(where + QStringLiteral(": %1 %2 \"%3\"").arg(cell.type).arg(cell.value).arg(cell.text)));
}

// The cell must be a string equal to the text, so a name or retirement that the import took as a
// number or time fails here.
void CheckText(const Cell &cell, const QString &text, const QString &where)
{
    QVERIFY2(cell.type == u"string" && cell.text == text,
             qPrintable(where + QStringLiteral(": %1 \"%2\"").arg(cell.type, cell.text)));
}

// A heat with times on both sides of a minute, a gap over a minute and a
// retirement, as the export writes it.
HeatSheet MixedHeat()
{
    // Times are in hundredths: 59.27 s, 62.10 s and 130.00 s. The gaps are 6210 - 5927 = 283 (2.83
    // s) and 13000 - 5927 = 7073 (70.73 s), and the points are 10, 7 and 4.
    HeatSheet sheet;
    sheet.heat = 5;
    const QList<std::int64_t> times{5927, 6210, 13000};
    for (qsizetype i = 0; i < times.size(); ++i) {
        HeatSheetRow row;
        row.place = int(i) + 1;
        row.startNumber = int(i) + 1;
        row.name = QStringLiteral("Jezdec %1").arg(i + 1);
        row.finisher = true;
        row.hundredths = times.at(i);
        row.time = FormatExportTime(times.at(i));
        // The leader has an empty gap, so only rows 2 and 3 carry a gap cell.
        row.gap = i == 0 ? QString() : FormatExportGap(times.at(i) - times.first());
        row.pointsText = QString::number(10 - 3 * i);
        row.lapsRidden = 5;
        sheet.rows.append(row);
    }
    // The retired row sets no hundredths. Its time and gap are text that must not be read as
    // numbers.
    HeatSheetRow retired;
    retired.place = 4;
    retired.startNumber = 4;
    retired.name = QStringLiteral("Jezdec 4");
    retired.time = QStringLiteral("Odstoupil v 3. kole");
    retired.gap = QStringLiteral("DNF");
    retired.pointsText = QStringLiteral("3");
    retired.lapsRidden = 2;
    sheet.rows.append(retired);
    return sheet;
}

} // namespace

class TestCsvSpreadsheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // QSKIP here skips every test of the class, not just this function.
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice, Debian's libreoffice-calc-nogui) is not installed: "
                  "the CSV files cannot be read as a spreadsheet reads them");
        QVERIFY(m_out.isValid());

        QString error;
        QVERIFY2(resultstest::RideHeatsOneToSix(m_folder, m_day, &error), qPrintable(error));
        QVERIFY2(resultstest::RideRunoff(m_day, &error), qPrintable(error));
        // The results are built from the same day that is exported, so the checks compare each
        // cell with what the export was given.
        m_results = BuildRaceResults(m_day);
        const QString csv = m_out.filePath(QStringLiteral("csv"));
        QVERIFY2(ExportResults(m_day, csv, &error), qPrintable(error));
        // The mixed heat goes into the same folder, so the single conversion run below converts it
        // along with the export.
        QFile mixed(QDir(csv).filePath(QStringLiteral("smisena.csv")));
        QVERIFY(mixed.open(QIODevice::WriteOnly));
        QVERIFY(mixed.write(HeatCsv(MixedHeat())) > 0);
        mixed.close();

        // The user profile lives inside the temporary folder, so the conversion starts from a
        // fresh profile and leaves the user's own profile untouched.
        QStringList arguments{
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_out.filePath(QStringLiteral("profile"))).toString(),
            QStringLiteral("--headless"),
            // separator ";", text in '"', UTF-8, from line 1, no column
            // types, Czech; keep quotes; special numbers (dates, times) detected
            QStringLiteral("--infilter=CSV:59,34,76,1,,1029,false,true"),
            QStringLiteral("--convert-to"), QStringLiteral("fods"),
            QStringLiteral("--outdir"), m_out.filePath(QStringLiteral("fods"))};
        // All CSV files are passed to one run. Each output keeps its base name with the .fods
        // suffix, which Converted relies on.
        for (const QString &name : QDir(csv).entryList({QStringLiteral("*.csv")}, QDir::Files))
            arguments << QDir(csv).filePath(name);
        QProcess office;
        office.start(soffice, arguments);
        // The timeout is 180 s.
        QVERIFY(office.waitForFinished(180000));
        QCOMPARE(office.exitCode(), 0);
    }

    void heatTimesAreSecondsOrMinutes()
    {
        for (const HeatSheet &sheet : m_results.heats) {
            QString error;
            const QList<QList<Cell>> rows = SheetCells(Converted(QStringLiteral("jizda%1").arg(sheet.heat)), &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // The first sheet row is the header, so sheet row i + 1 holds result row i.
            QCOMPARE(rows.size(), sheet.rows.size() + 1);
            CheckText(rows.at(0).at(3), QStringLiteral("Čas [s]"), QStringLiteral("header"));
            for (qsizetype i = 0; i < sheet.rows.size(); ++i) {
                const HeatSheetRow &row = sheet.rows.at(i);
                const QList<Cell> &cells = rows.at(i + 1);
                const QString where = QStringLiteral("heat %1 row %2").arg(sheet.heat).arg(i + 1);
                CheckNumber(cells.at(0), row.place, where + QStringLiteral(" place"));
                CheckNumber(cells.at(1), row.startNumber, where + QStringLiteral(" number"));
                CheckText(cells.at(2), row.name, where + QStringLiteral(" name"));
                if (row.finisher) {
                    // Column 3 follows the minute rule, while column 5 holds the same seconds as a
                    // plain float. For example, 6210 hundredths gives a time of 62.10 s in column
                    // 3 and the float 62.10 in column 5.
                    CheckDuration(cells.at(3), row.hundredths / 100.0, where + QStringLiteral(" time"));
                    CheckNumber(cells.at(5), row.hundredths / 100.0, where + QStringLiteral(" seconds"));
                } else {
                    CheckText(cells.at(3), row.time, where + QStringLiteral(" retirement"));
                    CheckText(cells.at(4), QStringLiteral("DNF"), where + QStringLiteral(" gap"));
                }
                // The run-off scores nothing: it has no points column.
                const int firstLap = sheet.scored ? 9 : 8;
                // Only a scored heat has a points column, which shifts the first lap column from 8
                // to 9.
                if (sheet.scored)
                    CheckNumber(cells.at(6), row.points, where + QStringLiteral(" points"));
                // Lap times are plain floats of seconds, without the minute rule that column 3
                // uses.
                for (qsizetype lap = 0; lap < row.laps.size(); ++lap)
                    CheckNumber(cells.at(firstLap + lap), row.laps.at(lap).hundredths / 100.0,
                                where + QStringLiteral(" lap"));
            }
        }
    }

    void gapsOverAMinute()
    {
        const HeatSheet sheet = MixedHeat();
        QString error;
        const QList<QList<Cell>> rows = SheetCells(Converted(QStringLiteral("smisena")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The sheet has a header, three finishers and the retirement.
        QCOMPARE(rows.size(), 5);
        CheckDuration(rows.at(1).at(3), 59.27, QStringLiteral("under a minute"));
        CheckDuration(rows.at(2).at(3), 62.10, QStringLiteral("over a minute"));
        CheckDuration(rows.at(2).at(4), 2.83, QStringLiteral("gap"));
        CheckDuration(rows.at(3).at(3), 130.00, QStringLiteral("over two minutes"));
        // This is the gap of 7073 hundredths, over a minute, so it must come back as a time and
        // not as a time of day.
        CheckDuration(rows.at(3).at(4), 70.73, QStringLiteral("gap over a minute"));
        CheckText(rows.at(4).at(3), QStringLiteral("Odstoupil v 3. kole"), QStringLiteral("retirement"));
        CheckNumber(rows.at(4).at(0), 4, QStringLiteral("place of the retirement"));
    }

    void standingsAndStartList()
    {
        QString error;
        QList<QList<Cell>> rows = SheetCells(Converted(QStringLiteral("poradi")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(rows.size(), m_results.standings.size() + 1);
        for (qsizetype i = 0; i < m_results.standings.size(); ++i) {
            const StandingsEntry &entry = m_results.standings.at(i);
            const QList<Cell> &cells = rows.at(i + 1);
            const QString where = QStringLiteral("standings row %1").arg(i + 1);
            CheckNumber(cells.at(0), entry.rank, where + QStringLiteral(" place"));
            CheckText(cells.at(2), entry.name, where);
            CheckNumber(cells.at(3), entry.points, where + QStringLiteral(" points"));
            // The first three heat places come first, then the run-off place. A "-" marks no place
            // and must stay text, while the others must be numbers.
            const QStringList places{entry.heatPlaces[0], entry.heatPlaces[1], entry.heatPlaces[2], entry.runoffPlace};
            for (qsizetype c = 0; c < places.size(); ++c) {
                if (places.at(c) == u"-")
                    CheckText(cells.at(4 + c), places.at(c), where);
                else
                    CheckNumber(cells.at(4 + c), places.at(c).toInt(), where);
            }
        }
        // Riders level on points share the number of their place.
        QCOMPARE(rows.at(3).at(0).value, rows.at(4).at(0).value);

        rows = SheetCells(Converted(QStringLiteral("startovni-listina")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The start list is in start-number order, so sheet row i + 1 must carry start number i +
        // 1.
        for (qsizetype i = 0; i < m_results.startList.size(); ++i) {
            CheckNumber(rows.at(i + 1).at(0), i + 1, QStringLiteral("start number"));
            CheckText(rows.at(i + 1).at(1), m_results.startList.at(i).name, QStringLiteral("start list"));
        }
    }

private:
    // This is the path of a converted file in the fods folder that the conversion wrote to.
    QString Converted(const QString &name) const
    {
        return m_out.filePath(QStringLiteral("fods/") + name + QStringLiteral(".fods"));
    }

    // The CSV folder, the converted files and the profile all live in this folder, which is
    // removed when the test object is destroyed.
    QTemporaryDir m_out;
    // The folder is made with 2, the two-lap setup that RideHeatsOneToSix expects.
    RaceFolder m_folder{2};
    RaceDay m_day;
    RaceResults m_results;
};

// The tests need no window: only the event loop and the external process.
QTEST_GUILESS_MAIN(TestCsvSpreadsheet)
#include "tst_csvspreadsheet.moc"
