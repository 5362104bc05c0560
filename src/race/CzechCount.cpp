/*
 * Picks the Czech form by the absolute value alone: 1, then 2 to 4, else the many form, so 21 and
 * 0 both take it.
 */
#include "race/CzechCount.h"

namespace race {

QString CzechForm(long long n, const CzechForms &forms)
{
    const long long a = n < 0 ? -n : n;
    if (a == 1)
        return forms.one;
    if (a >= 2 && a <= 4)
        return forms.few;
    return forms.many;
}

QString CzechCount(long long n, const CzechForms &forms)
{
    return QString::number(n) + u' ' + CzechForm(n, forms);
}

} // namespace race
