// The draw without widgets: drivers.dat, the random start with its cyclic
// search, the spinner steps, the list texts and the files of a confirmation.

#include "race/DataFiles.h"
#include "race/Outside.h"
#include "race/RaceDay.h"
#include "race/draw/DrawEngine.h"
#include "race/draw/DriverList.h"
#include "race/draw/ListText.h"
#include "support/FakeOutside.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <random>

#include <cmath>

using race::draw::DrawEngine;
using testsupport::FixedRandom;
using testsupport::RaceFolder;
namespace draw = race::draw;

namespace {

// "Jezdec 1" to "Jezdec N" in file order. Tests that sort sort both sides alike, so "Jezdec 10"
// coming before "Jezdec 2" does no harm.
QStringList Names(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Jezdec %1").arg(i);
    return names;
}

// A source that hands out the given numbers in turn, then starts over,
// counting the numbers taken.
class CountingRandom : public race::RandomSource
{
public:
    // Forwards each next() to the wrapped source and counts the calls. It holds a reference, so
    // the wrapped source must outlive it.
    explicit CountingRandom(race::RandomSource &source) : m_source(source) {}
    int calls = 0;
    double next() override
    {
        ++calls;
        return m_source.next();
    }

private:
    race::RandomSource &m_source;
};

// A random number whose start int(r * 12) is exactly start.
// The number that picks the undrawn name at rank k (0-based, file order)
// when `undrawn` names are left.
double PickAt(int k, int undrawn)
{
    // The middle of rank k's bucket among `undrawn` equal buckets, so rounding cannot push it into
    // a neighbouring bucket. For example, k = 2 with 5 left gives 0.5, which falls in the third
    // bucket.
    return (k + 0.5) / undrawn;
}

// One draw as the spinner showed it.
struct ShownDraw {
    QStringList shown;
    QString drawn;
};

// Texts are collected from the spinner callback during each drawNext, and cleared after it, so
// each ShownDraw holds only the steps of its own draw.
QList<ShownDraw> DrawAll(DrawEngine &engine)
{
    QList<ShownDraw> draws;
    QStringList current;
    engine.setSpinnerStep([&current](const QString &text) { current << text; });
    while (!engine.finished()) {
        const QString drawn = engine.drawNext();
        draws.append({current, drawn});
        current.clear();
    }
    return draws;
}

} // namespace

