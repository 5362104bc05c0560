#pragma once
// What the crash writer stores and the crash test expects: the two files it
// rewrites as one group and their two versions.

#include "race/DataFiles.h"

#include <QString>
#include <QStringList>

namespace crashtest {

// The score table first, then heat 1's result.
inline QStringList Files()
{
    return {race::files::Table(), race::files::Heat(1)};
}

// The lines of version 0 or 1 of file: long enough that a kill can land in
// the middle of a write.
inline QStringList VersionLines(const QString &file, int version)
{
    QStringList lines;
    const int count = file == race::files::Table() ? 140 : 20;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 verze %2 řádek %3 Šťastný").arg(file).arg(version).arg(i);
    return lines;
}

} // namespace crashtest
