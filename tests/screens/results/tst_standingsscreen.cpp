// The standings screen and the champion screen over a race day.

#include "ResultsTestHelpers.h"

#include "race/RaceDay.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/StandingsScreen.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QTimer>
#include <memory>

using namespace resultstest;
using namespace standingscontrols;

namespace {

// A column of the standings: its label in row 1..20.
using ColumnLabel = ui::Label *(*)(QWidget *, int);

// This adapter and the next two fix the heat number, so each heat column fits the ColumnLabel
// signature and can sit in kColumns.
ui::Label *FirstHeatPlace(QWidget *s, int row)
{
    return HeatPlaceLabel(s, row, 1);
}

ui::Label *SecondHeatPlace(QWidget *s, int row)
{
    return HeatPlaceLabel(s, row, 2);
}

ui::Label *ThirdHeatPlace(QWidget *s, int row)
{
    return HeatPlaceLabel(s, row, 3);
}

// Collects the texts of rows 1 to rows of one column, in order.
QStringList Column(QWidget *s, ColumnLabel label, int rows)
{
    QStringList texts;
    for (int i = 1; i <= rows; ++i)
        texts << label(s, i)->text();
    return texts;
}

// The seven columns of a row, from left to right, as VerifyRowsShownUpTo checks them.
const ColumnLabel kColumns[] = {RankLabel, NameLabel, FirstHeatPlace, SecondHeatPlace,
                                ThirdHeatPlace, RunoffPlaceLabel, PointsLabel};

// For all 20 rows and every column, a label must be hidden exactly when its row is beyond count.
// isHidden() reads the label's own flag, so this works on a screen that was never shown.
void VerifyRowsShownUpTo(QWidget *s, int count)
{
    for (int i = 1; i <= 20; ++i) {
        for (const ColumnLabel label : kColumns) {
            const QString name = label(s, i)->objectName();
            // The label's object name in the message points to the exact cell that is wrong.
            QVERIFY2(!label(s, i)->isHidden() == (i <= count), qPrintable(name));
        }
    }
}

} // namespace

class TestStandingsScreen : public QObject
{
    Q_OBJECT
private slots:
    // Every top-level widget must be hidden at the end. The tests that call SavePicture hide their
    // screen themselves before this check.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void sharedRanks()
    {
        const RiderFolder riders({{30}, {27}, {27}, {27}, {20}, {20}, {10}});
        StandingsScreen s(nullptr, riders.day);
        // Tied riders share a span of ranks. The three on 27 hold places 2 to 4, so each shows
        // "2-4.", and the rider on 10 is seventh.
        QCOMPARE(Column(&s, RankLabel, 7), (QStringList{u"1."_qs, u"2-4."_qs, u"2-4."_qs, u"2-4."_qs,
                                                       u"5-6."_qs, u"5-6."_qs, u"7."_qs}));
        QCOMPARE(Column(&s, PointsLabel, 7),
                 (QStringList{u"30"_qs, u"27"_qs, u"27"_qs, u"27"_qs, u"20"_qs, u"20"_qs, u"10"_qs}));
        VerifyRowsShownUpTo(&s, 7);
    }

    void runoffDecidesTheTop()
    {
        // Riders 1 and 2 level on 30; rider 2 won the run-off.
        const RiderFolder riders({{30, 4, 1, 2, 1, 2}, {30, 4, 2, 1, 1, 1}, {27, 3, 1, 1, 2}});
        // The run-off decides the order of the two riders level on 30. Rider 2 is listed first
        // even though rider 1 comes first in the folder.
        riders.rideRunoff({1, 2});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(Column(&s, RankLabel, 3), (QStringList{u"1."_qs, u"2."_qs, u"3."_qs}));
        QCOMPARE(Column(&s, NameLabel, 3), (QStringList{u"Jezdec 2"_qs, u"Jezdec 1"_qs, u"Jezdec 3"_qs}));
        // Only the two run-off riders have a run-off place; rider 3 shows "-".
        QCOMPARE(Column(&s, RunoffPlaceLabel, 3), (QStringList{u"1"_qs, u"2"_qs, u"-"_qs}));
    }

