// The entries window driven through its controls: typing with each check,
// editing in place, removing, undoing, pasting, riders of another race and
// of the season, saving drivers.dat (its bytes), the question on closing,
// and the entries shown read-only after the draw.

#include "race/RaceDay.h"
#include "screens/entries/EntriesScreen.h"
#include "support/EntriesControls.h"
#include "support/TestSupport.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::RaceFolder;
using namespace entriescontrols;

namespace {

// Each test reads and writes this file name inside m_folder's race folder. Tests that type without
// saving check that the file is still absent.
const QString kDrivers = QStringLiteral("drivers.dat");

// Builds count distinct numbered names, from 1 up to count; Riders(3) ends with the numbers 1, 2
// and 3, and a count of 0 or less gives an empty list. Riders(20) fills the list to its limit of
// 20 and Riders(21) goes one past it.
QStringList Riders(int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("Jezdec %1").arg(i);
    return names;
}

} // namespace

// Each test function builds its own window through open() or openInSeason() and closes it before
// returning. init() and cleanup() bracket every test and every data row with a fresh UI test mode
// and race folder.
class TestEntriesScreen : public QObject
{
    Q_OBJECT
private:
    // Created first in init() and reset last in cleanup(), so it spans the whole life of each
    // test's window and of the boxes the window raises.
    std::unique_ptr<testsupport::UiTestMode> m_ui;
    std::unique_ptr<RaceFolder> m_folder;
    // The screen is built on *m_day and keeps a reference to it. Each test's screen is a local
    // unique_ptr destroyed when the test function returns, which is before cleanup() resets this
    // day.
    std::unique_ptr<race::RaceDay> m_day;
    // There is one temporary directory per fixture object, so openInSeason() rewrites the season
    // file at the same path in every test that uses it.
    QTemporaryDir m_seasonDir;

    // The window on the race day of m_folder, shown.
    std::unique_ptr<EntriesScreen> open()
    {
        // A new RaceDay on every call, so nothing loaded by an earlier test carries over.
        m_day = std::make_unique<race::RaceDay>();
        QString error;
        // qFatal stops the whole run instead of failing one test, since nothing after this point
        // can work without a loaded day.
        if (!m_folder->load(m_day.get(), &error))
            qFatal("race day does not load: %s", qPrintable(error));
        // The window has no parent, so it is a top-level window, which is what cleanup() scans
        // for.
        auto screen = std::make_unique<EntriesScreen>(nullptr, *m_day);
        screen->show();
        return screen;
    }

