#pragma once
// When two names are one rider: the same letters once case, diacritics and
// spacing are set aside. "Jan Novák", "jan  novak" and "JAN NOVÁK" are one
// rider; "Jan Novák" and "Jana Nováková" are two. The entries refuse a rider
// entered twice by it and the season's spellings are matched by it.

#include <QString>

namespace race {

// The name as riders are compared: decomposed, without its accents, case
// folded, without any blank.
QString RiderKey(const QString &name);

// True when a and b name the same rider.
bool SameRider(const QString &a, const QString &b);

} // namespace race
