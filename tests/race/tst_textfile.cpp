/*
 * Checks the text layer of the race files: conversion between QString and the Windows-1250 code
 * page, splitting of file text into lines, and reading and writing lines in a temporary race
 * folder. Written lines end in CRLF, and a group write of several files must leave either all the
 * new contents or all the old ones. Failures are reported through an error string or a ReadResult
 * that names the file concerned.
 */
#include "race/FileWrites.h"
#include "race/TextFile.h"
#include "support/RaceFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace race;
using testsupport::RaceFolder;

class TestTextFile : public QObject
{
    Q_OBJECT
private slots:
    // Every byte of the code page survives decoding and encoding, except the
    // five bytes the code page leaves undefined.
    void cp1250RoundTripOfAllBytes()
    {
        // The bytes hold all 256 values in order, so position b of the decoded text and of the
        // re-encoded bytes both correspond to byte b.
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = DecodeCp1250(all);
        // Decoding must give exactly one character per byte, undefined bytes included, or the
        // positional comparison below would drift.
        QCOMPARE(text.size(), qsizetype(256));
        const QByteArray back = EncodeCp1250(text);
        QCOMPARE(back.size(), qsizetype(256));
        const QList<int> undefined{0x81, 0x83, 0x88, 0x90, 0x98};
        for (int b = 0; b < 256; ++b) {
            if (undefined.contains(b))
                continue;
            QCOMPARE(quint8(back.at(b)), quint8(b));
        }
    }

    void czechLettersUseTheCodePage()
    {
        // Each Czech letter with a háček, čárka or kroužek becomes one single byte of the code
        // page: nine letters give nine bytes.
        QCOMPARE(EncodeCp1250(QStringLiteral("čřšžíůěťň")),
                 QByteArray("\xE8\xF8\x9A\x9E\xED\xF9\xEC\x9D\xF2"));
        // The literal is split so that the "e" after the escape is not taken as a further hex
        // digit of "\x9A".
        QCOMPARE(DecodeCp1250(QByteArray("J\xEDzda zru\x9A" "ena")), QStringLiteral("Jízda zrušena"));
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A trailing line break adds no empty last line, and a lone LF also ends a line. An empty
        // text gives no lines, while a lone CRLF gives one empty line. Commas and surrounding
        // blanks are kept as written.
        QTest::newRow("final crlf") << QStringLiteral("a\r\nb\r\n") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("no final crlf") << QStringLiteral("a\r\nb") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("empty middle line") << QStringLiteral("a\r\n\r\nb\r\n")
                                           << QStringList{u"a"_qs, QString(), u"b"_qs};
        QTest::newRow("lone lf") << QStringLiteral("a\nb\n") << QStringList{u"a"_qs, u"b"_qs};
        QTest::newRow("empty file") << QString() << QStringList{};
        QTest::newRow("only crlf") << QStringLiteral("\r\n") << QStringList{QString()};
        QTest::newRow("commas and blanks kept") << QStringLiteral(" Novák, Jan \r\n")
                                                << QStringList{u" Novák, Jan "_qs};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void writeAndReadBack()
    {
        RaceFolder folder;
        QString error;
        const QStringList lines{QStringLiteral("Jiří Dvořák"), QStringLiteral("13"), QString()};
        // The trailing empty QString is written as an empty line, so the file ends in two CRLFs
        // and reads back as three lines.
        QVERIFY(WriteLines(folder.file(QStringLiteral("x.dat")), lines, &error));
        QCOMPARE(folder.readBytes(QStringLiteral("x.dat")), QByteArray("Ji\xF8\xED Dvo\xF8\xE1k\r\n13\r\n\r\n"));
        const ReadResult read = ReadLines(folder.file(QStringLiteral("x.dat")));
        QVERIFY(read.ok);
        QCOMPARE(read.lines, lines);
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), qsizetype(2));
    }

    void readMissingAndFolder()
    {
        RaceFolder folder;
        const ReadResult missing = ReadLines(folder.file(QStringLiteral("none.dat")));
        QVERIFY(!missing.ok);
        // The missing flag separates an absent file from one that exists but cannot be read, here
        // a directory with the file's name. In both cases the error must name the file.
        QVERIFY(missing.missing);
        QVERIFY(missing.error.contains(QStringLiteral("none.dat")));
        QDir(folder.path()).mkdir(QStringLiteral("dir.dat"));
        const ReadResult dir = ReadLines(folder.file(QStringLiteral("dir.dat")));
        QVERIFY(!dir.ok);
        QVERIFY(!dir.missing);
        QVERIFY(dir.error.contains(QStringLiteral("dir.dat")));
        QVERIFY(!FileExists(folder.file(QStringLiteral("dir.dat"))));
    }

    // A group write puts every file in place or none: when the second target
    // cannot be written the first keeps its old content (or stays absent).
    void groupWriteIsAllOrNothing()
    {
        RaceFolder folder;
        folder.writeLines(QStringLiteral("a.dat"), {QStringLiteral("old")});
        // A directory named b.dat makes writing to that target fail, which forces the second write
        // of each group below to fail.
        QDir(folder.path()).mkdir(QStringLiteral("b.dat"));
        QString error;
        QVERIFY(!WriteFiles({{folder.file(QStringLiteral("a.dat")), {QStringLiteral("new")}},
                             {folder.file(QStringLiteral("b.dat")), {QStringLiteral("new")}}},
                            &error));
        QVERIFY(error.contains(QStringLiteral("b.dat")));
        QCOMPARE(folder.readLines(QStringLiteral("a.dat")), QStringList{QStringLiteral("old")});

        QVERIFY(!WriteFiles({{folder.file(QStringLiteral("c.dat")), {QStringLiteral("new")}},
                             {folder.file(QStringLiteral("b.dat")), {QStringLiteral("new")}}},
                            &error));
        QVERIFY(!folder.exists(QStringLiteral("c.dat")));

        QVERIFY(WriteFiles({{folder.file(QStringLiteral("a.dat")), {QStringLiteral("1")}},
                            {folder.file(QStringLiteral("c.dat")), {QStringLiteral("2")}}},
                           &error));
        QCOMPARE(folder.readBytes(QStringLiteral("a.dat")), QByteArray("1\r\n"));
        QCOMPARE(folder.readBytes(QStringLiteral("c.dat")), QByteArray("2\r\n"));
    }

    void copyReplacing()
    {
        RaceFolder folder;
        // The bytes are copied unchanged, including the code-page byte and the CRLFs, and the
        // existing target is overwritten.
        folder.writeBytes(QStringLiteral("s.dat"), QByteArray("\x9A\r\n1\r\n"));
        folder.writeBytes(QStringLiteral("s.bak"), QByteArray("older"));
        QString error;
        QVERIFY(CopyFileReplacing(folder.file(QStringLiteral("s.dat")), folder.file(QStringLiteral("s.bak")), &error));
        QCOMPARE(folder.readBytes(QStringLiteral("s.bak")), QByteArray("\x9A\r\n1\r\n"));
        QDir(folder.path()).mkdir(QStringLiteral("t.bak"));
        QVERIFY(!CopyFileReplacing(folder.file(QStringLiteral("s.dat")), folder.file(QStringLiteral("t.bak")), &error));
        QVERIFY(error.contains(QStringLiteral("t.bak")));
    }
};

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
