#include "race/draw/DriverList.h"

#include "race/TextFile.h"

namespace race::draw {

DriverList ReadDrivers(const QString &path)
{
    DriverList list;
    const ReadResult file = ReadLines(path);
    if (!file.ok) {
        list.error = file.error + QStringLiteral("\nBez seznamu přihlášených jezdců nelze losovat.");
        return list;
    }
    for (const QString &line : file.lines) {
        if (!line.trimmed().isEmpty())
            list.names.append(line);
    }
    if (list.names.size() > kMaxDrivers) {
        list.error = QStringLiteral("Soubor \u201E%1\u201C obsahuje %2 jmen jezdců; "
                                    "losovat lze nejvýše %3 jezdců.")
                         .arg(path)
                         .arg(list.names.size())
                         .arg(kMaxDrivers);
        list.names.clear();
        return list;
    }
    list.ok = true;
    return list;
}

} // namespace race::draw
