#pragma once
// A race folder as a tree of files, and the tree a new race folder should
// be: the demo's line-up files and the pictures the build rendered.

#include "race/NewRace.h"
#include "race/TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

namespace testsupport {

// Every file and folder under folder by its path relative to folder (folders
// end in '/', with no bytes), so a missing or an extra one shows.
inline QMap<QString, QByteArray> Tree(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    const QDir root(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            tree.insert(relative + QLatin1Char('/'), {});
            continue;
        }
        QFile file(path);
        tree.insert(relative, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return tree;
}

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a new race in folder (an absolute, clean path) holds.
inline QMap<QString, QByteArray> ExpectedNewRace(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    // The data folder beside the configuration, named relative to it, so
    // that a copy of the folder uses its own data.
    tree.insert(QStringLiteral("gp_zeva.dat"), "5\r\ndata/\r\n1\r\n");
    tree.insert(QStringLiteral("data/"), {});
    tree.insert(QStringLiteral("data/drivers.dat"), {});
    for (int riders = 2; riders <= 20; ++riders) {
        const QString name = QStringLiteral("%1.dat").arg(riders);
        tree.insert(QStringLiteral("data/") + name,
                    FileBytes(QStringLiteral(GPZ_DEMO_DIR "/data/") + name));
    }
    tree.insert(QStringLiteral("images/"), {});
    const QDir images(QStringLiteral(GPZ_BUILD_DIR "/images"));
    for (const QString &picture : images.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        tree.insert(QStringLiteral("images/") + picture, FileBytes(images.filePath(picture)));
    return tree;
}

// The demo's line-ups and the build's pictures, as the program carries them.
inline race::NewRaceSources DemoSources()
{
    return {QStringLiteral(GPZ_DEMO_DIR "/data"), QStringLiteral(GPZ_BUILD_DIR "/images")};
}

} // namespace testsupport
