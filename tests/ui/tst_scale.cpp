// The screens drawn larger with --scale: every screen's size, its controls'
// places and fonts in proportion, artwork at the pixels it is shown with,
// clicks at the scaled places landing on the controls designed there.

#include "race/RaceDay.h"
#include "screens/draw/DrawScreen.h"
#include "screens/heat/HeatLayout.h"
#include "screens/heat/HeatScreen.h"
#include "screens/main/MainScreen.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/HeatResultsScreen.h"
#include "screens/results/StandingsScreen.h"
#include "screens/results/StartListScreen.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

using testsupport::RaceFolder;

namespace {

struct Control {
    QString name;
    QRect geometry;
    double points;   // 0 for a control that keeps the default font
};

// The screen and every control on it, in the order they were made.
QList<Control> Controls(QWidget *screen)
{
    QList<Control> controls{{screen->objectName(), QRect(QPoint(), screen->size()), 0}};
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        const bool ownFont = w->testAttribute(Qt::WA_SetFont);
        controls.append({w->objectName(), w->geometry(), ownFont ? w->font().pointSizeF() : 0});
    }
    return controls;
}

// Designed twips to logical pixels at factor, unrounded: what every rounded
// place is checked against.
QPoint ScaledCentre(const heatlayout::Box &box, double factor)
{
    return QPoint(int(std::lround((box.left + box.width / 2.0) * factor / 15.0)),
                  int(std::lround((box.top + box.height / 2.0) * factor / 15.0)));
}

// A click where the operator's mouse would be, at pos in the screen's client
// area: the application finds the control under it, as on a real display.
void ClickAt(QWidget *screen, QPoint pos)
{
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, pos);
}

void PressAt(QWidget *screen, QPoint pos)
{
    QTest::mousePress(screen->windowHandle(), Qt::LeftButton, {}, pos);
    QTest::mouseRelease(screen->windowHandle(), Qt::LeftButton, {}, pos);
}

bool Near(int actual, double expected)
{
    return std::abs(actual - expected) <= 1.0;
}

} // namespace

class TestScale : public QObject
{
    Q_OBJECT

    testsupport::FakeOutside m_outside;
    std::unique_ptr<testsupport::UiTestMode> m_ui;

    // A race folder for the screen kind: a finished race for the main and
    // result screens, three riders for the heat screen, the demo's drivers
    // for the draw.
    static void Prepare(const RaceFolder &folder, const QString &kind)
    {
        if (kind == u"heat")
            folder.copyFixture(QStringLiteral("heat-three"));
        else if (kind == u"draw")
            folder.copyDemoInputs();
        else
            folder.copyFixture(QStringLiteral("results-final"));
    }

    // A screen of the kind over its race folder, made at factor; the main
    // screen holds the race day the result screens are handed.
    struct Scene {
        RaceFolder folder{3};
        std::unique_ptr<MainScreen> main;
        race::RaceDay day;
        std::unique_ptr<QWidget> screen;
    };

    std::unique_ptr<Scene> open(const QString &kind, double factor)
    {
        ui::SetScale(factor);
        auto scene = std::make_unique<Scene>();
        Prepare(scene->folder, kind);
        scene->main = std::make_unique<MainScreen>(m_outside.outside(), scene->folder.configPath());
        if (!scene->main->start())
            return scene;
        if (kind == u"main") {
            scene->screen = std::move(scene->main);
        } else if (kind == u"heat" || kind == u"draw") {
            if (!scene->folder.load(&scene->day))
                return scene;
            if (kind == u"draw")
                scene->screen = std::make_unique<DrawScreen>(nullptr, scene->day, m_outside.random);
            else
                scene->screen = std::make_unique<HeatScreen>(nullptr, scene->day, m_outside.outside(), 2);
        } else {
            const race::RaceDay &ended = scene->main->raceDay();
            if (kind == u"results")
                scene->screen = std::make_unique<HeatResultsScreen>(nullptr, ended, 1);
            else if (kind == u"standings")
                scene->screen = std::make_unique<StandingsScreen>(nullptr, ended);
            else if (kind == u"startlist")
                scene->screen = std::make_unique<StartListScreen>(nullptr, ended);
            else
                scene->screen = std::make_unique<ChampionScreen>(nullptr, ended);
        }
        return scene;
    }

private slots:
    void initTestCase()
    {
        m_outside.clock.dateTime = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        // The run-time pictures are found in images/ of the build folder.
        QVERIFY(QDir::setCurrent(QStringLiteral(GPZ_BUILD_DIR)));
    }

