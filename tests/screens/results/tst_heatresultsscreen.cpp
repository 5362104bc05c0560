// The heat results screen over the heat result files of a race folder.

#include "ResultsTestHelpers.h"

#include "race/DataFiles.h"
#include "race/RaceDay.h"
#include "screens/results/HeatResultsScreen.h"
#include "support/ResultsControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <memory>

using namespace heatresultscontrols;
using namespace resultstest;

namespace {

// Row 1..10: place, name, time, gap and points.
QStringList Row(QWidget *s, int row)
{
    // Reads one screen row, 1 to 10, in the column order the tests compare against, so that a
    // whole row is checked in one QCOMPARE and a failure shows all five texts.
    return {PositionLabel(s, row)->text(), NameLabel(s, row)->text(), TimeLabel(s, row)->text(),
            GapLabel(s, row)->text(), PointsLabel(s, row)->text()};
}

// Rows from first on: position, name, time and points hidden, the gap
// column still there and empty.
void VerifyRowsHiddenFrom(QWidget *s, int first)
{
    // Checks up to row 10, because the screen always has ten rows and hides the unused ones. The
    // gap label is the only one kept visible, and it must be empty.
    for (int row = first; row <= 10; ++row) {
        const QString i = QString::number(row);
        QVERIFY2(PositionLabel(s, row)->isHidden(), qPrintable(i));
        QVERIFY(NameLabel(s, row)->isHidden());
        QVERIFY(TimeLabel(s, row)->isHidden());
        QVERIFY(PointsLabel(s, row)->isHidden());
        QVERIFY(!GapLabel(s, row)->isHidden());
        QCOMPARE(GapLabel(s, row)->text(), QString());
    }
}

} // namespace

// Each test gets a fresh copy of the "results-heats" fixture from init(), so a test that rewrites
// a heat file or the config changes nothing for the next test.
class TestHeatResultsScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<testsupport::RaceFolder> m_folder;
    std::unique_ptr<race::RaceDay> m_day;
    std::unique_ptr<testsupport::UiTestMode> m_ui;

    // The screen is built on the day loaded in init(), with no parent, so the unique_ptr owns it
    // and deletes it when the test returns.
    std::unique_ptr<HeatResultsScreen> open(int heat)
    {
        return std::make_unique<HeatResultsScreen>(nullptr, *m_day, heat);
    }

