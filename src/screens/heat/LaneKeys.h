#pragma once
// The lane keys of the heat screen: 1 to 9 and 0 press lanes 1 to 10, on the
// main keys, the keypad, and the same keys of the Czech layout unshifted
// (+ ě š č ř ž ý á í é); with Ctrl the same keys retire the lane's rider
// (the screen's part). A key counts once while it is held, whether or not
// the platform marks its repeats, and its release lets the lane up.

#include <QHash>
#include <QList>

class QKeyEvent;

class LaneKeys
{
public:
    // The lane of a key, 1..10; 0 when the key is none of the lane keys.
    static int LaneOf(const QKeyEvent *event);

    // A lane key went down: true when it is a new press of `lane`, now held;
    // false for a repeat or while a key of that lane is held already.
    bool press(const QKeyEvent *event, int lane);

    // A key went up: the lane it lets up, 0 for none. *used tells whether
    // the key belonged to a held lane (its repeats included).
    int release(const QKeyEvent *event, bool *used);

    // Forgets every held key (another window took the keys, or a message box
    // opens): the lanes to let up.
    QList<int> releaseAll();

private:
    QHash<quint64, int> m_held;   // key held down -> its lane
};
