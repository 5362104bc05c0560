#pragma once
// Small helpers of the result screen tests: controls by name, a snapshot of
// a folder's files, and a picture of a screen for a person to look at.

#include "race/Module1.h"
#include "race/Ranking.h"
#include "support/TestSupport.h"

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
    return testsupport::Child<QLabel>(screen, name);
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
    return testsupport::Child<QPushButton>(screen, name);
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

using testsupport::Snapshot;

// Writes a picture of the screen into the build folder (screenshots/).
inline void SavePicture(QWidget *screen, const QString &name)
{
    const QString folder = QStringLiteral(GPZ_BUILD_DIR "/screenshots");
    QDir().mkpath(folder);
    screen->show();
    QVERIFY(screen->grab().save(folder + u'/' + name + QStringLiteral(".png")));
}

} // namespace resultstest
