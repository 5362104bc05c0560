/*
 * Checks one name against the entries' rules and turns the result into Czech text; it also gives
 * helpers for pasted text, the count label and season spellings. CheckName tests in a fixed order
 * and stops at the first failure: empty, unsavable character, length, same rider, then full list.
 * NameCheck carries the composed, trimmed name and, for some problems, the refused character or
 * the clashing name, which EntryProblemText quotes.
 */
#include "race/entries/EntryRules.h"

#include "race/RiderNames.h"
#include "race/TextFile.h"
#include "race/draw/DriverList.h"

namespace race::entries {

namespace {

// The first character drivers.dat cannot hold; empty when it holds them all.
// A letter outside the BMP is given whole, both of its halves.
QString FirstUnsavable(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Any well-formed surrogate pair is refused here as one character, both halves returned
        // together. A lone surrogate goes on to the per-unit test below.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            return name.mid(i, 2);
        // Each UTF-16 unit is tested on its own, as a one-character string.
        if (c.category() == QChar::Other_Control || !FitsCp1250(QString(c)))
            return QString(c);
    }
    return {};
}

// A character as the operator can recognise it: itself when it prints,
// its Unicode number when it does not (a tab, a control).
QString ShownCharacter(const QString &character)
{
    // For a surrogate pair, toUcs4 yields its single code point, so the number shown is that of
    // the whole character. The number is padded to at least four hex digits and upper-cased: a tab
    // gives "U+0009".
    const char32_t code = character.toUcs4().value(0);
    const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
    // A lone control or blank would be invisible between the quotes, so it is shown by its number
    // alone.
    if (character.size() == 1 && (character.at(0).category() == QChar::Other_Control || character.at(0).isSpace()))
        return number;
    return QStringLiteral("\u201E%1\u201C (%2)").arg(character, number);
}

} // namespace

NameCheck CheckName(const QString &typed, const QStringList &list, qsizetype replacing)
{
    NameCheck check;
    check.typed = typed;
    // Composing before trimming and before the length test means both the stored name and its
    // measured length are those of the composed form.
    check.name = typed.normalized(QString::NormalizationForm_C).trimmed();
    if (check.name.isEmpty()) {
        check.problem = Problem::Empty;
        return check;
    }
    check.character = FirstUnsavable(check.name);
    if (!check.character.isEmpty()) {
        check.problem = Problem::Unsavable;
        return check;
    }
    if (check.name.size() > draw::kMaxNameLength) {
        check.problem = Problem::TooLong;
        return check;
    }
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Leaving out the entry at replacing lets an entry be retyped as itself or respelled in
        // place. SameRider decides which spellings count as one rider.
        if (i != replacing && SameRider(list.at(i), check.name)) {
            check.problem = Problem::Twice;
            check.clash = list.at(i);
            return check;
        }
    }
    // An index outside the list counts as adding, so Full can still apply. Full is tested last, so
    // a duplicate typed into a full list reports Twice. With 20 names, a new name gives Full,
    // while replacing index 3 gives None.
    const bool replaces = replacing >= 0 && replacing < list.size();
    if (!replaces && list.size() >= draw::kMaxDrivers)
        check.problem = Problem::Full;
    return check;
}

QString EntryProblemText(const NameCheck &check)
{
    switch (check.problem) {
    case Problem::None:
        return {};
    case Problem::Empty:
        return QStringLiteral("Jméno jezdce nesmí být prázdné.");
    case Problem::TooLong:
        return QStringLiteral("Jméno \u201E%1\u201C má %2 znaků, nejvýše jich může mít %3.")
            .arg(check.name)
            .arg(check.name.size())
            .arg(draw::kMaxNameLength);
    case Problem::Unsavable:
        return QStringLiteral("Znak %1 ve jménu \u201E%2\u201C soubory závodu (Windows-1250) neumějí "
                              "uložit; napište jméno bez něj.")
            .arg(ShownCharacter(check.character), check.name);
    case Problem::Twice:
        // An exact repeat gets the short sentence; a different spelling of the same rider shows
        // both spellings.
        if (check.clash == check.name)
            return QStringLiteral("Jezdec \u201E%1\u201C už v seznamu je.").arg(check.name);
        return QStringLiteral("\u201E%1\u201C je týž jezdec jako \u201E%2\u201C, který už v seznamu je.")
            .arg(check.name, check.clash);
    case Problem::Full:
        return QStringLiteral("Seznam je plný: losovat lze nejvýše %1 jezdců, \u201E%2\u201C se už nevejde.")
            .arg(draw::kMaxDrivers)
            .arg(check.name);
    }
    return {};
}

QStringList PastedNames(const QString &text)
{
    QStringList names;
    for (const QString &line : SplitLines(text)) {
        // section with a missing tab gives the whole line. Only the blank test trims; the cell is
        // passed on untrimmed for CheckName to trim.
        const QString firstCell = line.section(QLatin1Char('\t'), 0, 0);
        if (!firstCell.trimmed().isEmpty())
            names << firstCell;
    }
    return names;
}

QString CountText(qsizetype count)
{
    return QStringLiteral("%1 z %2").arg(count).arg(draw::kMaxDrivers);
}

QString SeasonSpelling(const QString &name, const QStringList &seasonNames)
{
    for (const QString &seasonName : seasonNames) {
        // The first season name that is the same rider decides. If that one is spelled
        // identically, the result is empty even when a later season name differs.
        if (SameRider(seasonName, name))
            return seasonName == name ? QString() : seasonName;
    }
    return {};
}

} // namespace race::entries
