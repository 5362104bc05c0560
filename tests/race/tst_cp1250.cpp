// The program's own Windows-1250 table against ICU's windows-1250 codec (the
// one Qt offers where it is built with ICU), and how the readers report a
// byte the code page leaves unassigned.

#include "race/Cp1250.h"
#include "race/TextFile.h"
#include "support/RaceFolder.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

namespace {

const char *const kIcuName = "windows-1250";

bool IsUnassigned(int byte)
{
    return byte == 0x81 || byte == 0x83 || byte == 0x88 || byte == 0x90 || byte == 0x98;
}

QString Hex(uint value)
{
    return QStringLiteral("0x%1").arg(value, 4, 16, QLatin1Char('0'));
}

} // namespace

class TestCp1250 : public QObject
{
    Q_OBJECT
private slots:
    // The 251 assigned bytes decode as ICU decodes them; the five unassigned
    // ones decode to U+FFFD and are reported where they stand.
    void decodesEveryByteAsIcu()
    {
        if (!QStringDecoder(kIcuName).isValid())
            QSKIP("Qt here has no ICU windows-1250 codec to compare the table with");
        for (int byte = 0; byte < 256; ++byte) {
            const QByteArray bytes(1, char(byte));
            qsizetype unassigned = -2;
            const QString text = DecodeCp1250(bytes, &unassigned);
            QCOMPARE(text.size(), qsizetype(1));
            const QString what = Hex(uint(byte));
            if (IsUnassigned(byte)) {
                QVERIFY2(unassigned == 0, qPrintable(what));
                QVERIFY2(text.at(0) == QChar(kCp1250Unassigned), qPrintable(what));
                QVERIFY2(Cp1250Char(uchar(byte)) == kCp1250Unassigned, qPrintable(what));
            } else {
                QStringDecoder icu(kIcuName);
                const QString expected = icu.decode(bytes);
                QVERIFY2(!icu.hasError(), qPrintable(what));
                QVERIFY2(unassigned == -1, qPrintable(what));
                QVERIFY2(text == expected, qPrintable(what + QStringLiteral(" gives ")
                                                      + Hex(text.at(0).unicode())
                                                      + QStringLiteral(", ICU ")
                                                      + Hex(expected.at(0).unicode())));
            }
        }
    }

    // Among several unassigned bytes the first is reported, at its offset.
    void reportsTheFirstUnassignedByte()
    {
        qsizetype unassigned = -2;
        const QString text = DecodeCp1250(QByteArray("ab\x9A\x90x\x81"), &unassigned);
        QCOMPARE(unassigned, qsizetype(3));
        QCOMPARE(text, QStringLiteral("ab\u0161\uFFFDx\uFFFD"));
        DecodeCp1250(QByteArray("J\xEDzda"), &unassigned);
        QCOMPARE(unassigned, qsizetype(-1));
    }

