// The draw screen: its layout, its load from drivers.dat, the draw with the
// spinner on screen, confirming and leaving, and every kind of bad input.

#include "DrawTestSupport.h"

#include "race/RaceDay.h"
#include "race/TextFile.h"
#include "race/draw/ListText.h"
#include "screens/draw/DrawScreen.h"
#include "support/DrawControls.h"
#include "support/FakeOutside.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

using drawtest::DrawnNames;
using drawtest::Snapshot;
using race::draw::ListText;
using testsupport::RaceFolder;
using namespace drawcontrols;

// A control of the screen, for a row of a table.
using ControlLookup = std::function<QWidget *(QWidget *)>;
// Registers the lookup type with QMetaType, so that QTest::addColumn and QFETCH can carry it as a
// column of a data table.
Q_DECLARE_METATYPE(ControlLookup)

namespace {

// Records the text of a label each time it is painted.
class PaintLog : public QObject
{
public:
    // The filter is installed on the watched label itself, so each test creates the log after the
    // screen is open. Being declared after the screen, the log is destroyed before the screen.
    explicit PaintLog(QLabel *label)
        : m_label(label)
    {
        label->installEventFilter(this);
    }
    QStringList texts;

protected:
    // Returning false lets every paint go on as usual. The label's text is taken at the moment
    // each paint event arrives, so one entry is recorded per paint that actually reaches the
    // label.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::Paint)
            texts << m_label->text();
        return false;
    }

private:
    QLabel *m_label;
};

// The line bands (of one font line each) in which a list label paints ink.
// Only the middle half of a band counts: a caron on a capital letter or a
// descender reaches into the neighbouring band.
QSet<int> InkedLines(QLabel *label)
{
    // Renders into a transparent off-screen image, so that only the label's own ink has alpha and
    // no exposure or screen grab is needed.
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Bands are counted from the label's top in steps of lineSpacing. For example, with a
    // lineSpacing of 20, rows 5 to 15 of each band are sampled: row 47 is offset 7 in band 2 and
    // counts, while row 43 is offset 3 and is skipped.
    const int lineHeight = label->fontMetrics().lineSpacing();
    QSet<int> lines;
    for (int y = 0; y < image.height(); ++y) {
        const int inBand = y % lineHeight;
        if (inBand < lineHeight / 4 || inBand > 3 * lineHeight / 4)
            continue;
        for (int x = 0; x < image.width(); ++x) {
            // Alpha above half counts as ink, so faint anti-aliased fringes do not mark a band.
            // One inked pixel is enough, so the scan of that row stops there.
            if (qAlpha(image.pixel(x, y)) > 128) {
                lines.insert(y / lineHeight);
                break;
            }
        }
    }
    return lines;
}

// Both ends are inclusive: Range(1, 12) gives the twelve bands 1 through 12, and from greater than
// to gives an empty set.
QSet<int> Range(int from, int to)
{
    QSet<int> set;
    for (int i = from; i <= to; ++i)
        set.insert(i);
    return set;
}

} // namespace

// Before each test, init replaces the UI test mode, the race day and the random values. After each
// test, cleanup drops them and fails the test if any top-level widget is still visible. Every slot
// builds its own race folder.
class TestDrawScreen : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<testsupport::UiTestMode> m_ui;
    // The race day the screen works on. It is replaced in init, so riders or a start list from one
    // test never reach the next.
    std::unique_ptr<race::RaceDay> m_day;
    // Mixed starts unless a test sets others, so that the drawn order is not
    // the file order.
    testsupport::FixedRandom m_random;

    // A draw screen over the folder's race day, shown and ready.
    std::unique_ptr<DrawScreen> open(const RaceFolder &folder)
    {
        // Failure is fatal here rather than a QVERIFY, because QVERIFY can only be used in a
        // function returning void and this one returns the screen.
        if (!folder.load(m_day.get()))
            qFatal("race folder does not load");
        auto screen = std::make_unique<DrawScreen>(nullptr, *m_day, m_random);
        // An aborted load returns the screen unshown, so tests can check loadAborted without
        // waiting for an exposure that would never come.
        if (screen->loadAborted())
            return screen;
        screen->show();
        // Waits up to a minute for the window to be mapped, so the geometry, paint and render
        // checks that follow see the real window.
        if (!QTest::qWaitForWindowExposed(screen.get(), 60000))
            qFatal("draw screen not exposed");
        return screen;
    }

