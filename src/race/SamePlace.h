#pragma once
// Whether two paths lead to the same file or folder, as the system sees it:
// through a symbolic link, "..", a separator doubled and, on Windows, in
// another case.

#include <QString>

namespace race {

// What two paths of the same place have alike: the canonical path of what
// is there (links followed), else the cleaned absolute path; on Windows
// case-folded, as Windows compares names.
QString PlaceKey(const QString &path);

// PlaceKey(a) == PlaceKey(b).
bool SamePlace(const QString &a, const QString &b);

} // namespace race