    // Every character of the BMP ICU's encoder holds encodes to ICU's byte
    // and decodes back; every other one encodes as the fallback and does not
    // fit. ICU holds the C1 controls U+0081, U+0083, U+0088, U+0090 and
    // U+0098 as the five unassigned bytes; the program does not, as those
    // bytes stand for nothing.
    void encodesEveryBmpCharacterAsIcu()
    {
        if (!QStringEncoder(kIcuName).isValid())
            QSKIP("Qt here has no ICU windows-1250 codec to compare the table with");
        int held = 0;
        for (uint code = 0; code <= 0xFFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF)
                continue;
            const QString one{QChar(char16_t(code))};
            const QString what = Hex(code);
            // Characters one at a time: a fresh converter for each, so one
            // ICU cannot hold leaves nothing behind for the next.
            QStringEncoder icuEncoder(kIcuName);
            const QByteArray icuBytes = icuEncoder.encode(one);
            QStringDecoder icuDecoder(kIcuName);
            const QString icuBack = icuDecoder.decode(icuBytes);
            const bool icuHolds = !icuEncoder.hasError() && icuBytes.size() == 1 && icuBack == one
                && !IsUnassigned(uchar(icuBytes.at(0)));
            const QByteArray ours = EncodeCp1250(one);
            if (icuHolds) {
                ++held;
                QVERIFY2(ours == icuBytes, qPrintable(what));
                QVERIFY2(DecodeCp1250(ours) == one, qPrintable(what));
                QVERIFY2(FitsCp1250(one), qPrintable(what));
            } else {
                QVERIFY2(ours == QByteArray(1, kCp1250Fallback), qPrintable(what));
                QVERIFY2(!FitsCp1250(one), qPrintable(what));
            }
        }
        QCOMPARE(held, 256 - 5);
    }

    void fallback_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("Czech letters and typographic marks")
            << QStringLiteral("Jiří Dvořák „ŽŤ“ – 5 €") << QByteArray("Ji\xF8\xED Dvo\xF8\xE1k \x84\x8E\x8D\x93 \x96 5 \x80")
            << true;
        QTest::newRow("a letter the code page has not") << QStringLiteral("Søren") << QByteArray("S?ren") << false;
        QTest::newRow("a character outside the BMP is one fallback")
            << QStringLiteral("a\U0001F3C1b") << QByteArray("a?b") << false;
        QTest::newRow("a lone surrogate") << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b"))
                                         << QByteArray("a?b") << false;
        QTest::newRow("the replacement character") << QStringLiteral("\uFFFD") << QByteArray("?") << false;
        QTest::newRow("a C1 control of an unassigned byte") << QStringLiteral("x\u0081") << QByteArray("x?")
                                                           << false;
        QTest::newRow("empty") << QString() << QByteArray() << true;
    }
    void fallback()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        QCOMPARE(EncodeCp1250(text), bytes);
        QCOMPARE(FitsCp1250(text), fits);
    }

    // A file holding an unassigned byte is a read error naming the file and
    // the line the byte stands on, counted as the lines are split. An edited
    // file that is valid UTF-8 is not Windows-1250 and reads whatever bytes
    // its letters take.
    void unassignedByteInAFile_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("errorLine");   // 0: the file reads
        QTest::addColumn<QString>("byteName");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("kept file, third line") << false << QByteArray("5\r\nNov\xE1k\r\nx\x81y\r\n4\r\n") << 3
                                               << QStringLiteral("0x81") << QStringList();
        QTest::newRow("kept file, first byte") << false << QByteArray("\x98\r\n") << 1 << QStringLiteral("0x98")
                                               << QStringList();
        QTest::newRow("kept file, lone LF and CR end lines")
            << false << QByteArray("a\nb\rc\r\n\r\n\x90") << 5 << QStringLiteral("0x90") << QStringList();
        QTest::newRow("kept file, UTF-8 is not read as such")
            << false << QByteArray("ok\r\n\xC3\x88") << 2 << QStringLiteral("0x88") << QStringList();
        QTest::newRow("kept file without unassigned bytes")
            << false << QByteArray("Ji\xF8\xED\r\n\x9A\r\n") << 0 << QString()
            << QStringList{QStringLiteral("Jiří"), QStringLiteral("š")};
        QTest::newRow("edited Windows-1250, second line")
            << true << QByteArray("Nov\xE1k\r\nPetr \x83\r\n") << 2 << QStringLiteral("0x83") << QStringList();
        QTest::newRow("edited UTF-8 with the same bytes")
            << true << QByteArray("\xC3\x81\xC3\x83\r\n\xC3\x88\xC3\x90\xC3\x98\r\n") << 0 << QString()
            << QStringList{QStringLiteral("ÁÃ"), QStringLiteral("ÈÐØ")};
        QTest::newRow("edited UTF-8 with its mark")
            << true << QByteArray("\xEF\xBB\xBF\xC3\x81\r\n") << 0 << QString() << QStringList{QStringLiteral("Á")};
    }
    void unassignedByteInAFile()
    {
        QFETCH(bool, edited);
        QFETCH(QByteArray, bytes);
        QFETCH(int, errorLine);
        QFETCH(QString, byteName);
        QFETCH(QStringList, lines);
        RaceFolder folder;
        const QString name = QStringLiteral("drivers.dat");
        folder.writeBytes(name, bytes);
        const ReadResult read = edited ? ReadEditedLines(folder.file(name)) : ReadLines(folder.file(name));
        if (errorLine == 0) {
            QVERIFY2(read.ok, qPrintable(read.error));
            QCOMPARE(read.lines, lines);
            return;
        }
        QVERIFY(!read.ok);
        QVERIFY(!read.missing);
        QVERIFY(read.lines.isEmpty());
        QVERIFY2(read.error.contains(folder.file(name)), qPrintable(read.error));
        QVERIFY2(read.error.contains(QStringLiteral("řádek %1 ").arg(errorLine)), qPrintable(read.error));
        QVERIFY2(read.error.contains(byteName), qPrintable(read.error));
        QVERIFY2(read.error.contains(QStringLiteral("Windows-1250")), qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(TestCp1250)
#include "tst_cp1250.moc"
