#pragma once
// The registered drivers of drivers.dat, as the draw takes them.

#include <QString>
#include <QStringList>

namespace race::draw {

// At most this many drivers can be drawn.
inline constexpr int kMaxDrivers = 20;

struct DriverList {
    bool ok = false;
    QStringList names;  // in file order, blank lines left out, names unchanged
    QString error;      // Czech, names the file and the problem
};

// Reads drivers.dat. Lines that are empty or hold only blanks are skipped:
// such a "driver" could never be drawn. More than 20 names are refused.
DriverList ReadDrivers(const QString &path);

} // namespace race::draw
