/*
 * Folds names into keys that ignore case, accents and blanks, and finds names entered more than
 * once by equal keys. RepeatedRiders maps each key to its group in a hash, so it needs a single
 * pass over the list.
 */
#include "race/RiderNames.h"

#include <QHash>

namespace race {

QString RiderKey(const QString &name)
{
    // Decomposed, an accented letter is its base letter and a combining mark;
    // dropping the marks leaves the letter a hand without accents types.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const QChar::Category category = c.category();
        // KD also splits compatibility characters such as ligatures; every combining mark and
        // every blank is dropped. Example: "jan  novak" and "Jan Novák" both fold to "jannovak".
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
            || category == QChar::Mark_Enclosing || c.isSpace())
            continue;
        key.append(c);
    }
    return key.toCaseFolded();
}

bool SameRider(const QString &a, const QString &b)
{
    return RiderKey(a) == RiderKey(b);
}

QList<QList<qsizetype>> RepeatedRiders(const QStringList &names)
{
    QList<QList<qsizetype>> groups;
    QHash<QString, qsizetype> groupOfKey;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString key = RiderKey(names.at(i));
        const auto found = groupOfKey.constFind(key);
        if (found == groupOfKey.cend()) {
            groupOfKey.insert(key, groups.size());
            groups.append(QList<qsizetype>{i});
        } else {
            groups[*found].append(i);
        }
    }
    // Groups are built in first-entry order, and dropping the single entries afterwards keeps that
    // order.
    groups.removeIf([](const QList<qsizetype> &group) { return group.size() < 2; });
    return groups;
}

} // namespace race