    void placesAndPoints()
    {
        // Rider 1 placed 2nd and 4th; rider 2 has not ridden yet.
        const RiderFolder riders({{10, 2, 2, 4}, {}});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE((QStringList{NameLabel(&s, 1)->text(), FirstHeatPlace(&s, 1)->text(),
                              SecondHeatPlace(&s, 1)->text(), ThirdHeatPlace(&s, 1)->text(),
                              RunoffPlaceLabel(&s, 1)->text(), PointsLabel(&s, 1)->text()}),
                 (QStringList{u"Jezdec 1"_qs, u"2"_qs, u"4"_qs, u"-"_qs, u"-"_qs, u"10"_qs}));
        // A rider with no results shows "-" in every place column but "0" points, not "-".
        QCOMPARE((QStringList{FirstHeatPlace(&s, 2)->text(), SecondHeatPlace(&s, 2)->text(),
                              ThirdHeatPlace(&s, 2)->text(), RunoffPlaceLabel(&s, 2)->text(),
                              PointsLabel(&s, 2)->text()}),
                 (QStringList{u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"0"_qs}));
        VerifyRowsShownUpTo(&s, 2);
    }

    void twentyRiders()
    {
        QList<QList<int>> scores;
        // Rider i gets i points, so the order is reversed: rider 20 is first and rider 1 is
        // twentieth.
        for (int i = 1; i <= 20; ++i)
            scores << QList<int>{i};
        const RiderFolder riders(scores);
        StandingsScreen s(nullptr, riders.day);
        VerifyRowsShownUpTo(&s, 20);
        QCOMPARE(NameLabel(&s, 1)->text(), u"Jezdec 20"_qs);
        QCOMPARE(NameLabel(&s, 20)->text(), u"Jezdec 1"_qs);
        QCOMPARE(RankLabel(&s, 20)->text(), u"20."_qs);
        SavePicture(&s, ScreenName() + u"_running"_qs);
        s.hide();
    }

    void noStartList()
    {
        // With an empty start list no row is shown. The screen stays in its running form with the
        // champion button hidden.
        const RiderFolder riders({});
        StandingsScreen s(nullptr, riders.day);
        VerifyRowsShownUpTo(&s, 0);
        QCOMPARE(s.windowTitle(), u"Průběžné pořadí"_qs);
        QVERIFY(ChampionButton(&s)->isHidden());
    }

    void runningAndFinalVariants_data()
    {
        QTest::addColumn<int>("finished");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("okLeft");
        QTest::addColumn<bool>("championButton");
        QTest::newRow("running") << 0 << u"Průběžné pořadí"_qs << 1760 << false;
        QTest::newRow("final") << 1 << u"Konečné pořadí"_qs << 240 << true;
    }
    void runningAndFinalVariants()
    {
        QFETCH(int, finished);
        QFETCH(QString, caption);
        QFETCH(int, okLeft);
        QFETCH(bool, championButton);
        const RiderFolder riders(Scores{{30}, {20}});
        // Only the "final" row marks the day finished. That moves the OK button from 1760 to 240
        // twips and shows the champion button.
        if (finished)
            riders.markFinished();
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(s.windowTitle(), caption);
        QCOMPARE(OkButton(&s)->geometry(), ui::TwRect(okLeft, 6240, 1815, 320));
        // The champion button keeps its geometry in both states; in the running state it is only
        // hidden.
        QCOMPARE(ChampionButton(&s)->geometry(), ui::TwRect(3120, 6240, 1815, 320));
        QCOMPARE(!ChampionButton(&s)->isHidden(), championButton);
        QCOMPARE(ChampionButton(&s)->text(), u"Champion"_qs);
        if (finished) {
            SavePicture(&s, ScreenName() + u"_final"_qs);
            s.hide();
        }
    }

