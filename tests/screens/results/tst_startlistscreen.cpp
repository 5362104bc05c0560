// The start list screen over a race day.

#include "ResultsTestHelpers.h"

#include "screens/results/StartListScreen.h"
#include "support/ResultsControls.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>

using namespace resultstest;
using namespace startlistcontrols;

namespace {

const QStringList kNames = {
    u"Petr Novák"_qs,      u"Jiří Dvořák"_qs,     u"Tomáš Černý"_qs,     u"Lukáš Procházka"_qs,
    u"Martin Kučera"_qs,   u"Ondřej Veselý"_qs,   u"Jan Horák"_qs,       u"Michal Němec"_qs,
    u"Zdeněk Pokorný"_qs,  u"Radek Marek"_qs,     u"Václav Růžička"_qs,  u"Vojtěch Šťastný"_qs,
    u"<i>Ivan"_qs,         u"Karel Svoboda"_qs,   u"Josef Dvořáček"_qs,  u"Pavel Kříž"_qs,
    u"Miroslav Beneš"_qs,  u"František Fiala"_qs, u"Jaroslav Sedláček"_qs, u"Stanislav Doležal"_qs,
};

// The first count riders of kNames, none of them ridden yet.
RiderFolder Riders(int count)
{
    // Each rider gets an empty list, so none has ridden yet; a count of 0 gives an empty start
    // list.
    return RiderFolder(QList<QList<int>>(count), kNames.mid(0, count));
}

} // namespace

class TestStartListScreen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test function and fails on any top-level widget still visible, naming
        // it by its objectName.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void entries_data()
    {
        QTest::addColumn<int>("riders");
        // The rows cover an empty list, a partly filled one and all 20 places.
        QTest::newRow("none") << 0;
        QTest::newRow("twelve") << 12;
        QTest::newRow("twenty") << 20;
    }
    void entries()
    {
        QFETCH(int, riders);
        const RiderFolder startList = Riders(riders);
        StartListScreen s(nullptr, startList.day);
        QCOMPARE(s.windowTitle(), u"Startovní listina"_qs);
        // All 20 places are checked whatever the rider count. Places past the count must be
        // hidden, and shown places read "n." and the nth name.
        for (int entry = 1; entry <= 20; ++entry) {
            const bool used = entry <= riders;
            QCOMPARE(!NumberLabel(&s, entry)->isHidden(), used);
            QCOMPARE(!NameLabel(&s, entry)->isHidden(), used);
            if (used) {
                QCOMPARE(NumberLabel(&s, entry)->text(), QString::number(entry) + u'.');
                QCOMPARE(NameLabel(&s, entry)->text(), kNames.at(entry - 1));
            }
        }
        if (riders == 20) {
            // Name 13 begins with a tag-like "<i>", so its label must show it as literal text
            // rather than formatting it.
            QCOMPARE(NameLabel(&s, 13)->textFormat(), Qt::PlainText);
            SavePicture(&s, ScreenName());
            // cleanup fails on any visible top-level widget, so the screen is hidden once its
            // picture is saved.
            s.hide();
        }
    }

    void twoColumnsOfTen()
    {
        const RiderFolder startList = Riders(12);
        StartListScreen s(nullptr, startList.day);
        QCOMPARE(s.size(), QSize(ui::Tw(7335), ui::Tw(5055)));
        for (int k = 0; k < 20; ++k) {
            // Places 1–10 fill the left column and 11–20 the right one, each row 360 twips lower.
            // For example, k = 10 gives top 840 at x 4200, the same row as place 1. The hidden
            // places are checked too.
            const int top = 840 + 360 * (k % 10);
            QLabel *number = NumberLabel(&s, k + 1);
            QLabel *name = NameLabel(&s, k + 1);
            QCOMPARE(number->geometry(), ui::TwRect(k < 10 ? 240 : 4200, top, 375, 255));
            QCOMPARE(name->geometry(), ui::TwRect(k < 10 ? 1320 : 5280, top, 1695, 255));
            QCOMPARE(number->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            QCOMPARE(number->font(), ui::Arial(12, true));
            QCOMPARE(number->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            // The whole name must fit the label's width in its own font.
            QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
        }
        // Riders 11 and 12 head the right column.
        QCOMPARE(NameLabel(&s, 11)->text(), u"Václav Růžička"_qs);
        QCOMPARE(NameLabel(&s, 11)->y(), NameLabel(&s, 1)->y());
        QCOMPARE(NameLabel(&s, 1)->font(), ui::Arial(12, true));
        QPushButton *ok = OkButton(&s);
        QCOMPARE(ok->geometry(), ui::TwRect(2760, 4680, 1815, 320));
        QCOMPARE(ok->font(), ui::Arial(8.25, true));
    }
};

QTEST_MAIN(TestStartListScreen)
#include "tst_startlistscreen.moc"
