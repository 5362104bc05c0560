#include "screens/heat/LaneKeys.h"

#include <QKeyEvent>

namespace {

// What tells a held key from another: its scan code where the platform has
// one (the same for the key with and without Shift), otherwise its lane.
quint64 KeyIdentity(const QKeyEvent *event, int lane)
{
    return event->nativeScanCode() != 0 ? (quint64(1) << 32) | event->nativeScanCode()
                                        : quint64(lane);
}

} // namespace

int LaneKeys::LaneOf(const QKeyEvent *event)
{
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1 + 1;
    if (key == Qt::Key_0)
        return 10;
    if (event->modifiers() & Qt::KeypadModifier)
        return 0;   // the keypad's "+" is no lane
    static const QString czechRow = QStringLiteral("+ěščřžýáíé");
    const QString text = event->text().toLower();
    if (text.size() == 1 && czechRow.contains(text.at(0)))
        return int(czechRow.indexOf(text.at(0))) + 1;
    // With Ctrl held a platform may give no text; the key still names its
    // letter (in capitals).
    if (key > 0 && key <= 0xFFFF) {
        const qsizetype at = czechRow.indexOf(QChar(char16_t(key)).toLower());
        return at < 0 ? 0 : int(at) + 1;
    }
    return 0;
}

bool LaneKeys::press(const QKeyEvent *event, int lane)
{
    if (event->isAutoRepeat() || m_held.values().contains(lane))
        return false;
    m_held.insert(KeyIdentity(event, lane), lane);
    return true;
}

int LaneKeys::release(const QKeyEvent *event, bool *used)
{
    const quint64 identity = KeyIdentity(event, LaneOf(event));
    if (event->isAutoRepeat()) {
        *used = m_held.contains(identity);
        return 0;
    }
    const int lane = m_held.take(identity);
    *used = lane != 0;
    return lane;
}

QList<int> LaneKeys::releaseAll()
{
    const QList<int> lanes = m_held.values();
    m_held.clear();
    return lanes;
}
