#pragma once
// When two written names are the same rider: a name typed twice by hand
// differs in capitals, accents or spaces ("Jan Novák", "jan  novak"), and a
// rider registered twice would ride twice. One rule, for every list that
// takes riders in.

#include <QList>
#include <QString>
#include <QStringList>

namespace race {

// The name folded for comparison: lower case, without accents, without any
// blank. Equal keys are the same rider.
QString RiderKey(const QString &name);

// True when a and b name the same rider by RiderKey.
bool SameRider(const QString &a, const QString &b);

// Names that stand more than once in the list, by SameRider: for each such
// rider, the indexes of his entries in list order; groups in the order of
// their first entry.
QList<QList<qsizetype>> RepeatedRiders(const QStringList &names);

} // namespace race