    // The window on a day of a season (--season-file) whose other day is
    // given by its line of the season file.
    std::unique_ptr<EntriesScreen> openInSeason(const QString &otherDayLine)
    {
        const QString season = QDir(m_seasonDir.path()).filePath(QStringLiteral("sezona.txt"));
        QFile file(season);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the season file");
        // The file has three CRLF-ended lines: a title, the other day's line exactly as passed in,
        // and this race's config path followed by its place after a semicolon. With "path;Hořice"
        // as the other day, the picker later shows "Hořice" at index 1.
        file.write(QStringLiteral("Pohár ZEVA\r\n%1\r\n%2;Most\r\n").arg(otherDayLine, m_folder->configPath()).toUtf8());
        file.close();
        m_day = std::make_unique<race::RaceDay>();
        // The season is attached after the day has loaded and before the screen is constructed, so
        // the screen sees the season from the start.
        if (!m_folder->load(m_day.get()))
            qFatal("race day does not load");
        m_day->setSeasonFile(season);
        auto screen = std::make_unique<EntriesScreen>(nullptr, *m_day);
        screen->show();
        return screen;
    }

private slots:
    // Qt Test calls this before each test function and before each data row of a data-driven test.
    void init()
    {
        m_ui = std::make_unique<testsupport::UiTestMode>();
        m_folder = std::make_unique<RaceFolder>();
    }
    // Resets in the reverse order of init(). Each test's screen is already destroyed at this
    // point, so the scan catches any other top-level window that is still alive and visible, such
    // as a picker or box left open. The failure names that window's objectName.
    void cleanup()
    {
        m_day.reset();
        m_folder.reset();
        m_ui.reset();
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    // Without drivers.dat the list is empty and the count shows 0 out of the limit of 20. The
    // focus check also accepts no focus at all, because the window need not be active under the
    // test platform.
    void opensEmpty()
    {
        const auto screen = open();
        QCOMPARE(screen->objectName(), ScreenName());
        QCOMPARE(screen->windowTitle(), QStringLiteral("Přihlášky jezdců"));
        QCOMPARE(ShownNames(screen.get()), QStringList());
        QCOMPARE(CountLabel(screen.get())->text(), QStringLiteral("0 z 20"));
        QCOMPARE(MessageLabel(screen.get())->text(), QString());
        QVERIFY(NameEdit(screen.get())->hasFocus() || QApplication::focusWidget() == nullptr);
        QVERIFY(NameEdit(screen.get())->isEnabled());
    }

    // Starting at the name field, the loop steps along the focus chain ten times. The do-while
    // always moves at least one widget and skips any widget that takes no Tab focus or is not
    // visible inside the screen. Nine controls are expected, followed by Text1 again, which proves
    // the chain closes into a loop.
    void tabGoesThroughTheControls()
    {
        const auto screen = open();
        QStringList order;
        QWidget *control = NameEdit(screen.get());
        for (int i = 0; i < 10; ++i) {
            order << control->objectName();
            do
                control = control->nextInFocusChain();
            while (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(screen.get()));
        }
        QCOMPARE(order, (QStringList{QStringLiteral("Text1"), QStringLiteral("Command1"), QStringLiteral("List1"),
                                     QStringLiteral("Command2"), QStringLiteral("Command3"), QStringLiteral("Command4"),
                                     QStringLiteral("Command5"), QStringLiteral("Command6"), QStringLiteral("Command7"),
                                     QStringLiteral("Text1")}));
        screen->reject();
    }

    // Loading alone counts as no change, so closing right after opening shows no question.
    void opensWithTheRidersOfDriversDat()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")});
        const auto screen = open();
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
        QCOMPARE(CountLabel(screen.get())->text(), QStringLiteral("2 z 20"));
        screen->reject();   // nothing changed: no question
        QVERIFY(ui::ShownBoxes().isEmpty());
        QVERIFY(!screen->isVisible());
    }

