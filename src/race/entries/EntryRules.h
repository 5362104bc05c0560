#pragma once
// The rules of the entries, as a name is typed, pasted or brought from
// another race: what drivers.dat can hold and the draw can take. Czech texts
// for the operator come from EntryProblemText, so every way in says the same.

#include <QList>
#include <QString>
#include <QStringList>

namespace race::entries {

// What keeps a name off the list.
enum class Problem {
    None,
    Empty,       // nothing but blanks
    TooLong,     // more than draw::kMaxNameLength characters
    Unsavable,   // a character drivers.dat (Windows-1250) cannot hold, or a control character
    Twice,       // the same rider is already on the list (see SameRider)
    Full,        // the list holds draw::kMaxDrivers riders already
};

struct NameCheck {
    Problem problem = Problem::None;
    QString typed;      // as given
    QString name;       // blanks at the ends trimmed, letters composed (NFC): what is stored
    QString character;  // Unsavable: the first character refused
    QString clash;      // Twice: the name already on the list
    bool ok() const { return problem == Problem::None; }
};

// Checks a name against the list; the entry at index replacing (an entry
// being edited in place) is left out, and a replaced entry never makes the
// list full.
NameCheck CheckName(const QString &typed, const QStringList &list, qsizetype replacing = -1);

// The Czech sentence saying why the name is refused; empty when it is not.
QString EntryProblemText(const NameCheck &check);

// The names of pasted text: one a line, and of a line copied from a
// spreadsheet (cells split by tabs) its first cell. Blank lines are left
// out; names are given as pasted, to be checked one by one.
QStringList PastedNames(const QString &text);

// "12 z 20": how many riders are entered, of how many the draw takes.
QString CountText(qsizetype count);

// The season's spelling of a name: the first of seasonNames that is the same
// rider but spelled otherwise; empty when there is none or the name is
// spelled as the season spells it.
QString SeasonSpelling(const QString &name, const QStringList &seasonNames);

} // namespace race::entries