    void init() { m_ui = std::make_unique<testsupport::UiTestMode>(); }

    void cleanup()
    {
        ui::SetScale(1.0);
        m_ui.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void screensGrowInProportion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("factor");
        for (const char *kind : {"main", "draw", "heat", "results", "standings", "startlist", "champion"})
            for (double factor : {1.5, 2.0})
                QTest::addRow("%s at %g", kind, factor) << QString::fromLatin1(kind) << factor;
    }

    // Each screen and each control on it is its designed size times the
    // factor, at its designed place times the factor, within a pixel; every
    // font the screen sets is its designed size times the factor (a long text
    // fitted to its label within a step of its shrinking).
    void screensGrowInProportion()
    {
        QFETCH(QString, kind);
        QFETCH(double, factor);
        const std::unique_ptr<Scene> atOne = open(kind, 1.0);
        QVERIFY(atOne->screen);
        const QList<Control> designed = Controls(atOne->screen.get());
        const std::unique_ptr<Scene> atFactor = open(kind, factor);
        QVERIFY(atFactor->screen);
        const QList<Control> scaled = Controls(atFactor->screen.get());
        QCOMPARE(scaled.size(), designed.size());
        for (qsizetype i = 0; i < designed.size(); ++i) {
            const Control &d = designed.at(i);
            const Control &s = scaled.at(i);
            QCOMPARE(s.name, d.name);
            const QRect &g = s.geometry;
            const QRect &want = d.geometry;
            // A line one pixel thick stays at least one pixel thick.
            const double height = want.height() == 1 ? std::lround(factor) : want.height() * factor;
            QVERIFY2(Near(g.x(), want.x() * factor) && Near(g.y(), want.y() * factor)
                         && Near(g.width(), want.width() * factor) && Near(g.height(), height),
                     qPrintable(QStringLiteral("%1: %2,%3 %4x%5 at factor 1, %6,%7 %8x%9 now")
                                    .arg(d.name).arg(want.x()).arg(want.y()).arg(want.width())
                                    .arg(want.height()).arg(g.x()).arg(g.y()).arg(g.width())
                                    .arg(g.height())));
            QCOMPARE(s.points > 0, d.points > 0);
            QVERIFY2(std::abs(s.points - d.points * factor) <= 0.05 * d.points * factor,
                     qPrintable(QStringLiteral("%1: %2 pt at factor 1, %3 pt now")
                                    .arg(d.name).arg(d.points).arg(s.points)));
        }
    }

    void artworkDrawnAtTheScaledSize_data()
    {
        screensGrowInProportion_data();
    }

    // Every picture (backgrounds, picture buttons, run-time pictures) has the
    // pixels of the size it is shown at: nothing small is stretched.
    void artworkDrawnAtTheScaledSize()
    {
        QFETCH(QString, kind);
        QFETCH(double, factor);
        const std::unique_ptr<Scene> scene = open(kind, factor);
        QWidget *screen = scene->screen.get();
        QVERIFY(screen);
        int pictures = 0;
        for (QLabel *label : screen->findChildren<QLabel *>()) {
            const QPixmap picture = label->pixmap();
            if (picture.isNull())
                continue;
            ++pictures;
            QCOMPARE(picture.deviceIndependentSize().toSize(), label->size());
            QCOMPARE(picture.size(), label->size() * qApp->devicePixelRatio());
        }
        QVERIFY(pictures > 0);
    }