    // The first name contains markup, to check that it is shown literally and narrowed to fit.
    void layout()
    {
        const RiderFolder riders({{30}, {20}}, {u"<b>Lukáš</b> Procházka"_qs, u"Jezdec 2"_qs});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(s.size(), QSize(ui::Tw(5190), ui::Tw(6630)));
        const struct {
            ColumnLabel label;
            int left, width;
            Qt::Alignment align;
        } columns[] = {{RankLabel, 120, 615, Qt::AlignRight}, {NameLabel, 960, 1215, Qt::AlignLeft},
                       {FirstHeatPlace, 2400, 255, Qt::AlignRight}, {SecondHeatPlace, 2880, 255, Qt::AlignRight},
                       {ThirdHeatPlace, 3360, 255, Qt::AlignRight}, {RunoffPlaceLabel, 3840, 255, Qt::AlignRight},
                       {PointsLabel, 4320, 615, Qt::AlignRight}};
        for (const auto &c : columns) {
            for (int i : {1, 2, 20}) {
                QLabel *label = c.label(&s, i);
                // Rows are 240 twips apart, starting at 1080. For example, row 20 starts at 1080 +
                // 240 × 19 = 5640.
                QCOMPARE(label->geometry(), ui::TwRect(c.left, 1080 + 240 * (i - 1), c.width, 255));
                QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, c.align);
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            }
        }
        QCOMPARE(PointsLabel(&s, 1)->font(), ui::Arial(9.75, true));
        QPushButton *ok = OkButton(&s);
        QCOMPARE(ok->text(), u"OK"_qs);
        QCOMPARE(ok->font(), ui::Arial(8.25, true));
        // The name stays literal and is narrowed into its column, not cut off.
        QLabel *name = NameLabel(&s, 1);
        QCOMPARE(name->text(), u"<b>Lukáš</b> Procházka"_qs);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        // The measured width of the whole text must fit in the label. A long name is made to fit
        // rather than cut off.
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
    }

    void championNamesTheRunoffWinner()
    {
        // Riders 3 and 7 level on 30; rider 7 won the run-off.
        QList<QList<int>> scores(8, QList<int>{5, 3, 3, 3, 3});
        // Indices 2 and 6 are riders 3 and 7. Everyone else has 5 points, so only these two can
        // win.
        scores[2] = {30, 4, 1, 1, 1, 2};
        scores[6] = {30, 4, 1, 1, 1, 1};
        QStringList names = NumberedNames(8);
        // Index 6 is rider 7, the expected run-off winner, so the champion screen must show this
        // name.
        names[6] = u"Vojtěch Šťastný"_qs;
        const RiderFolder riders(scores, names);
        riders.rideRunoff({3, 7});
        // Rank 1 goes to rider 7, as the run-off decided, not to rider 3, who comes first in the
        // folder.
        QCOMPARE(riders.day.rankedRider(1), 7);
        ChampionScreen s(nullptr, riders.day);
        QCOMPARE(s.windowTitle(), u"Grand Prix ZEVA Champion"_qs);
        QLabel *name = championcontrols::NameLabel(&s);
        QCOMPARE(name->text(), u"Vojtěch Šťastný"_qs);
        QCOMPARE(name->geometry(), ui::TwRect(3480, 1350, 4455, 900));
        QCOMPARE(name->font().pointSizeF(), 36.0);
        QVERIFY(name->font().bold());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The long name must still fit its label in the 36-point font.
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
        QPushButton *button = championcontrols::CongratulateButton(&s);
        QCOMPARE(button->text(), u"Gratulujeme !"_qs);
        QCOMPARE(button->geometry(), ui::TwRect(480, 3900, 1335, 300));
        QCOMPARE(s.size(), QSize(ui::Tw(9465), ui::Tw(5040)));
        SavePicture(&s, championcontrols::ScreenName());
        s.hide();
    }

    void championShortNameKeepsItsFont()
    {
        // This name is short, so it keeps the full 36-point bold font, and its "<i>" stays plain
        // text.
        const RiderFolder riders({{30}}, {u"<i>Ivan"_qs});
        ChampionScreen s(nullptr, riders.day);
        QCOMPARE(championcontrols::NameLabel(&s)->text(), u"<i>Ivan"_qs);
        QCOMPARE(championcontrols::NameLabel(&s)->textFormat(), Qt::PlainText);
        QCOMPARE(championcontrols::NameLabel(&s)->font(), ui::Arial(36, true));
    }

    void championButtonHidesTheStandings()
    {
        testsupport::UiTestMode uiMode;
        const RiderFolder riders(Scores{{30}, {20}});
        riders.markFinished();
        QPointer<ui::ModalScreen> table;
        QPointer<ui::ModalScreen> champion;
        // The handlers run in the order they are queued. The first takes the standings and opens
        // the champion from inside its own handler.
        ui::QueueModalHandler([&table](ui::ModalScreen *s) {
            table = s;
            Click(ChampionButton(s));
            QVERIFY(!s->isVisible());  // hidden already when the handler ends
        });
        ui::QueueModalHandler([&table, &champion](ui::ModalScreen *s) {
            champion = s;
            QCOMPARE(s->objectName(), championcontrols::ScreenName());
            QCOMPARE(s->parentWidget(), table.data());
            QVERIFY(!table->isVisible());
            QCOMPARE(championcontrols::NameLabel(s)->text(), u"Jezdec 1"_qs);
            Click(championcontrols::CongratulateButton(s));
            QVERIFY(!s->isVisible());
        });
        ui::ShowCentredModal<StandingsScreen>(nullptr, riders.day);
        // Both screens are recorded in the order they opened. The null pointers below show that
        // both were deleted once ShowCentredModal returned.
        QCOMPARE(ui::OpenedScreens(), (QStringList{ScreenName(), championcontrols::ScreenName()}));
        QVERIFY(table.isNull());
        QVERIFY(champion.isNull());
    }

    void championButtonWithRealModalLoops()
    {
        // Without the test mode: the standings' own modal loop must end when
        // the champion closes, although the champion was opened from inside it.
        const RiderFolder riders(Scores{{30}, {20}});
        riders.markFinished();
        QStringList seen;
        QTimer driver;
        driver.setInterval(5);
        // Every 5 ms the driver looks at the active modal widget. It presses one button the first
        // time each screen appears: Champion on the standings, then Congratulate on the champion.
        connect(&driver, &QTimer::timeout, this, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // The same screen seen again is skipped, so each one is pressed only once.
            if (!seen.isEmpty() && seen.constLast() == modal->objectName())
                return;
            seen << modal->objectName();
            // Pressed from a fresh event: the press opens a nested loop, and
            // this timer does not fire again while its handler still runs.
            QPushButton *button = modal->objectName() == ScreenName()
                                      ? ChampionButton(modal)
                                      : championcontrols::CongratulateButton(modal);
            QTimer::singleShot(0, button, &QPushButton::click);
        });
        // If the loops do not end within 5 seconds, every dialog is rejected so the test can
        // return. It then fails on the check of safety.isActive().
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QDialog *>(w))
                    dialog->reject();
        });
        driver.start();
        safety.start(5000);
        ui::ShowCentredModal<StandingsScreen>(nullptr, riders.day);
        driver.stop();
        // The safety timer is still active, so it never fired: the modal loops ended by
        // themselves.
        QVERIFY(safety.isActive());
        QCOMPARE(seen, (QStringList{ScreenName(), championcontrols::ScreenName()}));
    }

    void okClosesTheStandings()
    {
        testsupport::UiTestMode uiMode;
        const RiderFolder riders(Scores{{30}});
        // With the test mode on, clicking OK hides the standings before the handler returns.
        ui::QueueModalHandler([](ui::ModalScreen *s) {
            Click(OkButton(s));
            QVERIFY(!s->isVisible());
        });
        ui::ShowCentredModal<StandingsScreen>(nullptr, riders.day);
        // Only the standings opened; OK does not lead to the champion screen.
        QCOMPARE(ui::OpenedScreens(), QStringList{ScreenName()});
    }
};

QTEST_MAIN(TestStandingsScreen)
#include "tst_standingsscreen.moc"
