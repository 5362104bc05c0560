/*
 * Tests the number helpers in `race/Numbers.h`, one data-driven pair of slots per helper. A
 * lenient integer parse keeps what it can and clamps large values at 32767. A strict parse fails
 * on anything but a trimmed number in the 16-bit range. Comma lists read only fields that end with
 * a comma. Decimals are formatted with a comma. A value line is read as a time in hundredths when
 * its number is above the lap count, and otherwise as a lap. The last test proves that every time
 * the program formats reads back to the same hundredths.
 */
#include "race/Numbers.h"

#include <QTest>

using namespace race;

class TestNumbers : public QObject
{
    Q_OBJECT
private slots:
    // Blanks anywhere are dropped and reading stops at the first character that is not part of a
    // number. A fraction rounds to the nearest integer, so "2.6" gives 3, while "3,5" gives 3
    // because a comma is not a decimal point here.
    void lenientInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QStringLiteral("13") << 13;
        QTest::newRow("blanks inside") << QStringLiteral(" 1 3 ") << 13;
        QTest::newRow("negative") << QStringLiteral("-7") << -7;
        QTest::newRow("trailing text") << QStringLiteral("12abc") << 12;
        QTest::newRow("fraction rounds down") << QStringLiteral("2.4") << 2;
        QTest::newRow("fraction rounds up") << QStringLiteral("2.6") << 3;
        QTest::newRow("comma stops") << QStringLiteral("3,5") << 3;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("blank line") << QStringLiteral("   ") << 0;
        QTest::newRow("not a number") << QStringLiteral("x12") << 0;
        // Values past the 16-bit maximum are held at 32767 rather than wrapping; even 400 nines
        // give 32767.
        QTest::newRow("too big held") << QStringLiteral("999999") << 32767;
        QTest::newRow("huge digits") << QString(400, QLatin1Char('9')) << 32767;
        QTest::newRow("point only") << QStringLiteral(".") << 0;
    }
    void lenientInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(ParseLenientInt(text)), value);
    }

    // Only surrounding blanks are allowed: any other text, a bare sign, or a value outside the
    // 16-bit range, such as 40000, fails.
    void strictInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << QStringLiteral("5") << true << 5;
        QTest::newRow("trimmed") << QStringLiteral("  5 ") << true << 5;
        QTest::newRow("negative") << QStringLiteral("-3") << true << -3;
        QTest::newRow("word") << QStringLiteral("pět") << false << 0;
        QTest::newRow("trailing word") << QStringLiteral("5 kol") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
        QTest::newRow("overflow") << QStringLiteral("40000") << false << 0;
    }
    void strictInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        std::int16_t parsed = 0;
        QCOMPARE(ParseStrictInt(text, &parsed), ok);
        // The parsed value is compared only on success.
        if (ok)
            QCOMPARE(int(parsed), value);
    }

    // Each number must end with a comma: "3,7,1,12" loses the 12. An empty field ends the list, so
    // "3,,7," gives only 3, and a leading comma gives nothing.
    void commaList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("four riders") << QStringLiteral("3,7,1,12,") << QList<int>{3, 7, 1, 12};
        QTest::newRow("last without comma") << QStringLiteral("3,7,1,12") << QList<int>{3, 7, 1};
        QTest::newRow("leading comma") << QStringLiteral(",3,7,") << QList<int>{};
        QTest::newRow("empty field ends") << QStringLiteral("3,,7,") << QList<int>{3};
        QTest::newRow("no comma") << QStringLiteral("37") << QList<int>{};
        QTest::newRow("empty") << QString() << QList<int>{};
        QTest::newRow("blanks") << QStringLiteral(" 3 , 7,") << QList<int>{3, 7};
    }
    void commaList()
    {
        QFETCH(QString, line);
        QFETCH(QList<int>, numbers);
        QList<int> got;
        for (std::int16_t n : ParseCommaList(line))
            got.append(n);
        QCOMPARE(got, numbers);
    }

    void commaListRoundTrip()
    {
        const QList<std::int16_t> list{4, 2, 11};
        // Each number is followed by a comma, including the last, which is why the parse below
        // gets back all three.
        QCOMPARE(FormatCommaList(list), QStringLiteral("4,2,11,"));
        QCOMPARE(ParseCommaList(FormatCommaList(list)), list);
    }

    // A comma separates the decimals, a whole value has no decimal part, and no trailing zeros are
    // written. As the row 1/3 shows, at most fifteen decimals appear.
    void decimalComma_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 83.5 << QStringLiteral("83,5");
        QTest::newRow("whole") << 72.0 << QStringLiteral("72");
        QTest::newRow("thousandths") << 83.125 << QStringLiteral("83,125");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("big") << 3725.45 << QStringLiteral("3725,45");
        QTest::newRow("fifteen digits") << 1.0 / 3.0 << QStringLiteral("0,333333333333333");
        QTest::newRow("tiny") << 0.00001 << QStringLiteral("0,00001");
    }
    void decimalComma()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatDecimalComma(value), text);
    }

    // A number above the lap count is a time in seconds, taking a point or a comma. Anything past
    // hundredths is cut, not rounded: "83.449" gives 8344. A number up to the lap count is a lap:
    // "5" with 5 laps is lap 5, while "6" is 600 hundredths.
    void valueLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("laps");
        QTest::addColumn<bool>("finisher");
        QTest::addColumn<qint64>("hundredths");
        QTest::addColumn<int>("lap");
        QTest::newRow("comma half") << QStringLiteral("83,5") << 5 << true << qint64(8350) << 0;
        QTest::newRow("point half") << QStringLiteral("83.5") << 5 << true << qint64(8350) << 0;
        QTest::newRow("comma two digits") << QStringLiteral("83,45") << 5 << true << qint64(8345) << 0;
        QTest::newRow("point two digits") << QStringLiteral("83.45") << 5 << true << qint64(8345) << 0;
        QTest::newRow("third digit dropped") << QStringLiteral("83,459") << 5 << true << qint64(8345) << 0;
        QTest::newRow("third digit dropped point") << QStringLiteral("83.449") << 5 << true << qint64(8344) << 0;
        QTest::newRow("whole seconds") << QStringLiteral("72") << 5 << true << qint64(7200) << 0;
        QTest::newRow("retired lap") << QStringLiteral("3") << 5 << false << qint64(0) << 3;
        // Zero, or text that is not a number, is neither a finisher nor a lap, and gives lap 0.
        QTest::newRow("race closed") << QStringLiteral("00,00") << 5 << false << qint64(0) << 0;
        QTest::newRow("no number") << QStringLiteral("abc") << 5 << false << qint64(0) << 0;
        QTest::newRow("equal to laps is a lap") << QStringLiteral("5") << 5 << false << qint64(0) << 5;
        QTest::newRow("just above laps") << QStringLiteral("6") << 5 << true << qint64(600) << 0;
        QTest::newRow("long time") << QStringLiteral("6000,01") << 10 << true << qint64(600001) << 0;
    }
    void valueLine()
    {
        QFETCH(QString, line);
        QFETCH(int, laps);
        QFETCH(bool, finisher);
        QFETCH(qint64, hundredths);
        QFETCH(int, lap);
        const ResultValue v = DecodeValueLine(line, laps);
        QCOMPARE(v.finisher, finisher);
        // Only the field that matches the kind of line is compared.
        if (finisher)
            QCOMPARE(v.hundredths, hundredths);
        else
            QCOMPARE(v.lap, lap);
    }

    // A time written by the program reads back to the same whole hundredths.
    void writtenTimesReadBack()
    {
        // Starts at 11.00 s, so every time is above the 10 laps passed below; a value of 10 or
        // less would be read as a lap. The step of 37 spreads the hundredths digits.
        for (int h = 1100; h < 200000; h += 37) {
            // h / 100.0 is rarely exact in binary; formatting and then cutting to hundredths must
            // still give h, for example 1137 to "11,37" to 1137.
            const double seconds = h / 100.0;
            const ResultValue v = DecodeValueLine(FormatDecimalComma(seconds), 10);
            QVERIFY(v.finisher);
            QCOMPARE(v.hundredths, qint64(h));
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
