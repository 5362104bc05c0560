// The lane keys apart from the screen: a held key counts once, its repeats
// and a second key of the same lane are no new press, and the release that
// lets a lane up is found by the key's scan code where the platform gives one,
// whatever the key's text says by then.

#include "screens/heat/LaneKeys.h"

#include <QKeyEvent>
#include <QTest>

#include <algorithm>

namespace {

QKeyEvent Key(QEvent::Type type, int key, const QString &text, quint32 scanCode = 0,
              bool autoRepeat = false, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return QKeyEvent(type, key, mods, scanCode, 0, 0, text, autoRepeat);
}

QKeyEvent Down(int key, const QString &text, quint32 scanCode = 0, bool autoRepeat = false)
{
    return Key(QEvent::KeyPress, key, text, scanCode, autoRepeat);
}

QKeyEvent Up(int key, const QString &text, quint32 scanCode = 0, bool autoRepeat = false)
{
    return Key(QEvent::KeyRelease, key, text, scanCode, autoRepeat);
}

} // namespace

class TestLaneKeys : public QObject
{
    Q_OBJECT
private slots:
    void heldKeyCountsOnce()
    {
        LaneKeys keys;
        const QKeyEvent down = Down(Qt::Key_2, QStringLiteral("2"));
        QCOMPARE(LaneKeys::LaneOf(&down), 2);
        QVERIFY(keys.press(&down, 2));
        QVERIFY(!keys.press(&down, 2));   // a repeat the platform does not mark
        const QKeyEvent repeat = Down(Qt::Key_2, QStringLiteral("2"), 0, true);
        QVERIFY(!keys.press(&repeat, 2));
        bool used = false;
        const QKeyEvent repeatUp = Up(Qt::Key_2, QStringLiteral("2"), 0, true);
        QCOMPARE(keys.release(&repeatUp, &used), 0);
        QVERIFY(used);   // the held key's own repeat
        const QKeyEvent up = Up(Qt::Key_2, QStringLiteral("2"));
        QCOMPARE(keys.release(&up, &used), 2);
        QVERIFY(used);
        QCOMPARE(keys.release(&up, &used), 0);
        QVERIFY(!used);   // let up already
        QVERIFY(keys.press(&down, 2));   // a new press
    }

    // On a Czech keyboard the key of lane 1 reads "+" unshifted and "1" with
    // Shift: pressed with Shift and let go without, it is one key by its scan
    // code, and two keys of one lane are still one press.
    void scanCodeTellsTheKey()
    {
        LaneKeys keys;
        const QKeyEvent shifted = Down(Qt::Key_1, QStringLiteral("1"), 10);
        QVERIFY(keys.press(&shifted, 1));
        const QKeyEvent keypadOne = Down(Qt::Key_1, QStringLiteral("1"), 87);
        QVERIFY(!keys.press(&keypadOne, 1));
        bool used = false;
        const QKeyEvent otherUp = Up(Qt::Key_1, QStringLiteral("1"), 87);
        QCOMPARE(keys.release(&otherUp, &used), 0);
        QVERIFY(!used);
        const QKeyEvent plainUp = Up(Qt::Key_Plus, QStringLiteral("+"), 10);
        QCOMPARE(keys.release(&plainUp, &used), 1);
        QVERIFY(used);
    }

    // Another window took the keys: every held lane is let up, and their
    // keys count again afterwards.
    void releaseAllLetsEveryLaneUp()
    {
        LaneKeys keys;
        const QKeyEvent one = Down(Qt::Key_1, QStringLiteral("1"));
        const QKeyEvent ten = Down(Qt::Key_0, QStringLiteral("0"));
        QVERIFY(keys.press(&one, 1));
        QVERIFY(keys.press(&ten, 10));
        QList<int> lanes = keys.releaseAll();
        std::sort(lanes.begin(), lanes.end());
        QCOMPARE(lanes, (QList<int>{1, 10}));
        QVERIFY(keys.releaseAll().isEmpty());
        bool used = true;
        const QKeyEvent up = Up(Qt::Key_1, QStringLiteral("1"));
        QCOMPARE(keys.release(&up, &used), 0);
        QVERIFY(!used);
        QVERIFY(keys.press(&one, 1));
    }
};

QTEST_MAIN(TestLaneKeys)
#include "tst_lanekeys.moc"
