// The standings screen and the champion screen over a race day.

#include "ResultsTestHelpers.h"

#include "race/RaceDay.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/StandingsScreen.h"
#include "support/TestSupport.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QTimer>
#include <memory>

using namespace resultstest;

namespace {

QString Cell(QWidget *s, const char *control, int i)
{
    return TextOf(s, QString::fromLatin1(control) + u'_' + QString::number(i));
}

QStringList Column(QWidget *s, const char *control, int rows)
{
    QStringList texts;
    for (int i = 1; i <= rows; ++i)
        texts << Cell(s, control, i);
    return texts;
}

const char *const kControls[] = {"Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"};

void VerifyRowsShownUpTo(QWidget *s, int count)
{
    for (int i = 1; i <= 20; ++i) {
        for (const char *control : kControls) {
            const QString name = QString::fromLatin1(control) + u'_' + QString::number(i);
            QVERIFY2(Shown(s, name) == (i <= count), qPrintable(name));
        }
    }
}

} // namespace

class TestStandingsScreen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void sharedRanks()
    {
        const RiderFolder riders({{30}, {27}, {27}, {27}, {20}, {20}, {10}});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(Column(&s, "Label2", 7), (QStringList{u"1."_qs, u"2-4."_qs, u"2-4."_qs, u"2-4."_qs,
                                                       u"5-6."_qs, u"5-6."_qs, u"7."_qs}));
        QCOMPARE(Column(&s, "Label8", 7),
                 (QStringList{u"30"_qs, u"27"_qs, u"27"_qs, u"27"_qs, u"20"_qs, u"20"_qs, u"10"_qs}));
        VerifyRowsShownUpTo(&s, 7);
    }

    void runoffDecidesTheTop()
    {
        // Riders 1 and 2 level on 30; rider 2 won the run-off.
        const RiderFolder riders({{30, 4, 1, 2, 1, 2}, {30, 4, 2, 1, 1, 1}, {27, 3, 1, 1, 2}});
        riders.rideRunoff({1, 2});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(Column(&s, "Label2", 3), (QStringList{u"1."_qs, u"2."_qs, u"3."_qs}));
        QCOMPARE(Column(&s, "Label3", 3), (QStringList{u"Jezdec 2"_qs, u"Jezdec 1"_qs, u"Jezdec 3"_qs}));
        QCOMPARE(Column(&s, "Label7", 3), (QStringList{u"1"_qs, u"2"_qs, u"-"_qs}));
    }

    void placesAndPoints()
    {
        // Rider 1 placed 2nd and 4th; rider 2 has not ridden yet.
        const RiderFolder riders({{10, 2, 2, 4}, {}});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE((QStringList{Cell(&s, "Label3", 1), Cell(&s, "Label4", 1), Cell(&s, "Label5", 1),
                              Cell(&s, "Label6", 1), Cell(&s, "Label7", 1), Cell(&s, "Label8", 1)}),
                 (QStringList{u"Jezdec 1"_qs, u"2"_qs, u"4"_qs, u"-"_qs, u"-"_qs, u"10"_qs}));
        QCOMPARE((QStringList{Cell(&s, "Label4", 2), Cell(&s, "Label5", 2), Cell(&s, "Label6", 2),
                              Cell(&s, "Label7", 2), Cell(&s, "Label8", 2)}),
                 (QStringList{u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"0"_qs}));
        VerifyRowsShownUpTo(&s, 2);
    }

    void twentyRiders()
    {
        QList<QList<int>> scores;
        for (int i = 1; i <= 20; ++i)
            scores << QList<int>{i};
        const RiderFolder riders(scores);
        StandingsScreen s(nullptr, riders.day);
        VerifyRowsShownUpTo(&s, 20);
        QCOMPARE(Cell(&s, "Label3", 1), u"Jezdec 20"_qs);
        QCOMPARE(Cell(&s, "Label3", 20), u"Jezdec 1"_qs);
        QCOMPARE(Cell(&s, "Label2", 20), u"20."_qs);
        SavePicture(&s, u"WinTable_running"_qs);
        s.hide();
    }

    void noStartList()
    {
        const RiderFolder riders({});
        StandingsScreen s(nullptr, riders.day);
        VerifyRowsShownUpTo(&s, 0);
        QCOMPARE(s.windowTitle(), u"Průběžné pořadí"_qs);
        QVERIFY(ButtonOf(&s, u"Command2"_qs)->isHidden());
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
        if (finished)
            riders.markFinished();
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(s.windowTitle(), caption);
        QCOMPARE(ButtonOf(&s, u"Command1"_qs)->geometry(), ui::TwRect(okLeft, 6240, 1815, 320));
        QCOMPARE(ButtonOf(&s, u"Command2"_qs)->geometry(), ui::TwRect(3120, 6240, 1815, 320));
        QCOMPARE(!ButtonOf(&s, u"Command2"_qs)->isHidden(), championButton);
        QCOMPARE(ButtonOf(&s, u"Command2"_qs)->text(), u"Champion"_qs);
        if (finished) {
            SavePicture(&s, u"WinTable_final"_qs);
            s.hide();
        }
    }

    void layout()
    {
        const RiderFolder riders({{30}, {20}}, {u"<b>Lukáš</b> Procházka"_qs, u"Jezdec 2"_qs});
        StandingsScreen s(nullptr, riders.day);
        QCOMPARE(s.size(), QSize(ui::Tw(5190), ui::Tw(6630)));
        const struct {
            const char *name;
            int left, width;
            Qt::Alignment align;
        } columns[] = {{"Label2", 120, 615, Qt::AlignRight}, {"Label3", 960, 1215, Qt::AlignLeft},
                       {"Label4", 2400, 255, Qt::AlignRight}, {"Label5", 2880, 255, Qt::AlignRight},
                       {"Label6", 3360, 255, Qt::AlignRight}, {"Label7", 3840, 255, Qt::AlignRight},
                       {"Label8", 4320, 615, Qt::AlignRight}};
        for (const auto &c : columns) {
            for (int i : {1, 2, 20}) {
                QLabel *label = LabelOf(&s, QString::fromLatin1(c.name) + u'_' + QString::number(i));
                QCOMPARE(label->geometry(), ui::TwRect(c.left, 1080 + 240 * (i - 1), c.width, 255));
                QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, c.align);
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            }
        }
        QCOMPARE(LabelOf(&s, u"Label8_1"_qs)->font(), ui::Arial(9.75, true));
        QPushButton *ok = ButtonOf(&s, u"Command1"_qs);
        QCOMPARE(ok->text(), u"OK"_qs);
        QCOMPARE(ok->font(), ui::Arial(8.25, true));
        // The name stays literal and is narrowed into its column, not cut off.
        QLabel *name = LabelOf(&s, u"Label3_1"_qs);
        QCOMPARE(name->text(), u"<b>Lukáš</b> Procházka"_qs);
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
    }

    void championNamesTheRunoffWinner()
    {
        // Riders 3 and 7 level on 30; rider 7 won the run-off.
        QList<QList<int>> scores(8, QList<int>{5, 3, 3, 3, 3});
        scores[2] = {30, 4, 1, 1, 1, 2};
        scores[6] = {30, 4, 1, 1, 1, 1};
        QStringList names = NumberedNames(8);
        names[6] = u"Vojtěch Šťastný"_qs;
        const RiderFolder riders(scores, names);
        riders.rideRunoff({3, 7});
        QCOMPARE(riders.day.rankedRider(1), 7);
        ChampionScreen s(nullptr, riders.day);
        QCOMPARE(s.windowTitle(), u"Grand Prix ZEVA Champion"_qs);
        QLabel *name = LabelOf(&s, u"Label1"_qs);
        QCOMPARE(name->text(), u"Vojtěch Šťastný"_qs);
        QCOMPARE(name->geometry(), ui::TwRect(3480, 1350, 4455, 900));
        QCOMPARE(name->font().pointSizeF(), 36.0);
        QVERIFY(name->font().bold());
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        QCOMPARE(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
        QPushButton *button = ButtonOf(&s, u"Command1"_qs);
        QCOMPARE(button->text(), u"Gratulujeme !"_qs);
        QCOMPARE(button->geometry(), ui::TwRect(480, 3900, 1335, 300));
        QCOMPARE(s.size(), QSize(ui::Tw(9465), ui::Tw(5040)));
        SavePicture(&s, u"Champion"_qs);
        s.hide();
    }

    void championShortNameKeepsItsFont()
    {
        const RiderFolder riders({{30}}, {u"<i>Ivan"_qs});
        ChampionScreen s(nullptr, riders.day);
        QCOMPARE(TextOf(&s, u"Label1"_qs), u"<i>Ivan"_qs);
        QCOMPARE(LabelOf(&s, u"Label1"_qs)->textFormat(), Qt::PlainText);
        QCOMPARE(LabelOf(&s, u"Label1"_qs)->font(), ui::Arial(36, true));
    }

    void championButtonHidesTheStandings()
    {
        testsupport::UiTestMode uiMode;
        const RiderFolder riders(Scores{{30}, {20}});
        riders.markFinished();
        QPointer<ui::ModalScreen> table;
        QPointer<ui::ModalScreen> champion;
        ui::QueueModalHandler([&table](ui::ModalScreen *s) {
            table = s;
            Click(ButtonOf(s, u"Command2"_qs));
            QVERIFY(!s->isVisible());  // hidden already when the handler ends
        });
        ui::QueueModalHandler([&table, &champion](ui::ModalScreen *s) {
            champion = s;
            QCOMPARE(s->objectName(), u"Champion"_qs);
            QCOMPARE(s->parentWidget(), table.data());
            QVERIFY(!table->isVisible());
            QCOMPARE(TextOf(s, u"Label1"_qs), u"Jezdec 1"_qs);
            Click(ButtonOf(s, u"Command1"_qs));
            QVERIFY(!s->isVisible());
        });
        ui::ShowCentredModal<StandingsScreen>(nullptr, riders.day);
        QCOMPARE(ui::OpenedScreens(), (QStringList{u"WinTable"_qs, u"Champion"_qs}));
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
        connect(&driver, &QTimer::timeout, this, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (!seen.isEmpty() && seen.constLast() == modal->objectName())
                return;
            seen << modal->objectName();
            // Pressed from a fresh event: the press opens a nested loop, and
            // this timer does not fire again while its handler still runs.
            QPushButton *button = ButtonOf(modal, modal->objectName() == u"WinTable"_qs
                                                      ? u"Command2"_qs
                                                      : u"Command1"_qs);
            QTimer::singleShot(0, button, &QPushButton::click);
        });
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
        QVERIFY(safety.isActive());
        QCOMPARE(seen, (QStringList{u"WinTable"_qs, u"Champion"_qs}));
    }

    void okClosesTheStandings()
    {
        testsupport::UiTestMode uiMode;
        const RiderFolder riders(Scores{{30}});
        ui::QueueModalHandler([](ui::ModalScreen *s) {
            Click(ButtonOf(s, u"Command1"_qs));
            QVERIFY(!s->isVisible());
        });
        ui::ShowCentredModal<StandingsScreen>(nullptr, riders.day);
        QCOMPARE(ui::OpenedScreens(), QStringList{u"WinTable"_qs});
    }
};

QTEST_MAIN(TestStandingsScreen)
#include "tst_standingsscreen.moc"
