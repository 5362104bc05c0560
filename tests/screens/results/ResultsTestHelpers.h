#pragma once
// Small helpers of the result screen tests: the screens' controls, race days
// with riders and scores, a snapshot of a folder's files, and a picture of a
// screen for a person to look at.

#include "../../race/results/RiderFolder.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace resultstest {

inline void Click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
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
