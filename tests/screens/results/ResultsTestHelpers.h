#pragma once
// Small helpers of the result screen tests: controls by name, a snapshot of
// a folder's files, and a picture of a screen for a person to look at.

#include "race/Module1.h"
#include "race/Ranking.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace resultstest {

inline QLabel *LabelOf(QWidget *screen, const QString &name)
{
    auto *label = screen->findChild<QLabel *>(name);
    if (!label)
        qFatal("label not found");
    return label;
}

inline QString TextOf(QWidget *screen, const QString &name)
{
    return LabelOf(screen, name)->text();
}

inline bool Shown(QWidget *screen, const QString &name)
{
    return !LabelOf(screen, name)->isHidden();
}

inline QPushButton *ButtonOf(QWidget *screen, const QString &name)
{
    auto *button = screen->findChild<QPushButton *>(name);
    if (!button)
        qFatal("button not found");
    return button;
}

inline void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Riders "Jezdec 1" … with the given score columns 1..6, ranked as at
// start-up.
inline void SetRiders(const QList<QList<int>> &scores)
{
    race::ResetRaceState();
    using namespace Module1;
    RiderCount = Int16(scores.size());
    for (int i = 1; i <= RiderCount; ++i) {
        RiderNames[size_t(i)] = QStringLiteral("Jezdec %1").arg(i);
        for (int c = 1; c <= 6; ++c)
            ScoreTable[size_t(i)][size_t(c)] = Int16(scores.at(i - 1).value(c - 1));
    }
    race::RankRiders();
}

// Every file of the folder with its bytes.
inline QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            files.insert(name, f.readAll());
    }
    return files;
}

// Writes a picture of the screen into the build folder (screenshots/).
inline void SavePicture(QWidget *screen, const QString &name)
{
    const QString folder = QStringLiteral(GPZ_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    screen->show();
    QVERIFY(screen->grab().save(folder + u'/' + name + QStringLiteral(".png")));
}

} // namespace resultstest
