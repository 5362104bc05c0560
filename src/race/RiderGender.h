#pragma once
// Whether a rider is a woman, as far as the program can tell from her name:
// a surname (the last word of the name) ending in "-á" ("-ová" included).
// The announcer and every text the program writes for spectators and paper
// follow this one rule; the operator's own screens keep their fixed texts.

#include <QString>

namespace race {

enum class Gender { Male, Female };

// Female when the last word of the name ends in "á": Nováková, Černá.
Gender GenderOfName(const QString &name);

// "Vítěz", for a woman "Vítězka".
QString ChampionWord(const QString &name);

// "Odstoupil v 3. kole", for a woman "Odstoupila v 3. kole".
QString RetiredInLap(const QString &name, int lap);

} // namespace race