    // The 21st line is over the limit of 20, so it is dropped, and the message names its line
    // number and the rule that refused it. The shown list now differs from the file, so closing
    // asks; the answer true saves, and the file is rewritten with 20 lines.
    void whatTheRulesLeaveOutOfTheFileIsSaidAndSavedOnClosing()
    {
        m_folder->writeLines(kDrivers, Riders(21));
        const auto screen = open();
        QCOMPARE(ShownNames(screen.get()), Riders(20));
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("Řádek 21 souboru drivers.dat vynechán: Seznam je plný: losovat lze nejvýše 20 "
                                "jezdců, \u201EJezdec 21\u201C se už nevejde."));
        // The answer is queued before reject() so that the question raised on closing receives it.
        ui::QueueAnswer(true);
        screen->reject();
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QVERIFY(!screen->isVisible());
        QCOMPARE(m_folder->readLines(kDrivers), Riders(20));
    }

    // Leading and trailing spaces are trimmed from typed names. The field is emptied after each
    // add, and the current row follows the name added last (row 1 here). Adding never writes
    // drivers.dat; only saving does.
    void typedNamesAreAddedAndNothingIsWritten()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("  Jan Novák "));
        TypeName(screen.get(), QStringLiteral("Eva Malá"));
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
        QCOMPARE(CountLabel(screen.get())->text(), QStringLiteral("2 z 20"));
        QCOMPARE(NameEdit(screen.get())->text(), QString());
        QCOMPARE(RiderList(screen.get())->currentRow(), 1);
        QVERIFY(!m_folder->exists(kDrivers));
        ui::QueueAnswer(false);
        screen->reject();
    }

    // There is one row per refusal rule. "too long" is 46 characters against a maximum of 40.
    // "letter" contains a character the Windows-1250 race files cannot store. "twice" shows that
    // the duplicate check ignores case and accents and treats the double space as matching the
    // single one. "full" starts from 20 riders already in the list.
    void typedNameRefused_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QStringList two = {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        QTest::newRow("empty") << two << QStringLiteral("   ") << QStringLiteral("Jméno jezdce nesmí být prázdné.");
        QTest::newRow("too long") << two << QStringLiteral("Bohumil Hrabal z Nymburka a Kersku u Hradistka")
                                  << QStringLiteral("Jméno \u201EBohumil Hrabal z Nymburka a Kersku u Hradistka\u201C "
                                                    "má 46 znaků, nejvýše jich může mít 40.");
        QTest::newRow("letter") << two << QStringLiteral("José Nuñez")
                                << QStringLiteral("Znak \u201Eñ\u201C (U+00F1) ve jménu \u201EJosé Nuñez\u201C soubory "
                                                  "závodu (Windows-1250) neumějí uložit; napište jméno bez něj.");
        QTest::newRow("twice") << two << QStringLiteral("EVA  MALA")
                               << QStringLiteral("\u201EEVA  MALA\u201C je týž jezdec jako \u201EEva Malá\u201C, který už "
                                                 "v seznamu je.");
        QTest::newRow("full") << Riders(20) << QStringLiteral("Petr")
                              << QStringLiteral("Seznam je plný: losovat lze nejvýše 20 jezdců, \u201EPetr\u201C se už "
                                                "nevejde.");
    }
    // A refused name leaves the list exactly as drivers.dat gave it. Nothing changed, so closing
    // asks nothing.
    void typedNameRefused()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        m_folder->writeLines(kDrivers, before);
        const auto screen = open();
        TypeName(screen.get(), typed);
        QCOMPARE(ShownNames(screen.get()), before);
        QCOMPARE(MessageLabel(screen.get())->text(), message);
        // With plain text the label shows names verbatim, so a name that looks like markup is
        // never rendered as markup.
        QCOMPARE(MessageLabel(screen.get())->textFormat(), Qt::PlainText);
        // The name stays to be corrected.
        QCOMPARE(NameEdit(screen.get())->text(), typed);
        screen->reject();
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // QLineEdit::setText does not emit textEdited, so the test emits it by hand to run the check
    // as typing would. "Eva Mal" matches no entry. The key 'a' turns the text into "Eva Mala",
    // which is the same rider as "Eva Malá", and Backspace clears the message again.
    void checkedAsTyped()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Eva Malá")});
        const auto screen = open();
        QLineEdit *edit = NameEdit(screen.get());
        edit->setText(QStringLiteral("Eva Mal"));
        emit edit->textEdited(edit->text());
        QCOMPARE(MessageLabel(screen.get())->text(), QString());
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("\u201EEva Mala\u201C je týž jezdec jako \u201EEva Malá\u201C, který už v seznamu je."));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(MessageLabel(screen.get())->text(), QString());
    }

    // F2 opens the list's editor, which is found as a QLineEdit inside the viewport. Return
    // commits the text, and the trailing space is trimmed just as it is for typed names.
    void editedInPlace()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Jan Novak"), QStringLiteral("Eva Malá")});
        const auto screen = open();
        QListWidget *list = RiderList(screen.get());
        list->setFocus();
        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_F2);
        auto *editor = list->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("Jan Novák "));
        QTest::keyClick(editor, Qt::Key_Return);
        // The list commits an edit from its event loop.
        QTRY_COMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));

        // Edited into a rider already there: refused, the entry as before.
        list->setCurrentRow(0);
        // Setting the item's text directly goes through the list's change handling without any
        // editor. The duplicate is refused and the entry's old text is restored.
        list->item(0)->setText(QStringLiteral("eva mala"));
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("\u201Eeva mala\u201C je týž jezdec jako \u201EEva Malá\u201C, který už v seznamu je."));
        ui::QueueAnswer(false);
        screen->reject();
    }

    // Delete removes row 1, and the current row stays at 1, now on the rider that followed. Each
    // Ctrl+Z undoes one list change, in reverse order, whether pressed in the empty name field or
    // in the list. Once both changes are undone the list equals the file again, so the change
    // check compares content, not the number of edits made.
    void deleteRemovesAndCtrlZTakesBack()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("Petr")});
        const auto screen = open();
        QListWidget *list = RiderList(screen.get());
        list->setFocus();
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Petr")}));
        QCOMPARE(CountLabel(screen.get())->text(), QStringLiteral("2 z 20"));
        QCOMPARE(list->currentRow(), 1);

        TypeName(screen.get(), QStringLiteral("Karel"));
        QCOMPARE(ShownNames(screen.get()).size(), 3);
        // In the emptied name field Ctrl+Z takes back the list's last change...
        QTest::keyClick(NameEdit(screen.get()), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Petr")}));
        // ...and in the list the one before.
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ShownNames(screen.get()),
                 (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"), QStringLiteral("Petr")}));
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(MessageLabel(screen.get())->text(), QStringLiteral("Není co vrátit."));
        // Back as drivers.dat holds it: closing asks nothing.
        screen->reject();
        QVERIFY(ui::ShownBoxes().isEmpty());
        QVERIFY(!screen->isVisible());
    }

    // The field holds "Pe", so Ctrl+Z in it undoes that typing rather than the list's last change,
    // and "Karel" stays in the list.
    void typingIsUndoneBeforeTheList()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Karel"));
        QLineEdit *edit = NameEdit(screen.get());
        QTest::keyClicks(edit, QStringLiteral("Pe"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ShownNames(screen.get()), QStringList{QStringLiteral("Karel")});
        ui::QueueAnswer(false);
        screen->reject();
    }

    // Only the first tab-separated column of each line is taken, and the empty line is skipped.
    // The duplicate is reported under the count of names added, so 2 out of 3 non-empty lines are
    // added. A single press of Undo removes both added names.
    void pastedFromASpreadsheet()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Jan Novák")});
        const auto screen = open();
        QGuiApplication::clipboard()->setText(QStringLiteral("Eva Malá\tBrno\r\nJAN NOVAK\tPraha\r\n\r\n"
                                                             "Petr Šimek\tCheb\r\n"));
        QTest::keyClick(NameEdit(screen.get()), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"),
                                                       QStringLiteral("Petr Šimek")}));
        QCOMPARE(NameEdit(screen.get())->text(), QString());
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("Ze schránky: přidáno 2 jména.\n\u201EJAN NOVAK\u201C je týž jezdec jako "
                                "\u201EJan Novák\u201C, který už v seznamu je."));
        // One paste is one change.
        emit UndoButton(screen.get())->clicked();
        QCOMPARE(ShownNames(screen.get()), QStringList{QStringLiteral("Jan Novák")});
        screen->reject();
    }

    // Clipboard text without a line break is pasted into the field as ordinary text and adds
    // nothing to the list.
    void oneNamePastedIntoTheField()
    {
        const auto screen = open();
        QGuiApplication::clipboard()->setText(QStringLiteral("Eva"));
        QTest::keyClick(NameEdit(screen.get()), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(NameEdit(screen.get())->text(), QStringLiteral("Eva"));
        QCOMPARE(ShownNames(screen.get()), QStringList());
        screen->reject();
    }

    // Nothing is written until Save. The expected bytes are the two names in Windows-1250 with CR
    // LF after each line, and the message repeats the count out of 20.
    void savedAsWindows1250WithCrLf()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Jan Novák"));
        TypeName(screen.get(), QStringLiteral("Štěpán Žák"));
        QVERIFY(!m_folder->exists(kDrivers));
        QTest::mouseClick(SaveButton(screen.get()), Qt::LeftButton);
        QCOMPARE(m_folder->readBytes(kDrivers), QByteArray("Jan Nov\xE1k\r\n\x8A\x74\xEC\x70\xE1n \x8E\xE1k\r\n"));
        QCOMPARE(MessageLabel(screen.get())->text(), QStringLiteral("Přihlášky uloženy (2 z 20)."));
        // Saved: closing asks nothing.
        QTest::keyClick(screen.get(), Qt::Key_Escape);
        QVERIFY(ui::ShownBoxes().isEmpty());
        QVERIFY(!screen->isVisible());
    }

    // Text left in the field that was never added is not saved, but the save message mentions it
    // and says how to add it.
    void aNameTypedButNotAddedIsSaidOnSaving()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Eva"));
        NameEdit(screen.get())->setText(QStringLiteral("Jan Novák"));
        emit SaveButton(screen.get())->clicked();
        QCOMPARE(m_folder->readBytes(kDrivers), QByteArray("Eva\r\n"));
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("Přihlášky uloženy (1 z 20).\nNapsané jméno \u201EJan Novák\u201C v seznamu není; "
                                "přidá ho Enter."));
        screen->reject();
    }

    // The window is activated and the test waits for it, because the Ctrl+S shortcut is only
    // delivered while its window is active.
    void ctrlSSaves()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Eva"));
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen.get()));
        QTest::keyClick(NameEdit(screen.get()), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_folder->readBytes(kDrivers), QByteArray("Eva\r\n"));
        screen->reject();
    }

    // Both rows start from a file holding "Eva Malá" and add "Jan". OK saves both lines; Storno
    // closes and leaves the file's original bytes untouched.
    void closingWithUnsavedChanges_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("OK keeps the list and saves") << true << QByteArray("Eva Mal\xE1\r\nJan\r\n");
        QTest::newRow("Storno leaves drivers.dat") << false << QByteArray("Eva Mal\xE1\r\n");
    }
    void closingWithUnsavedChanges()
    {
        QFETCH(bool, answer);
        QFETCH(QByteArray, stored);
        m_folder->writeLines(kDrivers, {QStringLiteral("Eva Malá")});
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Jan"));
        ui::QueueAnswer(answer);
        // Clicking Close with an unsaved change raises exactly one question. Its default answer is
        // OK and its title is the window's title.
        QTest::mouseClick(CloseButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QCOMPARE(ui::ShownBoxes().size(), 1);
        const ui::ShownBox box = ui::ShownBoxes().first();
        QVERIFY(box.question);
        QCOMPARE(box.defaultAnswer, ui::DefaultAnswer::Ok);
        QCOMPARE(box.title, QStringLiteral("Přihlášky jezdců"));
        QCOMPARE(box.text, QStringLiteral("Přihlášky se změnily a nejsou uložené.\n\nOK: uložit je a zavřít.\n"
                                          "Storno: zavřít bez uložení."));
        QCOMPARE(m_folder->readBytes(kDrivers), stored);
    }

    // A directory named drivers.dat makes writing the file fail. The OK answer tries to save, and
    // the Stop box then reports the failure. The window stays open with its list, and a second
    // close answered with Storno closes it without saving.
    void aFailedSaveKeepsTheWindow()
    {
        const auto screen = open();
        TypeName(screen.get(), QStringLiteral("Eva"));
        QVERIFY(QDir(m_folder->path()).mkdir(kDrivers));
        ui::QueueAnswer(true);
        screen->reject();
        // Asked, saving failed and was said: the window stays with the list.
        QVERIFY(screen->isVisible());
        QCOMPARE(ui::ShownBoxes().size(), 2);
        QCOMPARE(ui::ShownBoxes().at(1).icon, ui::BoxIcon::Stop);
        QVERIFY2(ui::ShownBoxes().at(1).text.startsWith(
                     QStringLiteral("Přihlášky nebyly uloženy, soubor se nezměnil.\n\n")),
                 qPrintable(ui::ShownBoxes().at(1).text));
        QCOMPARE(ShownNames(screen.get()), QStringList{QStringLiteral("Eva")});
        ui::QueueAnswer(false);
        screen->reject();
        QVERIFY(!screen->isVisible());
    }

    // The other folder has a start list of three riders. The handler runs while the modal picker
    // is open, and the click on OtherRaceButton returns only after the handler is done, so offered
    // is filled before it is checked. Without a season, the day box is disabled.
    void ridersOfAnotherRace()
    {
        const RaceFolder other;
        testsupport::WriteStartList(other, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"),
                                            QStringLiteral("Petr Šimek")});
        m_folder->writeLines(kDrivers, {QStringLiteral("Karel")});
        const auto screen = open();
        QStringList offered;
        ui::QueueModalHandler([&](ui::ModalScreen *picker) {
            QCOMPARE(picker->objectName(), OtherRaceScreenName());
            QVERIFY(!SeasonDayBox(picker)->isEnabled());
            QLineEdit *folder = FolderEdit(picker);
            folder->setText(QDir::toNativeSeparators(other.path()));
            // Return in the folder field loads that folder's riders, and each of them starts
            // ticked.
            QTest::keyClick(folder, Qt::Key_Return);
            QListWidget *riders = OtherRiderList(picker);
            for (int row = 0; row < riders->count(); ++row) {
                offered << riders->item(row)->text();
                QCOMPARE(riders->item(row)->checkState(), Qt::Checked);
            }
            // Space unticks the rider selected.
            riders->setFocus();
            riders->setCurrentRow(1);
            QTest::keyClick(riders, Qt::Key_Space);
            // Only the two riders still ticked are added, and they are appended after the rider
            // already in the list.
            QTest::mouseClick(AddTickedButton(picker), Qt::LeftButton);
        });
        QTest::mouseClick(OtherRaceButton(screen.get()), Qt::LeftButton);
        QCOMPARE(offered, (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"),
                                       QStringLiteral("Petr Šimek")}));
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Karel"), QStringLiteral("Jan Novák"),
                                                       QStringLiteral("Petr Šimek")}));
        QCOMPARE(MessageLabel(screen.get())->text(), QStringLiteral("Z jiného závodu: přidáno 2 jména."));
        ui::QueueAnswer(false);
        screen->reject();
    }

    // A folder with no race gives no riders and a disabled add button, and the message begins "Ve
    // složce". The picker is cancelled, the list stays empty, and nothing is asked on closing.
    void aFolderWithoutARaceIsSaid()
    {
        QTemporaryDir empty;
        const auto screen = open();
        ui::QueueModalHandler([&](ui::ModalScreen *picker) {
            FolderEdit(picker)->setText(empty.path());
            QTest::keyClick(FolderEdit(picker), Qt::Key_Return);
            QCOMPARE(OtherRiderList(picker)->count(), 0);
            QVERIFY(!AddTickedButton(picker)->isEnabled());
            QVERIFY2(OtherRaceMessage(picker)->text().startsWith(QStringLiteral("Ve složce")),
                     qPrintable(OtherRaceMessage(picker)->text()));
            picker->reject();
        });
        QTest::mouseClick(OtherRaceButton(screen.get()), Qt::LeftButton);
        QCOMPARE(ShownNames(screen.get()), QStringList());
        screen->reject();
        QVERIFY(ui::ShownBoxes().isEmpty());
    }

    // The season's other day spells these riders with accents. A typed name that matches one of
    // them raises a question with OK as its default answer; OK stores the season's spelling and
    // Storno stores the name as typed.
    void theSeasonsSpellingsAndDays()
    {
        const RaceFolder past;
        testsupport::WriteStartList(past, {QStringLiteral("Jan Novák"), QStringLiteral("Štěpán Žák")});
        const auto opened = openInSeason(past.configPath() + QStringLiteral(";Hořice"));
        EntriesScreen &screen = *opened;

        // Typed: offered in the season's spelling, which Enter takes.
        ui::QueueAnswer(true);
        TypeName(&screen, QStringLiteral("jan novak"));
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().first().defaultAnswer, ui::DefaultAnswer::Ok);
        QCOMPARE(ui::ShownBoxes().first().text,
                 QStringLiteral("Jezdec \u201Ejan novak\u201C je v sezóně zapsán jako \u201EJan Novák\u201C.\n\nOK: "
                                "zapsat ho jako \u201EJan Novák\u201C, aby měl v sezóně jeden řádek.\nStorno: zapsat "
                                "ho tak, jak je napsán."));
        // Declined: as typed.
        ui::QueueAnswer(false);
        TypeName(&screen, QStringLiteral("STEPAN ZAK"));
        QCOMPARE(ShownNames(&screen), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("STEPAN ZAK")}));
        // Spelled as the season spells it: nothing asked.
        ui::ClearBoxLog();
        // Undo removes "STEPAN ZAK", so the next typed name is added to the list that holds only
        // the first rider.
        emit UndoButton(&screen)->clicked();
        TypeName(&screen, QStringLiteral("Štěpán Žák"));
        QVERIFY(ui::ShownBoxes().isEmpty());

        // The season's other day offered among the races.
        ui::QueueModalHandler([&](ui::ModalScreen *picker) {
            // With a season the picker's day box is enabled; index 1 is the other day, and
            // choosing it loads that day's two riders.
            QComboBox *days = SeasonDayBox(picker);
            QVERIFY(days->isEnabled());
            QCOMPARE(days->count(), 2);
            QCOMPARE(days->itemText(1), QStringLiteral("Hořice"));
            days->setCurrentIndex(1);
            QCOMPARE(OtherRiderList(picker)->count(), 2);
            // Both riders are already in the list, so the add reports 0 names added.
            QTest::mouseClick(AddTickedButton(picker), Qt::LeftButton);
        });
        emit OtherRaceButton(&screen)->clicked();
        QCOMPARE(ShownNames(&screen), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Štěpán Žák")}));
        // Only the first line is compared, because any lines after it report the duplicates that
        // were skipped.
        QCOMPARE(MessageLabel(&screen)->text().section(u'\n', 0, 0),
                 QStringLiteral("Z jiného závodu: přidáno 0 jmen."));
        ui::QueueAnswer(false);
        screen.reject();
    }

    // In this season the other day's spelling comes from that folder's drivers.dat, since the
    // folder has no start list. A paste raises a single question listing every name that the
    // season spells differently.
    void pastedNamesInTheSeasonsSpelling()
    {
        const RaceFolder past;
        past.writeLines(kDrivers, {QStringLiteral("Jan Novák")});
        const auto opened = openInSeason(past.configPath());
        EntriesScreen &screen = *opened;
        QGuiApplication::clipboard()->setText(QStringLiteral("Eva\nJAN NOVAK\n"));
        ui::QueueAnswer(true);
        // With OK, "JAN NOVAK" is stored in the season's spelling, while "Eva", which the season
        // does not know, is stored as pasted.
        emit PasteButton(&screen)->clicked();
        QCOMPARE(ui::ShownBoxes().size(), 1);
        QCOMPARE(ui::ShownBoxes().first().text,
                 QStringLiteral("Sezóna tyto jezdce zapisuje jinak:\n\u201EJAN NOVAK\u201C jako \u201EJan Novák\u201C\n\n"
                                "OK: zapsat je tak, jak je vede sezóna.\nStorno: zapsat je tak, jak jsou napsáni."));
        QCOMPARE(ShownNames(&screen), (QStringList{QStringLiteral("Eva"), QStringLiteral("Jan Novák")}));
        ui::QueueAnswer(false);
        screen.reject();
    }

    // Once a start list exists the window is read-only. The names are shown in the start list's
    // order, not in drivers.dat's order. Every editing control is disabled and only Close stays
    // usable.
    void readOnlyAfterTheDraw()
    {
        m_folder->writeLines(kDrivers, {QStringLiteral("Eva Malá"), QStringLiteral("Jan Novák")});
        testsupport::WriteStartList(*m_folder, {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")});
        const QByteArray before = m_folder->readBytes(kDrivers);
        const auto screen = open();
        QVERIFY(!screen->editable());
        QCOMPARE(ShownNames(screen.get()), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
        QCOMPARE(MessageLabel(screen.get())->text(),
                 QStringLiteral("Startovní čísla jsou vylosovaná; přihlášky lze změnit jen po resetu."));
        // Each pointer is cast to QWidget* so that the initializer list has a single element type.
        for (QWidget *control : {static_cast<QWidget *>(NameEdit(screen.get())), static_cast<QWidget *>(AddButton(screen.get())),
                                 static_cast<QWidget *>(PasteButton(screen.get())),
                                 static_cast<QWidget *>(RemoveButton(screen.get())),
                                 static_cast<QWidget *>(UndoButton(screen.get())),
                                 static_cast<QWidget *>(OtherRaceButton(screen.get())),
                                 static_cast<QWidget *>(SaveButton(screen.get()))})
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        QListWidget *list = RiderList(screen.get());
        list->setFocus();
        list->setCurrentRow(0);
        // Delete and F2 change nothing: no row is removed and no editor opens.
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_F2);
        QVERIFY(!list->viewport()->findChild<QLineEdit *>());
        QCOMPARE(ShownNames(screen.get()).size(), 2);
        QVERIFY(CloseButton(screen.get())->isEnabled());
        QTest::mouseClick(CloseButton(screen.get()), Qt::LeftButton);
        QVERIFY(!screen->isVisible());
        QVERIFY(ui::ShownBoxes().isEmpty());
        // Closing asks nothing, and drivers.dat keeps exactly the bytes it had before the window
        // opened.
        QCOMPARE(m_folder->readBytes(kDrivers), before);
    }
};

// QTEST_MAIN creates the application object that widget tests need and runs every private slot as
// a test. The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEntriesScreen)
#include "tst_entriesscreen.moc"
