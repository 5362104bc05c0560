/*
 * Reads drivers.dat leniently for the entries window. Every raw line is kept in lines, and each
 * name line that the rules refuse is dropped with a Czech note naming its line. A missing file is
 * flagged without any problem text.
 */
#include "race/entries/DriversFile.h"

#include "race/DataFiles.h"
#include "race/TextFile.h"
#include "race/entries/EntryRules.h"

namespace race::entries {

EntriesRead ReadEntries(const DataFolder &data)
{
    EntriesRead read;
    const ReadResult file = ReadEditedLines(data.drivers());
    if (!file.ok) {
        read.missing = file.missing;
        if (!file.missing)
            read.problems << file.error;
        return read;
    }
    read.lines = file.lines;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        if (file.lines.at(i).trimmed().isEmpty())
            continue;
        // Checking against the names accepted so far keeps the first of two same riders and
        // refuses the later one, and it makes the line that overfills the list the one refused.
        const NameCheck check = CheckName(file.lines.at(i), read.names);
        if (check.ok())
            read.names << check.name;
        else
            read.problems << QStringLiteral("Řádek %1 souboru %2 vynechán: %3")
                                 .arg(i + 1)
                                 .arg(files::Drivers(), EntryProblemText(check));
    }
    return read;
}

} // namespace race::entries
