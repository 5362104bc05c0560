#pragma once
// Helpers shared by the tests of the draw screen.

#include "race/draw/ListText.h"
#include "support/DrawControls.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace drawtest {

using testsupport::Snapshot;

inline void Click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

// The names of the draw screen's start list as it shows them, start number 1
// first.
inline QStringList DrawnNames(QWidget *drawScreen)
{
    const QString text = drawcontrols::DrawnList(drawScreen)->text();
    return race::draw::ListLines(text).mid(1);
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
