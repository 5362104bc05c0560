#pragma once
// Helpers shared by the tests of the draw screen.

#include "race/Module1.h"
#include "support/TestSupport.h"

#include <QTest>
#include <QWidget>

namespace drawtest {

using testsupport::Child;
using testsupport::Snapshot;

inline void Click(QWidget *screen, const char *name)
{
    QTest::mouseClick(Child(screen, QString::fromLatin1(name)), Qt::LeftButton);
}

// RiderNames(1..RiderCount) of the race state.
inline QStringList StartListNames()
{
    QStringList names;
    for (int i = 1; i <= Module1::RiderCount; ++i)
        names << Module1::RiderNames[size_t(i)];
    return names;
}

// Rows of a test table for a state file that cannot be written: a folder
// stands where it should be (this fails even for root).
inline void AddBlockedStateFileRows()
{
    QTest::addColumn<QString>("blocked");
    QTest::newRow("folder in place of roster.dat") << QStringLiteral("roster.dat");
    QTest::newRow("folder in place of table.dat") << QStringLiteral("table.dat");
}

} // namespace drawtest
