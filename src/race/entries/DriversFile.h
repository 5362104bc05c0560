#pragma once
// drivers.dat as the entries window finds it: whatever a person or an older
// program left there, taken as far as the entries' rules allow, so a file
// with a blank line, a rider too many or a name twice still opens, with what
// was left out said. The draw reads it strictly (draw/DriverList.h); the
// race day writes it (RaceDay::storeEntries).

#include <QString>
#include <QStringList>

namespace race {
class DataFolder;
}

namespace race::entries {

struct EntriesRead {
    bool missing = false;   // there is no drivers.dat
    QStringList names;      // the names that pass the rules, in file order
    QStringList lines;      // the file's lines as they are
    QStringList problems;   // Czech: the file unreadable, or a line left out and why
};

EntriesRead ReadEntries(const DataFolder &data);

} // namespace race::entries
