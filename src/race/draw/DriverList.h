#pragma once
// The registered drivers of drivers.dat, as the draw takes them.

#include <QString>
#include <QStringList>

namespace race::draw {

// At most this many drivers can be drawn.
inline constexpr int kMaxDrivers = 20;
// A longer name is refused: it could not be read whole on any screen.
inline constexpr int kMaxNameLength = 40;

struct DriverList {
    bool ok = false;
    QStringList names;  // in file order, blank lines left out, names unchanged
    QString error;      // Czech, names the file and the problem
};

// Reads drivers.dat, saved as UTF-8 or Windows-1250 (UTF-16 and control
// characters are refused). Lines that are empty or hold only blanks are
// skipped: such a "driver" could never be drawn. Names are taken in their
// composed form (NFC) before anything else. More than 20 names, a name
// longer than 40 characters and one Windows-1250 cannot hold are refused
// with the line named.
DriverList ReadDrivers(const QString &path);

// Why a list of riderCount riders cannot be ridden, in Czech, the list named
// by where: "Ve startovní listině" gives "Ve startovní listině je jen 1
// jezdec; jízdy lze jet jen se 2 až 20 jezdci …". Empty from 2 riders on.
QString TooFewRiders(int riderCount, const QString &where);

// What drivers.dat holds, in one Czech line for the operator who fills it in.
QString DriversFormat();

} // namespace race::draw
