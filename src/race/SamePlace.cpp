/*
 * Compares two paths by a key: the canonical path with links followed when the target exists, else
 * the cleaned absolute path, case-folded on Windows.
 */
#include "race/SamePlace.h"

#include <QDir>
#include <QFileInfo>

namespace race {

QString PlaceKey(const QString &path)
{
    const QFileInfo info(path);
    QString key = info.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    key = QDir::fromNativeSeparators(key).toCaseFolded();
#endif
    return key;
}

bool SamePlace(const QString &a, const QString &b)
{
    return PlaceKey(a) == PlaceKey(b);
}

} // namespace race
