/*
 * Builds the announcer's Czech sentences. The helpers choose a woman rider's ordinal, past-tense
 * verb and title from GenderOfName of her name, and the Say functions compose them with the
 * numbers left as digits.
 */
#include "race/voice/Announcements.h"

#include <array>

namespace race {

namespace {

// The heat number the sentences treat as the run-off.
constexpr int kRunoffHeat = 7;

// Both forms of the ordinal of place 1..10.
struct Ordinal {
    const char16_t *male;
    const char16_t *female;
};

// Indexed by place - 1; place 1 has one form for both genders.
constexpr std::array<Ordinal, 10> kOrdinals = {{
    {u"první", u"první"},
    {u"druhý", u"druhá"},
    {u"třetí", u"třetí"},
    {u"čtvrtý", u"čtvrtá"},
    {u"pátý", u"pátá"},
    {u"šestý", u"šestá"},
    {u"sedmý", u"sedmá"},
    {u"osmý", u"osmá"},
    {u"devátý", u"devátá"},
    {u"desátý", u"desátá"},
}};

// The past tense of a verb: "vyhrál" or "vyhrála".
QString Past(const QString &maleForm, Gender gender)
{
    // The feminine past adds "a": "odstoupil" becomes "odstoupila".
    return gender == Gender::Female ? maleForm + u'a' : maleForm;
}

QString ListOfNames(const QStringList &names)
{
    // One name is returned alone and none gives an empty string; three give "A, B a C".
    if (names.size() <= 1)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" a ") + names.last();
}

} // namespace

QString OrdinalWord(int place, Gender gender)
{
    // Places outside 1 to 10, including 0 and negatives, become digits with a dot, e.g. 11 gives
    // "11.".
    if (place < 1 || place > int(kOrdinals.size()))
        return QStringLiteral("%1.").arg(place);
    const Ordinal &ordinal = kOrdinals[size_t(place - 1)];
    return QString::fromUtf16(gender == Gender::Female ? ordinal.female : ordinal.male);
}

QString WithPoints(int points)
{
    return points == 1 ? QStringLiteral("s 1 bodem") : QStringLiteral("s %1 body").arg(points);
}

QString SayHeatStart(int heat)
{
    if (heat == kRunoffHeat)
        return QStringLiteral("Rozjížďka o vítěze, start!");
    return QStringLiteral("Jízda %1, start!").arg(heat);
}

QString SayLastLap()
{
    return QStringLiteral("Poslední kolo!");
}

QString SayFinish(int startNumber, const QString &name, int place)
{
    // The first arg() fills %1 with the number; the second fills %2 and %3 with the name and
    // ordinal.
    return QStringLiteral("Číslo %1, %2, %3.").arg(startNumber).arg(name, OrdinalWord(place, GenderOfName(name)));
}

QString SayRetirement(int startNumber, const QString &name)
{
    return QStringLiteral("Číslo %1, %2, %3.")
        .arg(startNumber)
        .arg(name, Past(QStringLiteral("odstoupil"), GenderOfName(name)));
}

QString SayHeatWinners(int heat, const QStringList &finishers)
{
    if (finishers.isEmpty())
        return QString();
    const QString what = heat == kRunoffHeat ? QStringLiteral("Rozjížďku o vítěze")
                                             : QStringLiteral("Jízdu %1").arg(heat);
    const QString &winner = finishers.first();
    QString text = what + u' ' + Past(QStringLiteral("vyhrál"), GenderOfName(winner)) + u' ' + winner;
    // Up to three places are said; with two finishers the sentence ends after "druhý …".
    for (int place = 2; place <= 3 && place <= finishers.size(); ++place) {
        const QString &name = finishers.at(place - 1);
        text += QStringLiteral(", ") + OrdinalWord(place, GenderOfName(name)) + u' ' + name;
    }
    return text + u'.';
}

QString SayLeaders(const QStringList &names, int points)
{
    if (names.isEmpty())
        return QString();
    // The verb is plural for a tie at the top.
    const QString verb = names.size() == 1 ? QStringLiteral("Vede") : QStringLiteral("Vedou");
    return verb + u' ' + ListOfNames(names) + u' ' + WithPoints(points) + u'.';
}

QString SayChampion(const QString &name)
{
    const QString title = GenderOfName(name) == Gender::Female ? QStringLiteral("Vítězkou")
                                                               : QStringLiteral("Vítězem");
    return title + QStringLiteral(" Grand Prix ZEVA je ") + name + u'!';
}

QString SayVoiceOn()
{
    return QStringLiteral("Hlas zapnut");
}

QString SayVoiceOff()
{
    return QStringLiteral("Hlas vypnut");
}

} // namespace race
