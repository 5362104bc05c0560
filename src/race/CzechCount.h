#pragma once
// A number with the word it counts, in the Czech form that number takes:
// the first form for 1, the second for 2 to 4, the third for 0 and from 5 on
// (21 too: "21 jízd"). The caller gives the forms in the case the sentence
// needs: "1 jízdu, 3 jízdy, 5 jízd", "1 odjetou jízdu, 0 odjetých jízd".

#include <QString>

namespace race {

struct CzechForms {
    QString one;    // 1
    QString few;    // 2, 3, 4
    QString many;   // 0, 5 and more
};

// The form of forms that goes with n (a negative n as its absolute value).
QString CzechForm(long long n, const CzechForms &forms);

// n in decimal, a space, and the form that goes with it: "3 jízdy".
QString CzechCount(long long n, const CzechForms &forms);

} // namespace race