private slots:
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_day = std::make_unique<race::RaceDay>();
        // Reset for every test. Tests that need another sequence assign m_random.values after
        // this.
        m_random = testsupport::FixedRandom({0.42, 0.07, 0.91, 0.66, 0.25, 0.0, 0.8, 0.55});
    }
    void cleanup()
    {
        m_ui.reset();
        m_day.reset();
        // Every screen a test opens must be confirmed, left or hidden by its end. A top-level
        // widget still visible fails the test and is named by its objectName.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // Each row gives a control, its rectangle in twips, its font size in points and, for buttons,
    // the caption. Label rows carry an empty text.
    void layout_data()
    {
        QTest::addColumn<ControlLookup>("control");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("text");
        QTest::newRow("driver list") << ControlLookup(DriverList) << QRect(480, 720, 2655, 6015) << 12.0 << QString();
        QTest::newRow("draw button") << ControlLookup(DrawButton) << QRect(3720, 2640, 1455, 435) << 9.75
                                     << QStringLiteral("LOSOVÁNÍ");
        QTest::newRow("exit button") << ControlLookup(ExitButton) << QRect(3840, 3240, 1215, 320) << 8.25
                                     << QStringLiteral("Exit");
        QTest::newRow("spinner") << ControlLookup(Spinner) << QRect(3600, 5500, 1695, 255) << 12.0 << QString();
        // Widened up to the drawn list, so that " 10" to " 20" are not cut off.
        QTest::newRow("number column") << ControlLookup(NumberColumn) << QRect(5520, 720, 360, 6015) << 12.0
                                       << QString();
        QTest::newRow("drawn list") << ControlLookup(DrawnList) << QRect(5880, 720, 2655, 6015) << 12.0 << QString();
    }
    void layout()
    {
        QFETCH(ControlLookup, control);
        QFETCH(QRect, twips);
        QFETCH(double, points);
        QFETCH(QString, text);
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        const auto screen = open(folder);
        QCOMPARE(screen->windowTitle(), QStringLiteral("Losování startovních čísel"));
        // The window size and each rectangle go through ui::Tw and ui::TwRect, so the expected
        // pixels follow whatever conversion the screen itself uses.
        QCOMPARE(screen->size(), QSize(ui::Tw(8925), ui::Tw(7005)));
        // The background pixmap must cover the whole window exactly.
        QCOMPARE(testsupport::Background(screen.get())->pixmap().size(), screen->size());

        QWidget *w = control(screen.get());
        QCOMPARE(w->geometry(), ui::TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(w->font().pointSizeF(), points);
        QVERIFY(w->font().bold());
        QCOMPARE(w->font().family(), QStringLiteral("Arial"));
        // Buttons are checked by their caption, and only the draw button by its yellow colour.
        // Every other control must be a white plain-text label, left-aligned except for the
        // centred spinner.
        if (auto *button = qobject_cast<QPushButton *>(w)) {
            QCOMPARE(button->text(), text);
            if (w == DrawButton(screen.get()))
                QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 254, 0));
        } else {
            auto *label = qobject_cast<QLabel *>(w);
            QVERIFY(label);
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     w == Spinner(screen.get()) ? Qt::AlignHCenter : Qt::AlignLeft);
        }
    }

    void loadListsDrivers()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        // The names are read from the copied file before opening, so the expected list is whatever
        // the demo input holds.
        const QStringList names = folder.readLines(QStringLiteral("drivers.dat"));
        const auto screen = open(folder);
        QVERIFY(!screen->loadAborted());
        // Opening the draw leaves the race day as it was.
        QCOMPARE(m_day->riderCount(), 0);
        QVERIFY(!m_day->hasStartList());
        // Each list text starts with a lone "\n\r" and ends every entry with "\n\r". Twelve names
        // therefore give thirteen separators, and each number in the number column is preceded by
        // one blank.
        QString list = QStringLiteral("\n\r");
        for (const QString &n : names)
            list += n + QStringLiteral("\n\r");
        QCOMPARE(DriverList(screen.get())->text(), list);
        QCOMPARE(NumberColumn(screen.get())->text(),
                 QStringLiteral("\n\r 1\n\r 2\n\r 3\n\r 4\n\r 5\n\r 6\n\r 7\n\r 8\n\r 9\n\r 10\n\r 11\n\r 12\n\r"));
        // Before the draw, the drawn list holds only the leading separator and the spinner is
        // empty.
        QCOMPARE(DrawnList(screen.get())->text(), QStringLiteral("\n\r"));
        QCOMPARE(Spinner(screen.get())->text(), QString());
        QVERIFY(DrawButton(screen.get())->isEnabled());
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Exit"));
        // A valid file of twelve names raises no message box.
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    void loadSkipsBlankLines()
    {
        RaceFolder folder(5, 3);
        folder.copyFixture(QStringLiteral("draw-blank-lines"));
        const auto screen = open(folder);
        // Only the four names remain, numbered 1 to 4. The leading blank of " Jan Horák, ml." and
        // the "<b>" tags are kept as they are, and they show literally because the labels use
        // plain text.
        QCOMPARE(DriverList(screen.get())->text(),
                 QStringLiteral("\n\rPetr Novák\n\r<b>Jiří</b> Dvořák\n\r Jan Horák, ml.\n\rTomáš Černý\n\r"));
        QCOMPARE(NumberColumn(screen.get())->text(), QStringLiteral("\n\r 1\n\r 2\n\r 3\n\r 4\n\r"));
    }

    void listsShowOneEntryPerLine()
    {
        // Numbers and drawn names stand on the same lines, one entry a line,
        // the first line left empty.
        RaceFolder folder(5, 1);
        folder.copyDemoInputs();
        const auto screen = open(folder);
        // The leading empty line leaves band 0 without ink, so the twelve demo names ink bands 1
        // to 12.
        QCOMPARE(InkedLines(DriverList(screen.get())), Range(1, 12));
        QCOMPARE(InkedLines(NumberColumn(screen.get())), Range(1, 12));
        QCOMPARE(InkedLines(DrawnList(screen.get())), QSet<int>());
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        // After the draw, the drawn list inks the same bands. Equal line spacing is what keeps
        // each number level with its drawn name.
        QCOMPARE(InkedLines(DrawnList(screen.get())), Range(1, 12));
        QCOMPARE(DrawnList(screen.get())->fontMetrics().lineSpacing(),
                 NumberColumn(screen.get())->fontMetrics().lineSpacing());
    }

    void drawShowsSpinnerAndStartList_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("drawRounds");
        QTest::addColumn<QList<double>>("randoms");
        const QList<double> mixed{0.42, 0.07, 0.91, 0.66, 0.25, 0.0, 0.8, 0.55};
        QTest::newRow("12 names, 3 rounds") << 12 << 3 << mixed;
        QTest::newRow("8 names, 3 rounds") << 8 << 3 << mixed;
        QTest::newRow("16 names, 1 round") << 16 << 1 << mixed;
        // With no rounds and a single random value, the draw runs with the fewest spinner steps
        // over the largest list.
        QTest::newRow("20 names, no rounds") << 20 << 0 << QList<double>{0.9999};
    }
    void drawShowsSpinnerAndStartList()
    {
        QFETCH(int, count);
        QFETCH(int, drawRounds);
        QFETCH(QList<double>, randoms);
        // The second argument of RaceFolder sets the draw rounds the screen reads, so the
        // spinner's number of passes follows the row.
        RaceFolder folder(5, drawRounds);
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("Řidič %1").arg(i);
        folder.writeLines(QStringLiteral("drivers.dat"), names);
        m_random.values = randoms;
        const auto screen = open(folder);
        // Attached before the click, so that every spinner paint during the draw is recorded.
        PaintLog spinner(Spinner(screen.get()));

        // The click returns only after the whole draw has run, so everything below sees its final
        // state.
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);

        // Every name exactly once, in the order of the start list on screen.
        const QStringList drawn = DrawnNames(screen.get());
        QCOMPARE(drawn.size(), count);
        QCOMPARE(QSet<QString>(drawn.begin(), drawn.end()), QSet<QString>(names.begin(), names.end()));
        QCOMPARE(DrawnList(screen.get())->text(), ListText(drawn));

        // Label6 was painted at once on every step, with the spinner's text.
        QStringList expected;
        for (const QString &name : drawn) {
            // Model of the spinner: for each drawn name, it makes drawRounds passes over count
            // names, then steps up to that name's file position. Step k shows slot k % 12, which
            // is a file name below count and blank otherwise. For 8 names, 3 rounds and index 2,
            // that is 27 steps: slots 0 to 11 twice, then 0 to 2, with slots 8 to 11 blank.
            const int steps = drawRounds * count + int(names.indexOf(name)) + 1;
            for (int k = 0; k < steps; ++k)
                expected << (k % 12 < count ? names.at(k % 12) : QString());
            // Checked only for twelve names. There, the last step k = 3 × 12 + index falls on slot
            // index, which is the drawn name.
            if (count == 12)
                QCOMPARE(expected.last(), name);
        }
        // The spinner must be repainted once per step, in order, with exactly these texts. A
        // skipped or merged repaint makes the list shorter.
        QCOMPARE(spinner.texts, expected);

        // A finished but unconfirmed draw disables drawing, clears the spinner and turns Exit into
        // confirm. It writes no file and leaves the race day empty.
        QVERIFY(!DrawButton(screen.get())->isEnabled());
        QCOMPARE(Spinner(screen.get())->text(), QString());
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Potvrdit"));
        QVERIFY(!folder.exists(QStringLiteral("roster.dat")));
        QVERIFY(!folder.exists(QStringLiteral("table.dat")));
        QCOMPARE(m_day->riderCount(), 0);
    }

    void confirmWritesStartListAndTable()
    {
        RaceFolder folder(5, 2);
        folder.copyFixture(QStringLiteral("draw-blank-lines"));
        // A start list with scores left from elsewhere: replaced on confirming.
        QStringList oldNames, oldTable;
        // Each old rider takes seven lines in table.dat: the name, then six numbers. The first
        // number is what score(1) reports as points.
        for (int i = 1; i <= 6; ++i) {
            oldNames << QStringLiteral("Dosavadní %1").arg(i);
            oldTable << oldNames.last() << QStringLiteral("7") << QStringLiteral("1") << QStringLiteral("2")
                     << QStringList(3, QStringLiteral("0"));
        }
        folder.writeLines(QStringLiteral("roster.dat"), oldNames);
        folder.writeLines(QStringLiteral("table.dat"), oldTable);
        m_random.values = {0.0};  // file order
        const auto screen = open(folder);
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        // Not before confirming.
        QCOMPARE(m_day->riderNames(), oldNames);
        QCOMPARE(m_day->score(1).points, 7);
        QCOMPARE(folder.readLines(QStringLiteral("roster.dat")), oldNames);
        // After a draw, the exit button confirms: it stores the result and hides the screen.
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());

        // Compared byte for byte, so both the encoding of the stored names and the CRLF line ends
        // are fixed by this test.
        const QByteArray roster("Petr Nov\xe1k\r\n<b>Ji\xf8\xed</b> Dvo\xf8\xe1k\r\n Jan Hor\xe1k, ml.\r\n"
                                "Tom\xe1\x9a \xc8" "ern\xfd\r\n");
        QCOMPARE(folder.readBytes(QStringLiteral("roster.dat")), roster);
        // In table.dat, each rider is the name followed by six lines of zero.
        const QByteArray zeros("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        QCOMPARE(folder.readBytes(QStringLiteral("table.dat")),
                 QByteArray("Petr Nov\xe1k\r\n") + zeros + QByteArray("<b>Ji\xf8\xed</b> Dvo\xf8\xe1k\r\n")
                     + zeros + QByteArray(" Jan Hor\xe1k, ml.\r\n") + zeros
                     + QByteArray("Tom\xe1\x9a \xc8" "ern\xfd\r\n") + zeros);

        // The race day holds the drawn start list with an empty score table.
        const QStringList drawn = DrawnNames(screen.get());
        QCOMPARE(m_day->riderNames(), drawn);
        // All four rows equal a default-constructed ScoreRow, so no old score survives.
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(m_day->score(i), race::ScoreRow());

        // What was stored reads back as the race day it came from.
        race::RaceDay reloaded;
        QVERIFY(folder.load(&reloaded));
        QCOMPARE(reloaded.riderNames(), drawn);
        QCOMPARE(reloaded.riderCount(), 4);
    }

    void confirmTwelveInDrawnOrder()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        const auto screen = open(folder);
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        const QStringList drawn = DrawnNames(screen.get());
        // With the default mixed randoms, twelve names are not drawn in file order. This makes the
        // order check below meaningful.
        QVERIFY(drawn != folder.readLines(QStringLiteral("drivers.dat")));  // not the file order
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
        QCOMPARE(folder.readLines(QStringLiteral("roster.dat")), drawn);
        QCOMPARE(m_day->riderNames(), drawn);
        const QStringList table = folder.readLines(QStringLiteral("table.dat"));
        // Twelve riders times seven lines gives 84 lines: the name at i × 7, and zeros at i × 7 +
        // 1 through i × 7 + 6.
        QCOMPARE(table.size(), 12 * 7);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(table.at(i * 7), drawn.at(i));
            for (int c = 1; c <= 6; ++c)
                QCOMPARE(table.at(i * 7 + c), QStringLiteral("0"));
        }
        // The last three bytes are "0\r\n", so the final line is terminated with CRLF and no extra
        // blank line follows.
        QCOMPARE(QString::fromLatin1(folder.readBytes(QStringLiteral("table.dat")).right(3)),
                 QStringLiteral("0\r\n"));
    }

    void exitWritesNothing()
    {
        RaceFolder folder(5, 3);
        folder.copyDemoInputs();
        // Taken before opening, so any file that opening or leaving writes or changes shows up as
        // a difference.
        const auto before = Snapshot(folder);
        const auto screen = open(folder);
        // Before a draw, the exit button only closes the screen.
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QCOMPARE(Snapshot(folder), before);
        QCOMPARE(m_day->riderCount(), 0);
    }

    void closingAfterDrawWritesNothing()
    {
        RaceFolder folder(5, 0);
        folder.copyDemoInputs();
        const auto before = Snapshot(folder);
        const auto screen = open(folder);
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        // Closing the window after a draw, instead of pressing confirm, discards the drawn order.
        screen->close();
        QVERIFY(!screen->isVisible());
        QCOMPARE(Snapshot(folder), before);
    }

    // A list of fewer than two riders cannot be ridden: said when the draw
    // opens, and the draw still does what it always did.
    void tooFewRidersToldOnOpening_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("told");   // empty: nothing
        QTest::newRow("none") << QStringList{}
                              << u"V seznamu přihlášených jezdců není žádný jezdec; jízdy lze jet jen se 2 až 20 "
                                 "jezdci (pro ně jsou připravena nasazení jízd)."_qs;
        QTest::newRow("one") << QStringList{u"Petr Novák"_qs}
                             << u"V seznamu přihlášených jezdců je jen 1 jezdec; jízdy lze jet jen se 2 až 20 "
                                "jezdci (pro ně jsou připravena nasazení jízd)."_qs;
        QTest::newRow("two") << QStringList{u"Petr Novák"_qs, u"Eva Malá"_qs} << QString();
    }
    void tooFewRidersToldOnOpening()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, told);
        RaceFolder folder(5, 0);
        folder.writeLines(QStringLiteral("drivers.dat"), names);
        const auto screen = open(folder);
        // Too few riders is only a warning: the screen still opens and is usable.
        QVERIFY(!screen->loadAborted());
        if (told.isEmpty()) {
            QVERIFY(ui::ShownBoxes().isEmpty());
        } else {
            QCOMPARE(ui::ShownBoxes().size(), 1);
            // One box, not a question, beginning with the expected text and naming the full path
            // of drivers.dat.
            const ui::ShownBox box = ui::ShownBoxes().first();
            QVERIFY(!box.question);
            QVERIFY2(box.text.startsWith(told), qPrintable(box.text));
            QVERIFY2(box.text.contains(u"Doplňte jména do souboru \u201E"_qs + folder.file(u"drivers.dat"_qs)),
                     qPrintable(box.text));
        }
        // The draw still runs on zero or one name and switches to confirm. hideScreen then closes
        // the screen without storing anything, so cleanup finds nothing visible.
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Potvrdit"));
        QCOMPARE(DrawnNames(screen.get()).size(), names.size());
        screen->hideScreen();
    }

    // The same rider twice (capitals, accents, blanks aside) is named before
    // the draw: Storno goes back to the screen undrawn, OK draws them all.
    void repeatedRiderNamedBeforeTheDraw()
    {
        RaceFolder folder(5, 0);
        folder.writeLines(QStringLiteral("drivers.dat"), {u"Jan Novák"_qs, u"Eva Malá"_qs, u"jan  novak"_qs});
        const auto screen = open(folder);
        QVERIFY(ui::ShownBoxes().isEmpty());
        // The negative answer is queued before the click that raises the question.
        ui::QueueAnswer(false);
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QVERIFY(box.question);
        // Both spellings are quoted with their 1-based positions in the list, and the distinct
        // name is not mentioned.
        QVERIFY2(box.text.contains(u"\u201EJan Novák\u201C (1. v seznamu), \u201Ejan  novak\u201C (3. v seznamu)"_qs),
                 qPrintable(box.text));
        QVERIFY(!box.text.contains(u"Eva"_qs));
        // After declining, the screen is exactly as before the draw.
        QVERIFY(DrawButton(screen.get())->isEnabled());
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Exit"));
        QCOMPARE(DrawnList(screen.get())->text(), QStringLiteral("\n\r"));

        ui::QueueAnswer(true);
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        // The second click asks again, which makes two boxes in all. Answered yes, it draws all
        // three names, the repeated ones included.
        QCOMPARE(ui::ShownBoxes().size(), 2);
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Potvrdit"));
        QStringList drawn = DrawnNames(screen.get());
        // Sorted, because only the set of drawn names is fixed; their order is random.
        drawn.sort();
        QCOMPARE(drawn, (QStringList{u"Eva Malá"_qs, u"Jan Novák"_qs, u"jan  novak"_qs}));
        screen->hideScreen();
    }

    // The drawn names begin a blank's width in, so that "10" beside them
    // keeps its gap ("10 Kateřina", not "10Kateřina").
    void gapBetweenNumberAndName()
    {
        RaceFolder folder(5, 0);
        folder.copyDemoInputs();
        const auto screen = open(folder);
        QLabel *drawn = DrawnList(screen.get());
        // The inset comes from the contents margin and not from moving the label, which keeps the
        // same geometry as in the layout table.
        QVERIFY(drawn->contentsRect().left() >= drawn->fontMetrics().horizontalAdvance(u' '));
        QCOMPARE(drawn->geometry(), ui::TwRect(5880, 720, 2655, 6015));
        screen->hideScreen();
    }

    void emptyDriversFile()
    {
        RaceFolder folder(5, 3);
        // A file of zero bytes, not a missing one: it loads as a list with no names.
        folder.writeBytes(QStringLiteral("drivers.dat"), {});
        const auto screen = open(folder);
        QVERIFY(!screen->loadAborted());
        QCOMPARE(DriverList(screen.get())->text(), QStringLiteral("\n\r"));
        QCOMPARE(NumberColumn(screen.get())->text(), QStringLiteral("\n\r"));
        PaintLog spinner(Spinner(screen.get()));
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        // With no names the draw takes no spinner step, yet it ends like any other draw.
        QVERIFY(spinner.texts.isEmpty());
        QVERIFY(!DrawButton(screen.get())->isEnabled());
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Potvrdit"));
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        // Confirming zero riders still creates both files, empty. The race day then has a start
        // list that holds no riders.
        QVERIFY(race::FileExists(folder.file(QStringLiteral("roster.dat"))));
        QVERIFY(race::FileExists(folder.file(QStringLiteral("table.dat"))));
        QCOMPARE(folder.readBytes(QStringLiteral("roster.dat")), QByteArray());
        QCOMPARE(folder.readBytes(QStringLiteral("table.dat")), QByteArray());
        QVERIFY(m_day->hasStartList());
        QCOMPARE(m_day->riderCount(), 0);
    }

    // Each row makes the load fail before any screen is shown. fileNamed is the file the stop
    // message must mention.
    void badInputOpensNoScreen_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("drawRounds");
        QTest::addColumn<QString>("fileNamed");
        QTest::newRow("drivers.dat missing") << QStringLiteral("missing") << 3 << QStringLiteral("drivers.dat");
        QTest::newRow("drivers.dat is a folder") << QStringLiteral("folder") << 3 << QStringLiteral("drivers.dat");
        // One name more than the twenty the warnings allow.
        QTest::newRow("21 names") << QStringLiteral("21") << 3 << QStringLiteral("drivers.dat");
        QTest::newRow("negative draw rounds") << QStringLiteral("12") << -1 << QStringLiteral("gp_zeva.dat");
        // 2731 rounds × 12 riders = 32772, just past 32767.
        QTest::newRow("draw rounds times riders beyond 32767")
            << QStringLiteral("12") << 2731 << QStringLiteral("gp_zeva.dat");
    }
    void badInputOpensNoScreen()
    {
        QFETCH(QString, setup);
        QFETCH(int, drawRounds);
        QFETCH(QString, fileNamed);
        RaceFolder folder(5, drawRounds);
        QStringList names;
        // Twenty-one names for that row, and twelve for the others.
        for (int i = 1; i <= (setup == u"21" ? 21 : 12); ++i)
            names << QStringLiteral("Jezdec %1").arg(i);
        if (setup == u"folder")
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("drivers.dat")));
        else if (setup != u"missing")
            folder.writeLines(QStringLiteral("drivers.dat"), names);
        // A start list drawn before stays as it is.
        QStringList earlier;
        for (int i = 1; i <= 7; ++i)
            earlier << QStringLiteral("dosavadní %1").arg(i);
        // A seven-rider start list is written and loaded first, so the test can show that a failed
        // opening leaves it intact both in the race day and in the folder.
        testsupport::WriteStartList(folder, earlier);
        QVERIFY(folder.load(m_day.get()));
        const auto before = Snapshot(folder);
        QWidget owner;

        // Opened the way the application opens it. With the load aborted, no screen may be
        // recorded as opened; only the stop box appears.
        ui::ShowCentredModal<DrawScreen>(&owner, *m_day, m_random);

        QVERIFY(ui::OpenedScreens().isEmpty());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QCOMPARE(box.icon, ui::BoxIcon::Stop);
        QVERIFY(!box.question);
        QVERIFY2(box.text.contains(fileNamed), qPrintable(box.text));
        QVERIFY2(box.text.startsWith(QStringLiteral("Losování nelze provést.")), qPrintable(box.text));
        QCOMPARE(m_day->riderNames(), earlier);
        QCOMPARE(Snapshot(folder), before);
    }

    void failedConfirmationStoresNothing_data()
    {
        // Rows come from the shared helper, each naming in "blocked" a state file to be replaced
        // by a folder.
        drawtest::AddBlockedStateFileRows();
    }
    void failedConfirmationStoresNothing()
    {
        QFETCH(QString, blocked);
        RaceFolder folder(5, 1);
        folder.copyDemoInputs();
        const auto before = Snapshot(folder);
        const auto screen = open(folder);
        // A folder in the file's place once the race is loaded (one there
        // before would stop the loading).
        QVERIFY(QDir(folder.path()).mkdir(blocked));
        QTest::mouseClick(DrawButton(screen.get()), Qt::LeftButton);
        const QStringList drawn = DrawnNames(screen.get());
        // This confirmation fails because a folder stands where the file must be written.
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);

        // Told, nothing stored, nothing zeroed, the draw still on screen.
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().first().icon, ui::BoxIcon::Stop);
        QVERIFY2(ui::ShownBoxes().first().text.contains(folder.file(blocked)),
                 qPrintable(ui::ShownBoxes().first().text));
        // Snapshot equality shows that nothing already in the folder changed. The checks after it
        // show that neither the roster nor the table was created.
        QCOMPARE(Snapshot(folder), before);
        QVERIFY(!race::FileExists(folder.file(QStringLiteral("roster.dat"))));
        QVERIFY(!race::FileExists(folder.file(QStringLiteral("table.dat"))));
        QVERIFY(!m_day->hasStartList());
        QCOMPARE(m_day->riderCount(), 0);
        // The screen stays in its confirm state with the same drawn list, so the same result can
        // be confirmed again.
        QVERIFY(screen->isVisible());
        QCOMPARE(ExitButton(screen.get())->text(), QStringLiteral("Potvrdit"));
        QCOMPARE(DrawnNames(screen.get()), drawn);

        // Once the cause is gone, the same order is stored.
        QVERIFY(QDir(folder.path()).rmdir(blocked));
        // The second confirmation stores the order already drawn; nothing is drawn again.
        QTest::mouseClick(ExitButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QCOMPARE(folder.readLines(QStringLiteral("roster.dat")), drawn);
        QCOMPARE(folder.readLines(QStringLiteral("table.dat")).size(), 12 * 7);
        QCOMPARE(m_day->riderNames(), drawn);
        QCOMPARE(m_day->score(1), race::ScoreRow());
    }
};

QTEST_MAIN(TestDrawScreen)
#include "tst_drawscreen.moc"