    void factors_data()
    {
        QTest::addColumn<double>("factor");
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

    void heatLaneClickCountsItsLap_data() { factors_data(); }

    // START and the lane buttons take the clicks at their scaled places.
    void heatLaneClickCountsItsLap()
    {
        QFETCH(double, factor);
        ui::SetScale(factor);
        RaceFolder folder(3);
        Prepare(folder, QStringLiteral("heat"));
        race::RaceDay day;
        QVERIFY(folder.load(&day));
        HeatScreen screen(nullptr, day, m_outside.outside(), 2);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.size(), QSize(int(std::lround(796 * factor)), int(std::lround(526 * factor))));

        m_outside.clock.advance(1000);
        PressAt(&screen, ScaledCentre(heatlayout::kStart.box, factor));
        QVERIFY(screen.heat().isStarted());
        m_outside.clock.advance(30000);
        // Lane 3 (left column) and lane 2 (right column), not lane 1.
        PressAt(&screen, ScaledCentre(heatlayout::LaneButtonLook(2).box, factor));
        m_outside.clock.advance(1000);
        PressAt(&screen, ScaledCentre(heatlayout::LaneButtonLook(1).box, factor));
        const race::HeatState &state = screen.heat().state();
        QCOMPARE(state.lane(1).lapsDone, std::int16_t(0));
        QCOMPARE(state.lane(2).lapsDone, std::int16_t(1));
        QCOMPARE(state.lane(3).lapsDone, std::int16_t(1));
        screen.hideScreen();
    }

    void mainHeatIconOpensThatHeat_data() { factors_data(); }

    void mainHeatIconOpensThatHeat()
    {
        QFETCH(double, factor);
        ui::SetScale(factor);
        RaceFolder folder(3);
        Prepare(folder, QStringLiteral("heat"));
        MainScreen form(m_outside.outside(), folder.configPath());
        QVERIFY(form.start());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QString opened;
        ui::QueueModalHandler([&](ui::ModalScreen *s) { opened = s->windowTitle(); });
        // The icon of heat 4, designed at 1840, 1640 and 1695 x 350 twips.
        ClickAt(&form, ScaledCentre({1840, 1640, 1695, 350}, factor));
        QCOMPARE(ui::OpenedScreens(), QStringList{heatcontrols::ScreenName()});
        QCOMPARE(opened, QStringLiteral("Jízda 4."));
        form.hide();
    }

    void resultButtonsTakeTheirClicks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("factor");
        for (const char *kind : {"results", "standings", "startlist", "champion"})
            for (double factor : {1.5, 2.0})
                QTest::addRow("%s at %g", kind, factor) << QString::fromLatin1(kind) << factor;
    }

    // The OK (or "Gratulujeme !") button closes its screen when clicked at
    // its scaled place; on the final standings "Champion" opens the champion.
    void resultButtonsTakeTheirClicks()
    {
        QFETCH(QString, kind);
        QFETCH(double, factor);
        const std::unique_ptr<Scene> scene = open(kind, factor);
        QWidget *screen = scene->screen.get();
        QVERIFY(screen);
        screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const QHash<QString, heatlayout::Box> okButtons{
            {QStringLiteral("results"), {2400, 4680, 2175, 320}},
            {QStringLiteral("standings"), {240, 6240, 1815, 320}},   // final standings
            {QStringLiteral("startlist"), {2760, 4680, 1815, 320}},
            {QStringLiteral("champion"), {480, 3900, 1335, 300}}};
        if (kind == u"standings") {
            ClickAt(screen, ScaledCentre({3120, 6240, 1815, 320}, factor));
            QCOMPARE(ui::OpenedScreens(), QStringList{championcontrols::ScreenName()});
            // The standings make way for the champion; shown again for OK.
            QVERIFY(!screen->isVisible());
            screen->show();
            QVERIFY(QTest::qWaitForWindowExposed(screen));
        }
        ClickAt(screen, ScaledCentre(okButtons.value(kind), factor));
        QVERIFY(!screen->isVisible());
    }

    // Pictures of the heat and main screens at 1.5 for a person to look at,
    // written to screenshots/ in the build folder.
    void scaledPictures()
    {
        const QString shots = QStringLiteral(GPZ_BUILD_DIR "/screenshots");
        QVERIFY(QDir().mkpath(shots));
        for (const QString kind : {QStringLiteral("main"), QStringLiteral("heat")}) {
            const std::unique_ptr<Scene> scene = open(kind, 1.5);
            QWidget *screen = scene->screen.get();
            QVERIFY(screen);
            screen->show();
            QCoreApplication::processEvents();
            QVERIFY(screen->grab().save(shots + QStringLiteral("/scale-1.5-%1.png").arg(kind)));
            screen->hide();
        }
    }
};

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
