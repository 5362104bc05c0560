#pragma once
// The riders being entered: the list as the operator builds it, every change
// checked by the entries' rules (EntryRules.h), each one undoable, and
// whether the list differs from what drivers.dat last held.

#include "race/entries/EntryRules.h"

#include <QList>
#include <QStringList>

namespace race::entries {

// What came of adding several names at once (a paste, riders of another race).
struct AddedNames {
    QStringList added;
    QList<NameCheck> refused;   // in the order given
};

class EntryList
{
public:
    // The list as drivers.dat holds it; it counts as saved.
    explicit EntryList(const QStringList &saved = {});
    // The list taken from drivers.dat, which holds onFile: changed when the
    // two differ (lines the rules left out).
    EntryList(const QStringList &names, const QStringList &onFile);

    const QStringList &names() const { return m_names; }
    qsizetype size() const { return m_names.size(); }

    // Each adds or changes only when the check passes; the check says why not.
    NameCheck add(const QString &typed);
    NameCheck replace(qsizetype index, const QString &typed);
    bool remove(qsizetype index);
    // Every name that passes, in turn, as one change.
    AddedNames addAll(const QStringList &names);

    // Takes back the last change; false when there is none.
    bool undo();
    bool canUndo() const { return !m_before.isEmpty(); }

    // True when the list is not what drivers.dat holds.
    bool isChanged() const { return m_names != m_saved; }
    // The list has been written to drivers.dat.
    void markSaved() { m_saved = m_names; }

private:
    void change(const QStringList &names);

    QStringList m_names;
    QStringList m_saved;
    QList<QStringList> m_before;   // the list before each change, the last change last
};

} // namespace race::entries
