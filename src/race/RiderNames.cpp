#include "race/RiderNames.h"

namespace race {

QString RiderKey(const QString &name)
{
    const QString decomposed = name.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.isSpace())
            continue;
        key += c;
    }
    return key.toCaseFolded();
}

bool SameRider(const QString &a, const QString &b)
{
    return RiderKey(a) == RiderKey(b);
}

} // namespace race
