#pragma once
// The Czech sentences of the race's announcer, and their grammar: ordinal
// words, the case of "bod" after "s", and the verb and ordinal of a woman
// rider (told by GenderOfName). Numbers stay digits; the speech engine says
// them.

#include "race/RiderGender.h"

#include <QString>
#include <QStringList>

namespace race {

// "první", "druhý" … "desátý" ("druhá" … "desátá" for a woman); places
// beyond ten as digits with a dot.
QString OrdinalWord(int place, Gender gender);

// The points after "s": "s 1 bodem", otherwise "s N body" (s 0 body, s 27 body).
QString WithPoints(int points);

// "Jízda 3, start!"; the run-off (heat 7): "Rozjížďka o vítěze, start!".
QString SayHeatStart(int heat);
// "Poslední kolo!"
QString SayLastLap();
// "Číslo 7, Jiří Dvořák, první."
QString SayFinish(int startNumber, const QString &name, int place);
// "Číslo 4, Jan Novák, odstoupil." ("odstoupila")
QString SayRetirement(int startNumber, const QString &name);
// The heat's first finishers (up to three are said): "Jízdu 3 vyhrál Jiří
// Dvořák, druhý Jan Novák, třetí Petr Malý."; the run-off: "Rozjížďku o
// vítěze vyhrál …". Empty without finishers.
QString SayHeatWinners(int heat, const QStringList &finishers);
// "Vede Jiří Dvořák s 27 body."; riders level at the top: "Vedou Jiří
// Dvořák a Jan Novák s 27 body." Empty without names.
QString SayLeaders(const QStringList &names, int points);
// "Vítězem Grand Prix ZEVA je Jiří Dvořák!" ("Vítězkou … je" for a woman).
QString SayChampion(const QString &name);
// The operator's switch.
QString SayVoiceOn();    // "Hlas zapnut"
QString SayVoiceOff();   // "Hlas vypnut"

} // namespace race