class TestDrawEngine : public QObject
{
    Q_OBJECT
private slots:
    void everyNameDrawnOnce_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("randoms");  // empty: the system's clock-seeded source
        for (int count : {1, 5, 8, 12, 16, 20}) {
            // 0.0 and 0.9999 sit at the two ends of [0, 1); the mixed row spreads its picks
            // between them.
            QTest::addRow("%d names, start always 0", count) << count << QList<double>{0.0};
            QTest::addRow("%d names, start always 11", count) << count << QList<double>{0.9999};
            QTest::addRow("%d names, mixed starts", count)
                << count << QList<double>{0.31, 0.77, 0.02, 0.5, 0.93, 0.64, 0.18};
            QTest::addRow("%d names, clock seeded", count) << count << QList<double>{};
        }
    }
    void everyNameDrawnOnce()
    {
        QFETCH(int, count);
        QFETCH(QList<double>, randoms);
        const QStringList names = Names(count);
        FixedRandom fixed(randoms);
        // An empty list picks the program's own source. The cast gives both branches of the
        // conditional the same type.
        CountingRandom random(randoms.isEmpty() ? *race::SystemOutside().random
                                                : static_cast<race::RandomSource &>(fixed));
        DrawEngine engine(names, 1, random);
        QCOMPARE(engine.riderCount(), count);

        QStringList returned;
        for (int i = 0; i < count; ++i) {
            QVERIFY(!engine.finished());
            returned << engine.drawNext();
        }
        QVERIFY(engine.finished());
        QCOMPARE(returned, engine.drawnNames());
        QStringList sorted = returned;
        sorted.sort();
        QStringList expected = names;
        expected.sort();
        QCOMPARE(sorted, expected);
        // Each draw takes exactly one number, the last one included, even when only one name is
        // left.
        QCOMPARE(random.calls, count);  // one random number per draw

        // A finished draw draws nothing more.
        QCOMPARE(engine.drawNext(), QString());
        QCOMPARE(engine.drawnNames().size(), count);
        QCOMPARE(random.calls, count);
    }

    void pick_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("randoms");
        QTest::addColumn<QList<int>>("order");  // start numbers' file positions, 1-based
        QTest::newRow("0 takes the file order") << 5 << QList<double>{0.0} << QList<int>{1, 2, 3, 4, 5};
        // The largest double below 1 always falls in the last bucket, so the draw runs in reverse
        // file order. 1.0 itself gives the same order.
        QTest::newRow("just below 1 takes the last undrawn")
            << 5 << QList<double>{std::nextafter(1.0, 0.0)} << QList<int>{5, 4, 3, 2, 1};
        QTest::newRow("1 itself is held to the last") << 3 << QList<double>{1.0} << QList<int>{3, 2, 1};
        // Trace: PickAt(2, 5) takes rank 2 of 1-5, which is 3. PickAt(2, 4) takes rank 2 of 1, 2,
        // 4, 5, which is 4. PickAt(2, 3) takes 5 from 1, 2, 5. Then rank 0 takes 1, and 2 is left.
        QTest::newRow("drawn names are passed over")
            << 5 << QList<double>{PickAt(2, 5), PickAt(2, 4), PickAt(2, 3), PickAt(0, 2), PickAt(0, 1)}
            << QList<int>{3, 4, 5, 1, 2};
        // The first pick takes the twentieth name, and the nineteen zeros then take the rest in
        // file order.
        QTest::newRow("20 names, the last one first")
            << 20 << QList<double>{PickAt(19, 20)} + QList<double>(19, 0.0)
            << QList<int>{20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
        QTest::newRow("1 name") << 1 << QList<double>{0.9} << QList<int>{1};
    }
    void pick()
    {
        QFETCH(int, count);
        QFETCH(QList<double>, randoms);
        QFETCH(QList<int>, order);
        const QStringList names = Names(count);
        FixedRandom random(randoms);
        // Zero draw rounds: only the pick order matters here.
        DrawEngine engine(names, 0, random);
        while (!engine.finished())
            engine.drawNext();
        QStringList expected;
        for (int position : order)
            expected << names.at(position - 1);
        QCOMPARE(engine.drawnNames(), expected);
    }

    // Every driver is equally likely to get every start number: over many
    // draws from seeded numbers the counts of driver and start number pass
    // a chi-square test (about one in a thousand fair draws would fail it).
    void drawIsFair_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("5 drivers") << 5;
        QTest::newRow("12 drivers") << 12;
        QTest::newRow("20 drivers") << 20;
    }
    void drawIsFair()
    {
        QFETCH(int, count);
        const QStringList names = Names(count);
        constexpr int kDraws = 20000;
        // A fixed seed for each field size makes a failure repeatable.
        std::mt19937 generator(20261213u + unsigned(count));
        FixedRandom random;
        random.function = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(generator); };
        // Indexed as counts[driver][start number]. Each draw adds one to every driver's row.
        QList<QList<int>> counts(count, QList<int>(count, 0));   // driver, start number
        for (int d = 0; d < kDraws; ++d) {
            DrawEngine engine(names, 0, random);
            while (!engine.finished())
                engine.drawNext();
            for (int number = 0; number < count; ++number)
                ++counts[names.indexOf(engine.drawnNames().at(number))][number];
        }
        // For example, 20000 / 20 = 1000 times each driver is expected at each number.
        const double expected = double(kDraws) / count;
        double chiSquare = 0.0;
        for (const QList<int> &row : counts)
            for (int c : row)
                chiSquare += (c - expected) * (c - expected) / expected;
        // Degrees of freedom (count - 1)^2; the bound is the mean plus a
        // little over three standard deviations, and at least 30.
        const double freedom = double(count - 1) * (count - 1);
        // Worked values: 5 drivers give 16 + 3.3·√32 ≈ 34.7; 12 give 121 + 3.3·√242 ≈ 172.3; 20
        // give 361 + 3.3·√722 ≈ 449.7.
        const double bound = std::max(30.0, freedom + 3.3 * std::sqrt(2.0 * freedom));
        QVERIFY2(chiSquare < bound, qPrintable(QStringLiteral("chi-square %1, bound %2").arg(chiSquare).arg(bound)));
        // And no driver is kept from any start number.
        for (const QList<int> &row : counts)
            QVERIFY(!row.contains(0));
    }

    void spinner_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawRounds");
        QTest::addColumn<QList<double>>("randoms");
        const QList<double> mixed{0.05, 0.96, 0.41, 0.58, 0.0, 0.83, 0.27, 0.7, 0.12, 0.49};
        QTest::newRow("12 names, 3 rounds") << 12 << 3 << mixed;
        QTest::newRow("12 names, 3 rounds, start 11") << 12 << 3 << QList<double>{0.9999};
        QTest::newRow("12 names, no rounds") << 12 << 0 << mixed;
        QTest::newRow("8 names, 3 rounds") << 8 << 3 << mixed;
        QTest::newRow("16 names, 2 rounds") << 16 << 2 << mixed;
        QTest::newRow("20 names, 1 round") << 20 << 1 << QList<double>{0.9999, 0.3};
        QTest::newRow("1 name, 5 rounds") << 1 << 5 << mixed;
    }
    void spinner()
    {
        QFETCH(int, count);
        QFETCH(int, drawRounds);
        QFETCH(QList<double>, randoms);
        const QStringList names = Names(count);
        FixedRandom random(randoms);
        DrawEngine engine(names, drawRounds, random);
        const QList<ShownDraw> draws = DrawAll(engine);
        QCOMPARE(draws.size(), count);

        for (const ShownDraw &d : draws) {
            // Steps: DrawRounds x RiderCount plus the pool entry drawn.
            const int x = int(names.indexOf(d.drawn)) + 1;
            // For example, with 12 names, 3 rounds and "Jezdec 5" drawn, there are 36 + 5 = 41
            // steps.
            QCOMPARE(d.shown.size(), drawRounds * count + x);
            // The spinner runs through entries 1 to 12 from entry 1 on,
            // empty above the field; entries 13 and up never appear.
            for (qsizetype k = 0; k < d.shown.size(); ++k) {
                // The entry depends only on the step's index modulo 12, whatever the field size.
                // With 8 names, entries 9 to 12 show empty text.
                const int entry = int(k % 12) + 1;
                QCOMPARE(d.shown.at(k), entry <= count ? names.at(entry - 1) : QString());
            }
            // Only with 12 names does the last step, index 12·rounds + x - 1, land on entry x, the
            // name drawn. Other field sizes break that alignment.
            if (count == 12)
                QCOMPARE(d.shown.last(), d.drawn);  // it stops on the name drawn
        }
        if (count == 8) {
            // Four empty texts in every twelve steps.
            const QStringList &first = draws.first().shown;
            // Only the whole cycles of 12 are counted. Each has entries 9 to 12 empty, so four
            // empties per cycle. With 3 rounds of 8 there are at least 24 steps.
            const qsizetype whole = first.size() / 12 * 12;
            QVERIFY(whole >= 24);
            QCOMPARE(first.mid(0, whole).count(QString()), whole / 12 * 4);
        }
        // With more than 12 names, names 13 and up are drawable but never shown while spinning.
        if (count > 12) {
            for (const ShownDraw &d : draws) {
                for (int i = 13; i <= count; ++i)
                    QVERIFY(!d.shown.contains(names.at(i - 1)));
            }
        }
    }

    // Uses the program's own random source rather than the fixed or counting sources the other
    // tests use.
    void systemNumbersFitTheDraw()
    {
        // The numbers the program draws with in earnest: all in [0, 1), and
        // not one and the same number every time.
        race::RandomSource &random = *race::SystemOutside().random;
        QSet<double> seen;
        for (int i = 0; i < 200; ++i) {
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
            seen.insert(r);
        }
        QVERIFY(seen.size() > 1);
    }

    void readDrivers_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("errorPart");
        // The demo's expected names are empty here because the test reads them from the copied
        // file and then expects twelve.
        QTest::newRow("twelve") << QStringLiteral("demo") << true << QStringList() << QString();
        QTest::newRow("blank lines skipped, names kept as they are")
            << QStringLiteral("blank-lines") << true
            << QStringList{QStringLiteral("Petr Novák"), QStringLiteral("<b>Jiří</b> Dvořák"),
                           QStringLiteral(" Jan Horák, ml."), QStringLiteral("Tomáš Černý")}
            << QString();
        QTest::newRow("empty file") << QStringLiteral("empty") << true << QStringList() << QString();
        QTest::newRow("only blank lines") << QStringLiteral("blanks") << true << QStringList() << QString();
        QTest::newRow("twenty") << QStringLiteral("20") << true << Names(20) << QString();
        QTest::newRow("twenty and blank lines") << QStringLiteral("20+blanks") << true << Names(20)
                                               << QString();
        QTest::newRow("twenty-one") << QStringLiteral("21") << false << QStringList()
                                    << QStringLiteral("obsahuje 21 jmen");
        QTest::newRow("missing") << QStringLiteral("missing") << false << QStringList()
                                 << QStringLiteral("nebyl nalezen");
        QTest::newRow("a folder in its place") << QStringLiteral("folder") << false << QStringList()
                                               << QStringLiteral("nelze přečíst");
        // Saved by a modern editor: UTF-8 with or without its mark reads as
        // the names are.
        QTest::newRow("UTF-8") << QStringLiteral("utf8") << true
                               << QStringList{QStringLiteral("Petr Novák"), QStringLiteral("Jiří Dvořák")} << QString();
        QTest::newRow("UTF-8 with its mark") << QStringLiteral("utf8bom") << true
                                             << QStringList{QStringLiteral("Petr Novák"), QStringLiteral("Jiří Dvořák")}
                                             << QString();
        // A UTF-8 file with one line saved in another encoding: read as
        // Windows-1250 every other name would come out garbled.
        QTest::newRow("UTF-8 with one line in Windows-1250")
            << QStringLiteral("fixture:drivers-mixed-encoding") << false << QStringList()
            << QStringLiteral("řádek 3 je v jiném kódování");
        QTest::newRow("UTF-8 mark, one line in Windows-1250")
            << QStringLiteral("bom+cp1250") << false << QStringList() << QStringLiteral("řádek 2 je v jiném kódování");
        // Letters saved as a base letter and a combining accent are the
        // letters typed whole.
        QTest::newRow("combining accents")
            << QStringLiteral("fixture:drivers-combining") << true
            << QStringList{QStringLiteral("Jiří Dvořák"), QStringLiteral("Petr Novák")} << QString();
        QTest::newRow("UTF-16") << QStringLiteral("utf16") << false << QStringList() << QStringLiteral("UTF-16");
        // ISO-8859-2 puts Š, š, Ž, ž where Windows-1250 has ©, ą, ®, ľ: read
        // as Windows-1250, "Tomáš" would be "Tomáą".
        QTest::newRow("ISO-8859-2") << QStringLiteral("latin2") << false << QStringList()
                                    << QStringLiteral("ISO-8859-2 (Latin 2), které program nečte (řádek 2 ");
        QTest::newRow("ISO-8859-2, how to save it") << QStringLiteral("latin2") << false << QStringList()
                                                    << QStringLiteral("jako kódování vyberte UTF-8");
        QTest::newRow("Windows-1250 with Š, š, Ž, ž")
            << QStringLiteral("cp1250") << true
            << QStringList{QStringLiteral("Petr Novák"), QStringLiteral("Tomáš Šťastný"), QStringLiteral("Žofie Růžičková")}
            << QString();
        QTest::newRow("blanks kept as they stand")
            << QStringLiteral("spaces") << true
            << QStringList{QStringLiteral("Jan  Novák"), QStringLiteral(" Eva Malá "), QStringLiteral("Petr\tSvoboda")}
            << QString();
        QTest::newRow("NUL inside") << QStringLiteral("nul") << false << QStringList()
                                    << QStringLiteral("řádek 2 obsahuje řídicí znak U+0000 na 3. místě");
        // A character that shows nothing is named by its code, what it is
        // and where, so that the operator can find it.
        QTest::newRow("a control character") << QStringLiteral("control") << false << QStringList()
                                             << QStringLiteral("řádek 3 obsahuje řídicí znak U+001B na 5. místě");
        QTest::newRow("a right-to-left mark")
            << QStringLiteral("rtl") << false << QStringList()
            << QStringLiteral("řádek 2: jméno „Jan\u200F Novák“ obsahuje znak U+200F (značka zprava doleva) "
                              "na 4. místě, který soubory závodu (Windows-1250) neumějí uložit.");
        QTest::newRow("a zero-width space")
            << QStringLiteral("zwsp") << false << QStringList()
            << QStringLiteral("obsahuje znak U+200B (mezera nulové šířky) na 1. místě");
        QTest::newRow("a letter Windows-1250 has not")
            << QStringLiteral("cyrillic") << false << QStringList()
            << QStringLiteral("řádek 2: jméno „Иван Петров“ obsahuje znak");
        QTest::newRow("forty characters") << QStringLiteral("40") << true
                                          << QStringList{QString(40, u'ž')} << QString();
        QTest::newRow("forty-one characters") << QStringLiteral("41") << false << QStringList()
                                              << QStringLiteral("řádek 2: jméno má 41 znaků, nejvýše jich může mít 40");
        QTest::newRow("a million characters") << QStringLiteral("million") << false << QStringList()
                                              << QStringLiteral("řádek 1: jméno má 1000000 znaků");
    }
    void readDrivers()
    {
        QFETCH(QString, setup);
        QFETCH(bool, ok);
        QFETCH(QStringList, names);
        QFETCH(QString, errorPart);
        RaceFolder folder;
        const QString file = QStringLiteral("drivers.dat");
        // Each setup key builds drivers.dat in its own way. Keys starting "fixture:" copy the
        // named fixture, after the eight-character prefix is cut off.
        if (setup == u"demo") {
            folder.copyDemoInputs();
            names = folder.readLines(file);
            QCOMPARE(names.size(), 12);
        } else if (setup == u"blank-lines") {
            folder.copyFixture(QStringLiteral("draw-blank-lines"));
        } else if (setup == u"empty") {
            folder.writeBytes(file, {});
        } else if (setup == u"blanks") {
            folder.writeLines(file, {QString(), QStringLiteral("  "), QStringLiteral("\t")});
        } else if (setup == u"20") {
            folder.writeLines(file, Names(20));
        } else if (setup == u"20+blanks") {
            folder.writeLines(file, Names(20) + QStringList{QString(), QString()});
        } else if (setup == u"21") {
            folder.writeLines(file, Names(21));
        } else if (setup == u"folder") {
            QVERIFY(QDir(folder.path()).mkdir(file));
        } else if (setup == u"utf8") {
            folder.writeBytes(file, "Petr Nov\xC3\xA1k\r\nJi\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k\r\n");
        } else if (setup == u"utf8bom") {
            folder.writeBytes(file, "\xEF\xBB\xBFPetr Nov\xC3\xA1k\nJi\xC5\x99\xC3\xAD Dvo\xC5\x99\xC3\xA1k\n");
        } else if (setup.startsWith(u"fixture:")) {
            folder.copyFixture(setup.mid(8));
        } else if (setup == u"bom+cp1250") {
            folder.writeBytes(file, "\xEF\xBB\xBFPetr Nov\xC3\xA1k\r\nEva \xC8"
                                    "ern\xE1\r\n");
        } else if (setup == u"utf16") {
            // Both the length and the bytes are given, because the data holds NUL bytes that would
            // end a plain C string early. The same applies to the "nul" case.
            folder.writeBytes(file, QByteArray("\xFF\xFEP\0e\0t\0r\0\r\0\n\0", 14));
        } else if (setup == u"latin2") {
            folder.writeBytes(file, "Petr Nov\xE1k\r\nTom\xE1\xB9 \xA9\xBB" "astn\xFD\r\n\xAE" "ofie R\xF9\xBEi\xE8kov\xE1\r\n");
        } else if (setup == u"cp1250") {
            folder.writeBytes(file, "Petr Nov\xE1k\r\nTom\xE1\x9A \x8A\x9D" "astn\xFD\r\n\x8E" "ofie R\xF9\x9Ei\xE8kov\xE1\r\n");
        } else if (setup == u"spaces") {
            folder.writeBytes(file, "Jan  Nov\xC3\xA1k\r\n Eva Mal\xC3\xA1 \r\nPetr\tSvoboda\r\n");
        } else if (setup == u"nul") {
            folder.writeBytes(file, QByteArray("Petr\r\nJa\0n\r\n", 12));
        } else if (setup == u"control") {
            folder.writeBytes(file, "Petr\r\nEva\r\nJan \x1B[31mNov\xC3\xA1k\r\n");
        } else if (setup == u"rtl") {
            folder.writeBytes(file, "Petr\r\nJan\xE2\x80\x8F Nov\xC3\xA1k\r\n");
        } else if (setup == u"zwsp") {
            folder.writeBytes(file, "\xE2\x80\x8BPetr\r\n");
        } else if (setup == u"cyrillic") {
            folder.writeBytes(file, "Petr Nov\xC3\xA1k\r\n\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD "
                                    "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\r\n");
        } else if (setup == u"40") {
            folder.writeLines(file, {QString(40, u'ž')});
        } else if (setup == u"41") {
            folder.writeLines(file, {QStringLiteral("Eva"), QString(41, u'ž')});
        } else if (setup == u"million") {
            folder.writeLines(file, {QString(1000000, u'x')});
        }
        // On failure, the error must name the file's full path as well as the expected part.
        const draw::DriverList list = draw::ReadDrivers(folder.file(file));
        QCOMPARE(list.ok, ok);
        QCOMPARE(list.names, names);
        if (ok) {
            QVERIFY(list.error.isEmpty());
        } else {
            QVERIFY2(list.error.contains(folder.file(file)), qPrintable(list.error));
            QVERIFY2(list.error.contains(errorPart), qPrintable(list.error));
        }
    }

    void drawRoundsLimits_data()
    {
        QTest::addColumn<int>("drawRounds");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("errorPart");  // empty: allowed
        // The error quotes the product of rounds and riders. 2730 × 12 = 32760 passes, 2731 × 12 =
        // 32772 does not, and 32767 × 1 passes. With no riders any non-negative number of rounds
        // passes, but a negative count is refused even then.
        QTest::newRow("no rounds") << 0 << 12 << QString();
        QTest::newRow("demo") << 3 << 12 << QString();
        QTest::newRow("12 riders at the limit") << 2730 << 12 << QString();
        QTest::newRow("12 riders beyond") << 2731 << 12 << QStringLiteral("32772");
        QTest::newRow("20 riders beyond") << 1639 << 20 << QStringLiteral("32780");
        QTest::newRow("1 rider, largest factor") << 32767 << 1 << QString();
        QTest::newRow("2 riders, largest factor") << 32767 << 2 << QStringLiteral("65534");
        QTest::newRow("no riders, any factor") << 32767 << 0 << QString();
        QTest::newRow("negative") << -1 << 12 << QStringLiteral("záporná");
        QTest::newRow("negative without riders") << -3 << 0 << QStringLiteral("záporná");
    }
    void drawRoundsLimits()
    {
        QFETCH(int, drawRounds);
        QFETCH(int, count);
        QFETCH(QString, errorPart);
        // A path with a non-ASCII letter, which the error must quote unchanged.
        const QString config = QStringLiteral("/závod/gp_zeva.dat");
        const QString error = draw::CheckDrawRounds(drawRounds, count, config);
        if (errorPart.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else {
            QVERIFY2(error.contains(errorPart), qPrintable(error));
            QVERIFY2(error.contains(config), qPrintable(error));
        }
    }

    void listTexts()
    {
        const QString lfcr = QStringLiteral("\n\r");
        // The text starts with an LF CR break, and each entry ends with one, so an empty list is
        // just the leading break.
        QCOMPARE(draw::ListText({}), lfcr);
        QCOMPARE(draw::ListText({QStringLiteral("A"), QStringLiteral("B")}),
                 QStringLiteral("\n\rA\n\rB\n\r"));
        QCOMPARE(draw::NumberColumnText(0), lfcr);
        // Each number gets one leading space, " 19" as well as " 1".
        QCOMPARE(draw::NumberColumnText(3), QStringLiteral("\n\r 1\n\r 2\n\r 3\n\r"));
        QVERIFY(draw::NumberColumnText(20).endsWith(QStringLiteral("\n\r 19\n\r 20\n\r")));
    }

    void listLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // LF, CR, LF CR and CR LF each end one line. The leading break gives an empty first line,
        // while a trailing break adds no line.
        QTest::newRow("LF CR") << QStringLiteral("\n\rA\n\rB\n\r")
                               << QStringList{QString(), QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("CR LF") << QStringLiteral("\r\nA\r\nB\r\n")
                               << QStringList{QString(), QStringLiteral("A"), QStringLiteral("B")};
        // The breaks here are LF, CR and LF CR, giving "", A, B, C. The last line is kept without
        // a break.
        QTest::newRow("mixed, last without break")
            << QStringLiteral("\nA\rB\n\rC") << QStringList{QString(), QStringLiteral("A"),
                                                           QStringLiteral("B"), QStringLiteral("C")};
        QTest::newRow("two empty lines") << QStringLiteral("\n\r\n\r") << QStringList{QString(), QString()};
        QTest::newRow("no break") << QStringLiteral("A") << QStringList{QStringLiteral("A")};
        QTest::newRow("empty") << QString() << QStringList();
    }
    void listLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(draw::ListLines(text), lines);
    }

    void confirmationFiles_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("two") << QStringList{QStringLiteral("Tomáš Černý"), QStringLiteral("Petr Novák")};
        // With no names, both files are still written, empty, and the day still reports a start
        // list.
        QTest::newRow("none") << QStringList();
    }
    void confirmationFiles()
    {
        // A confirmed draw stores roster.dat in drawn order and table.dat
        // with every name and six zeros, and the race day then holds them.
        QFETCH(QStringList, names);
        RaceFolder folder;
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        QString error;
        QVERIFY2(day.confirmDraw(names, &error), qPrintable(error));
        const QString zero = QStringLiteral("0");
        QStringList table;
        // Each name is followed by six "0" lines.
        for (const QString &name : names)
            table << name << QStringList(6, zero);
        QVERIFY(folder.exists(race::files::Table()));
        QVERIFY(folder.exists(race::files::Roster()));
        QCOMPARE(folder.readLines(race::files::Table()), table);
        QCOMPARE(folder.readLines(race::files::Roster()), names);
        QVERIFY(day.hasStartList());
        QCOMPARE(day.riderNames(), names);
    }
};

// Runs the tests with a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDrawEngine)
#include "tst_drawengine.moc"