private slots:
    void init()
    {
        // UI test mode comes first so that the message boxes and modal screens raised while
        // loading are recorded in ShownBoxes and OpenedScreens rather than shown.
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_folder = std::make_unique<testsupport::RaceFolder>(5);
        m_folder->copyFixture(u"results-heats"_qs);
        m_day = std::make_unique<race::RaceDay>();
        QVERIFY(m_folder->load(m_day.get()));
    }
    // The members are reset in the reverse order of init(). After that, any top-level widget still
    // visible fails the test under its object name, so a test that shows a screen must hide it
    // again.
    void cleanup()
    {
        m_day.reset();
        m_folder.reset();
        m_ui.reset();
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // Heat 3 holds three riders. The leader's gap column repeats its own time, the second rider
    // shows a "+" gap, and the rider who retired shows the lap in the time column and DNF as the
    // gap, yet still gets 5 points.
    void threeRecords()
    {
        const auto s = open(3);
        QVERIFY(!s->loadAborted());
        QCOMPARE(s->windowTitle(), u"Výsledky 3. jízdy"_qs);
        QCOMPARE(TitleLabel(s.get())->text(), u"Výsledky 3. jízdy"_qs);
        QCOMPARE(Row(s.get(), 1),
                 (QStringList{u"1."_qs, u"Petr Novák"_qs, u"01:23:45"_qs, u"01:23:45"_qs, u"10"_qs}));
        QCOMPARE(Row(s.get(), 2),
                 (QStringList{u"2."_qs, u"Jiří Dvořák"_qs, u"01:35:79"_qs, u"+ 12:34"_qs, u"7"_qs}));
        QCOMPARE(Row(s.get(), 3), (QStringList{u"3."_qs, u"Tomáš Černý"_qs, u"Odstoupil v 3. kole"_qs,
                                               u"DNF"_qs, u"5"_qs}));
        for (int row = 1; row <= 3; ++row)
            QVERIFY(!PositionLabel(s.get(), row)->isHidden());
        VerifyRowsHiddenFrom(s.get(), 4);
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // Heat 7 yields a single row named "Jízda zrušena" with DNF and 10 points, and every row after
    // it is hidden.
    void closedRace()
    {
        const auto s = open(7);
        QCOMPARE(s->windowTitle(), u"Výsledky 7. jízdy"_qs);
        QCOMPARE(Row(s.get(), 1), (QStringList{u"1."_qs, u"Jízda zrušena"_qs, u"Odstoupil v 0. kole"_qs,
                                               u"DNF"_qs, u"10"_qs}));
        VerifyRowsHiddenFrom(s.get(), 2);
    }

    // When every rider retires, the gap is DNF for all three rows, and points still follow the
    // place: the third rider gets 5.
    void everyoneRetired()
    {
        const auto s = open(6);
        for (int row = 1; row <= 3; ++row) {
            QVERIFY(TimeLabel(s.get(), row)->text().startsWith(u"Odstoupil v "_qs));
            QCOMPARE(GapLabel(s.get(), row)->text(), u"DNF"_qs);
        }
        QCOMPARE(PointsLabel(s.get(), 3)->text(), u"5"_qs);
    }

    // An empty heat file is not an error: the screen opens, raises no box, and hides all ten rows.
    void emptyFile()
    {
        const auto s = open(4);
        QVERIFY(!s->loadAborted());
        QCOMPARE(TitleLabel(s.get())->text(), u"Výsledky 4. jízdy"_qs);
        VerifyRowsHiddenFrom(s.get(), 1);
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // With ten riders every row is shown. The points run 10, 7, 5, 3, 1 for the first five places
    // and 0 for places six to ten.
    void tenRecords()
    {
        const auto s = open(1);
        for (int row = 1; row <= 10; ++row) {
            QVERIFY(!NameLabel(s.get(), row)->isHidden());
            QCOMPARE(PositionLabel(s.get(), row)->text(), QString::number(row) + u'.');
        }
        QCOMPARE(Row(s.get(), 7), (QStringList{u"7."_qs, u"Jan Horák"_qs, u"02:23:20"_qs,
                                               u"+ 00:59:75"_qs, u"0"_qs}));
        QCOMPARE(Row(s.get(), 8), (QStringList{u"8."_qs, u"Michal Němec"_qs, u"12:05:50"_qs,
                                               u"+ 10:42:05"_qs, u"0"_qs}));
        QCOMPARE(Row(s.get(), 10), (QStringList{u"10."_qs, u"Radek Marek"_qs, u"Odstoupil v 2. kole"_qs,
                                               u"DNF"_qs, u"0"_qs}));
        QStringList points;
        for (int row = 1; row <= 10; ++row)
            points << PointsLabel(s.get(), row)->text();
        QCOMPARE(points, (QStringList{u"10"_qs, u"7"_qs, u"5"_qs, u"3"_qs, u"1"_qs, u"0"_qs, u"0"_qs,
                                      u"0"_qs, u"0"_qs, u"0"_qs}));
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // An eleventh record raises exactly one box naming the file and the count 11. The screen still
    // opens with the first ten riders, and the eleventh name appears in no label.
    void elevenRecordsShowTheFirstTen()
    {
        const auto s = open(2);
        QVERIFY(!s->loadAborted());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().constFirst();
        QVERIFY(box.text.contains(m_folder->file(race::files::Heat(2))));
        QVERIFY(box.text.contains(u"11"_qs));
        QCOMPARE(NameLabel(s.get(), 10)->text(), u"Radek Marek"_qs);
        for (QLabel *label : s->findChildren<QLabel *>())
            QVERIFY(!label->text().contains(u"Růžička"_qs));
    }

    // A name whose value line is missing is reported in one box naming the file and the rider. The
    // row still shows with an empty time and gap and keeps its 7 points, and rows from 3 on are
    // hidden.
    void nameWithoutValueLine()
    {
        const auto s = open(5);
        QVERIFY(!s->loadAborted());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(ui::ShownBoxes().constFirst().text.contains(m_folder->file(race::files::Heat(5))));
        QVERIFY(ui::ShownBoxes().constFirst().text.contains(u"Jiří Dvořák"_qs));
        QCOMPARE(Row(s.get(), 2), (QStringList{u"2."_qs, u"Jiří Dvořák"_qs, QString(), QString(), u"7"_qs}));
        VerifyRowsHiddenFrom(s.get(), 3);
    }

    // Each row runs the test below once: either the heat file is simply removed, or a folder is
    // created in its place under the same path.
    void missingOrUnreadableFileDoesNotOpen_data()
    {
        QTest::addColumn<bool>("folderInstead");
        QTest::newRow("missing") << false;
        QTest::newRow("folder in its place") << true;
    }
    void missingOrUnreadableFileDoesNotOpen()
    {
        QFETCH(bool, folderInstead);
        const QString path = m_folder->file(race::files::Heat(6));
        QVERIFY(QFile::remove(path));
        if (folderInstead)
            QVERIFY(QDir().mkdir(path));
        // The queued handler runs only if a modal screen is shown, so it fails the test if
        // HeatResultsScreen opens at all.
        ui::QueueModalHandler([](ui::ModalScreen *) { QFAIL("the screen must not open"); });
        ui::ShowCentredModal<HeatResultsScreen>(nullptr, *m_day, 6);
        QVERIFY(ui::OpenedScreens().isEmpty());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().constFirst().icon, ui::BoxIcon::Stop);
        QVERIFY(ui::ShownBoxes().constFirst().text.contains(path));
        // Confirms the setup of this data row held, so the Stop box was produced by the case
        // meant.
        QCOMPARE(QFileInfo(path).isDir(), folderInstead);
    }

    // The heat file is replaced by one rider whose name contains markup. The label must show it
    // literally, so it must use plain text format.
    void namesArePlainText()
    {
        m_folder->writeLines(race::files::Heat(3), {u"<i>Ivan</i> & <b>spol.</b>"_qs, u"83,45"_qs});
        const auto s = open(3);
        QLabel *name = NameLabel(s.get(), 1);
        QCOMPARE(name->text(), u"<i>Ivan</i> & <b>spol.</b>"_qs);
        QCOMPARE(name->textFormat(), Qt::PlainText);
    }

    void longNameIsShownWhole()
    {
        m_folder->writeLines(race::files::Heat(3), {u"Vojtěch Šťastný-Procházka"_qs, u"83,45"_qs,
                                                    u"Jan Horák"_qs, u"10"_qs});
        // The first config line is the lap count, as the check below confirms. The day is loaded
        // again because init() loaded it before this change.
        m_folder->writeConfig({u"10"_qs, m_folder->dataDir(), u"0"_qs});
        QString error;
        QVERIFY2(m_folder->load(m_day.get(), &error), qPrintable(error));
        QCOMPARE(m_day->lapCount(), 10);
        const auto s = open(3);
        // Narrowed, never below a readable size; whole, or ended with "…"
        // and whole in the tooltip.
        for (ui::Label *label : {NameLabel(s.get(), 1), TimeLabel(s.get(), 2)}) {
            QVERIFY(label);
            // Shrinking a long text must stop at the readable size. Above that, the shown text
            // must fit the label's width.
            QVERIFY(label->font().pointSizeF() >= ui::Pt(ui::kReadablePoints));
            const QString shown = label->shownText();
            QVERIFY(QFontMetricsF(label->font()).horizontalAdvance(shown) <= label->width());
            QVERIFY2(shown == label->text() || (shown.endsWith(u'…') && label->toolTip() == label->text()),
                     qPrintable(shown));
        }
        // The long name fits whole by narrowing only its own label's font: row 1 moves off bold
        // Arial 9.75, while row 2 keeps it.
        QCOMPARE(qobject_cast<ui::Label *>(NameLabel(s.get(), 1))->shownText(),
                 u"Vojtěch Šťastný-Procházka"_qs);
        QVERIFY(NameLabel(s.get(), 1)->font() != ui::Arial(9.75, true));
        QCOMPARE(NameLabel(s.get(), 2)->font(), ui::Arial(9.75, true));
        // The second rider's value line "10" is shown as retiring in lap 10 once the lap count is
        // 10.
        QCOMPARE(TimeLabel(s.get(), 2)->text(), u"Odstoupil v 10. kole"_qs);
    }

    // Geometry is given in twips. Rows are 360 twips apart starting at 960, so row 5 has its top
    // at 960 + 360 × 4 = 2400 twips.
    void layout()
    {
        const auto s = open(1);
        QCOMPARE(s->size(), QSize(ui::Tw(6870), ui::Tw(5100)));
        QCOMPARE(TitleLabel(s.get())->geometry(), ui::TwRect(360, 120, 4935, 495));
        QCOMPARE(TitleLabel(s.get())->font().pointSizeF(), 20.25);
        QCOMPARE(TitleLabel(s.get())->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        struct Column {
            ui::Label *(*label)(QWidget *, int);
            int left, width;
            Qt::Alignment align;
        };
        const Column columns[] = {{PositionLabel, 360, 255, Qt::AlignRight},
                                  {NameLabel, 720, 1455, Qt::AlignLeft},
                                  {TimeLabel, 2280, 1935, Qt::AlignRight},
                                  {GapLabel, 4320, 1095, Qt::AlignRight},
                                  {PointsLabel, 5520, 855, Qt::AlignRight}};
        for (const Column &c : columns) {
            for (int row : {1, 5, 10}) {
                QLabel *label = c.label(s.get(), row);
                QCOMPARE(label->geometry(), ui::TwRect(c.left, 960 + 360 * (row - 1), c.width, 255));
                QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, c.align);
                QCOMPARE(label->font().family(), u"Arial"_qs);
                QVERIFY(label->font().bold());
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            }
        }
        QCOMPARE(NameLabel(s.get(), 1)->font().pointSizeF(), 9.75);
        QPushButton *ok = OkButton(s.get());
        QCOMPARE(ok->geometry(), ui::TwRect(2400, 4680, 2175, 320));
        QCOMPARE(ok->text(), u"OK"_qs);
        QCOMPARE(ok->font().pointSizeF(), 8.25);
        // SavePicture shows the screen, so it is hidden again to pass the visibility check in
        // cleanup().
        SavePicture(s.get(), ScreenName());
        s->hide();
    }

    // Opens every heat 1 to 7 as a modal and closes each one with OK. The folder snapshot taken
    // before must match the one taken after, which shows that no file was added or changed.
    void okClosesAndNothingIsWritten()
    {
        const auto before = Snapshot(m_folder->path());
        for (int heat : {1, 2, 3, 4, 5, 6, 7}) {
            QPointer<ui::ModalScreen> shown;
            ui::QueueModalHandler([&shown](ui::ModalScreen *screen) {
                shown = screen;
                QVERIFY(screen->isVisible());
                Click(OkButton(screen));
                QVERIFY(!screen->isVisible());
            });
            ui::ShowCentredModal<HeatResultsScreen>(nullptr, *m_day, heat);
            QVERIFY(shown.isNull());  // destroyed after closing
        }
        // One opened screen is recorded per heat, including heats 2 and 5, which also raised
        // boxes.
        QCOMPARE(ui::OpenedScreens().size(), 7);
        QCOMPARE(Snapshot(m_folder->path()), before);
    }

    // The keys an operator reaches for close it as OK does.
    void keysClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The keypad Enter key is sent with KeypadModifier, as a real keypad delivers it.
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void keysClose()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        bool closed = false;
        // The handler runs while the modal is shown and records visibility right after the key. If
        // the screen never opens, closed stays false and the test fails.
        ui::QueueModalHandler([&](ui::ModalScreen *screen) {
            QTest::keyClick(screen, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            closed = !screen->isVisible();
        });
        ui::ShowCentredModal<HeatResultsScreen>(nullptr, *m_day, 1);
        QVERIFY(closed);
    }
};

// Creates the QApplication that the widgets need and runs every private slot, with init() and
// cleanup() around each one.
QTEST_MAIN(TestHeatResultsScreen)
#include "tst_heatresultsscreen.moc"
