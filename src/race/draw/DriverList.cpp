/*
 * Reads the registered drivers for the draw strictly and builds the Czech texts about rider counts
 * and the file's format. ReadDrivers composes each line to NFC, skips blank lines, and refuses the
 * whole list at the first line that is too long or holds an unfit character. It also refuses the
 * list when the file holds more names than the draw takes. TooFewRiders and DriversFormat only
 * format text from the limits kMinRiders, kMaxRiders, kMaxNameLength and kMaxDrivers.
 */
#include "race/draw/DriverList.h"

#include "race/CharacterNames.h"
#include "race/CzechCount.h"
#include "race/RaceShape.h"
#include "race/TextFile.h"

namespace race::draw {

DriverList ReadDrivers(const QString &path)
{
    DriverList list;
    // When ReadEditedLines fails, its error is kept with a sentence added saying the draw cannot
    // run without the list; names stays empty and ok stays false.
    const ReadResult file = ReadEditedLines(path);
    if (!file.ok) {
        list.error = file.error + QStringLiteral("\nBez seznamu přihlášených jezdců nelze losovat.");
        return list;
    }
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        // A letter saved as a base letter and a combining accent, as some
        // systems save it, is one letter here, like the one typed whole.
        const QString line = file.lines.at(i).normalized(QString::NormalizationForm_C);
        // A blank line is skipped but still counted by i, so the line number in any message (i +
        // 1) is the line in the file.
        if (line.trimmed().isEmpty())
            continue;
        QString problem;
        // The line is not trimmed, so blanks at its ends count toward the length and stay in the
        // stored name. Length is tested before characters, so a line that is both too long and
        // unfit reports its length.
        if (line.size() > kMaxNameLength)
            problem = QStringLiteral("jméno má %1 znaků, nejvýše jich může mít %2.")
                          .arg(line.size())
                          .arg(kMaxNameLength);
        else if (const qsizetype position = FirstUnfitCharacter(line); position >= 0)
            problem = QStringLiteral("jméno \u201E%1\u201C obsahuje %2, který soubory závodu "
                                     "(Windows-1250) neumějí uložit.")
                          .arg(line, CharacterAt(line, position));
        // On any problem the names read so far are cleared, so a caller never gets part of a list
        // together with an error.
        if (!problem.isEmpty()) {
            list.error = QStringLiteral("Soubor \u201E%1\u201C, řádek %2: ").arg(path).arg(i + 1)
                         + problem;
            list.names.clear();
            return list;
        }
        list.names.append(line);
    }
    // The count is tested only after every line has passed, so a file with a bad line and too many
    // names reports the bad line.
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

QString TooFewRiders(int riderCount, const QString &where)
{
    // Any count of at least kMinRiders gives an empty text; counts above kMaxRiders are not
    // refused here.
    if (riderCount >= kMinRiders)
        return {};
    const QString count = riderCount == 0
                              ? QStringLiteral("není žádný jezdec")
                              : QStringLiteral("je jen ")
                                    + CzechCount(riderCount, {QStringLiteral("jezdec"), QStringLiteral("jezdci"),
                                                              QStringLiteral("jezdců")});
    return QStringLiteral("%1 %2; jízdy lze jet jen se %3 až %4 jezdci (pro ně jsou připravena "
                          "nasazení jízd).")
        .arg(where, count)
        .arg(kMinRiders)
        .arg(kMaxRiders);
}

QString DriversFormat()
{
    return QStringLiteral("Jedno jméno jezdce na řádek, nejvýše %1 znaků, nejvýše %2 jezdců; "
                          "uloženo v UTF-8 nebo Windows-1250.")
        .arg(kMaxNameLength)
        .arg(kMaxDrivers);
}

} // namespace race::draw
