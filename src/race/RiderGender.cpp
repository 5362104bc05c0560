/*
 * Decides a rider's grammatical gender from the name: NFC joins a decomposed á, and a last
 * blank-separated word ending in á, either case, makes Female; an empty name is Male. ChampionWord
 * and RetiredInLap choose their Czech word by it.
 */
#include "race/RiderGender.h"

namespace race {

Gender GenderOfName(const QString &name)
{
    const QString words = name.normalized(QString::NormalizationForm_C).trimmed();
    const QString surname = words.section(u' ', -1, -1, QString::SectionSkipEmpty);
    return surname.endsWith(u'á', Qt::CaseInsensitive) ? Gender::Female : Gender::Male;
}

QString ChampionWord(const QString &name)
{
    return GenderOfName(name) == Gender::Female ? QStringLiteral("Vítězka") : QStringLiteral("Vítěz");
}

QString RetiredInLap(const QString &name, int lap)
{
    const QString verb = GenderOfName(name) == Gender::Female ? QStringLiteral("Odstoupila")
                                                               : QStringLiteral("Odstoupil");
    return QStringLiteral("%1 v %2. kole").arg(verb).arg(lap);
}

} // namespace race
