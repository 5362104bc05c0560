// The announcer's queue: order, what goes when too much speech waits, and a
// sentence taken back.

#include "voice/SpeechQueue.h"

#include <QtTest>

using race::Announcement;
using Kind = Announcement::Kind;

namespace {

// One letter a kind: H start, L last lap, F finish, R retirement, W heat
// winners, S standings, C champion, N notice.
const QString kLetters = QStringLiteral("HLFRWSCN");

// A sentence of about two seconds.
Announcement Sentence(QChar letter, int index)
{
    const Kind kind = Kind(kLetters.indexOf(letter));
    QString text = QStringLiteral("%1%2 ").arg(letter).arg(index);
    text = text.leftJustified(23, u'.');
    return {kind, text, QStringLiteral("key%1").arg(index)};
}

QString Letters(const SpeechQueue &queue)
{
    QString letters;
    for (const Announcement &a : queue.waiting())
        letters += kLetters.at(int(a.kind));
    return letters;
}

} // namespace

class TestSpeechQueue : public QObject
{
    Q_OBJECT
private slots:
    void sentenceLength();
    void dropping_data();
    void dropping();
    void inOrder();
    void withdrawn();
    void heatLeft();
};

void TestSpeechQueue::sentenceLength()
{
    // The sentences used below are each about two seconds long: five fit.
    const qint64 ms = SpeechQueue::SpeechMs(Sentence(u'F', 1).text);
    QVERIFY(ms > SpeechQueue::kWaitLimitMs / 6 && ms <= SpeechQueue::kWaitLimitMs / 5);
    QVERIFY(SpeechQueue::SpeechMs(QStringLiteral("Číslo 7, Jiří Dvořák, první.")) >= 2000);
    QVERIFY(SpeechQueue::SpeechMs(QStringLiteral("Číslo 7, Jiří Dvořák, první.")) <= 3000);
}

void TestSpeechQueue::dropping_data()
{
    QTest::addColumn<QString>("added");    // the sentences added, in order
    QTest::addColumn<QString>("waiting");  // what waits afterwards

    QTest::newRow("up to ten seconds nothing goes") << u"FFFFS"_qs << u"FFFFS"_qs;
    QTest::newRow("standings go first") << u"SWFFFF"_qs << u"WFFFF"_qs;
    QTest::newRow("the oldest of summaries and standings") << u"WSFFFF"_qs << u"SFFFF"_qs;
    QTest::newRow("standings before a start") << u"HSFFFF"_qs << u"HFFFF"_qs;
    QTest::newRow("then the oldest start or last lap") << u"HLFFFF"_qs << u"LFFFF"_qs;
    QTest::newRow("a summary added late goes itself") << u"FFFFFW"_qs << u"FFFFF"_qs;
    QTest::newRow("as many as it takes") << u"SWSFFFFF"_qs << u"FFFFF"_qs;
    QTest::newRow("finishes and retirements never go") << u"FFRFFRF"_qs << u"FFRFFRF"_qs;
    QTest::newRow("the champion never goes") << u"CFFFFF"_qs << u"CFFFFF"_qs;
    QTest::newRow("a notice never goes") << u"NFFFFF"_qs << u"NFFFFF"_qs;
    QTest::newRow("only what must stay, over the limit") << u"WFFFFFF"_qs << u"FFFFFF"_qs;
}

void TestSpeechQueue::dropping()
{
    QFETCH(QString, added);
    QFETCH(QString, waiting);
    SpeechQueue queue;
    for (qsizetype i = 0; i < added.size(); ++i)
        queue.add(Sentence(added.at(i), int(i)));
    QCOMPARE(Letters(queue), waiting);
}

void TestSpeechQueue::inOrder()
{
    SpeechQueue queue;
    queue.add(Sentence(u'H', 1));
    queue.add(Sentence(u'F', 2));
    queue.add(Sentence(u'R', 3));
    QCOMPARE(queue.next()->key, u"key1"_qs);
    QCOMPARE(queue.next()->key, u"key2"_qs);
    QCOMPARE(queue.next()->key, u"key3"_qs);
    QVERIFY(!queue.next());
}

void TestSpeechQueue::withdrawn()
{
    SpeechQueue queue;
    queue.add(Sentence(u'F', 1));
    queue.add(Sentence(u'F', 2));
    queue.add({Kind::Standings, QStringLiteral("Vede Jan Novák s 10 body."), QString()});
    QVERIFY(queue.withdraw(u"key2"_qs));
    QVERIFY(!queue.withdraw(u"key2"_qs));
    QVERIFY(!queue.withdraw(QString()));   // sentences without a key cannot be taken back
    QCOMPARE(Letters(queue), u"FS"_qs);
    // Being said, a sentence no longer waits: it cannot be withdrawn.
    QCOMPARE(queue.next()->key, u"key1"_qs);
    QVERIFY(!queue.withdraw(u"key1"_qs));
}

void TestSpeechQueue::heatLeft()
{
    SpeechQueue queue;
    for (QChar letter : u"HLFRWSCN"_qs)
        queue.add({Kind(kLetters.indexOf(letter)), QString(letter), QString()});
    queue.dropHeat();
    QCOMPARE(Letters(queue), u"WSCN"_qs);
}

QTEST_APPLESS_MAIN(TestSpeechQueue)
#include "tst_speechqueue.moc"
