/*
 * Keeps the operator's working list, a stack of earlier lists for undo, and the list last saved.
 * Every edit goes through change, which pushes the old list only when the new one differs. Because
 * of that, an edit that changes nothing leaves nothing to undo.
 */
#include "race/entries/EntryList.h"

namespace race::entries {

EntryList::EntryList(const QStringList &saved)
    : m_names(saved)
    , m_saved(saved)
{
}

EntryList::EntryList(const QStringList &names, const QStringList &onFile)
    : m_names(names)
    , m_saved(onFile)
{
}

void EntryList::change(const QStringList &names)
{
    if (names == m_names)
        return;
    m_before.append(m_names);
    m_names = names;
}

NameCheck EntryList::add(const QString &typed)
{
    const NameCheck check = CheckName(typed, m_names);
    if (check.ok())
        change(m_names + QStringList{check.name});
    return check;
}

NameCheck EntryList::replace(qsizetype index, const QString &typed)
{
    const NameCheck check = CheckName(typed, m_names, index);
    if (check.ok() && index >= 0 && index < m_names.size()) {
        QStringList names = m_names;
        names[index] = check.name;
        change(names);
    }
    return check;
}

bool EntryList::remove(qsizetype index)
{
    if (index < 0 || index >= m_names.size())
        return false;
    QStringList names = m_names;
    names.removeAt(index);
    change(names);
    return true;
}

// Each name is checked against the growing list, so two same riders in one paste keep only the
// first. The whole batch is one undo step, and a batch that adds nothing records none because
// change sees an equal list.
AddedNames EntryList::addAll(const QStringList &names)
{
    AddedNames result;
    QStringList list = m_names;
    for (const QString &typed : names) {
        const NameCheck check = CheckName(typed, list);
        if (!check.ok()) {
            result.refused << check;
            continue;
        }
        list << check.name;
        result.added << check.name;
    }
    change(list);
    return result;
}

bool EntryList::undo()
{
    if (m_before.isEmpty())
        return false;
    // Undo leaves m_saved alone, so undoing back to the saved list makes isChanged false again.
    m_names = m_before.takeLast();
    return true;
}

} // namespace race::entries
