// The entries' rules as tables: what a name must be to be entered (limits,
// Windows-1250, the same rider twice by race::SameRider, trimming), pasted text, the season's
// spellings, the count, and the list's changes with their undo.

#include "race/entries/EntryList.h"
#include "race/entries/EntryRules.h"

#include <QTest>

using race::entries::CheckName;
using race::entries::EntryList;
using race::entries::NameCheck;
using race::entries::Problem;

// Problem has to be registered as a metatype so QTest::addColumn<Problem> and QFETCH can carry it
// through the data tables.
Q_DECLARE_METATYPE(race::entries::Problem)

namespace {

// Twenty riders, none alike.
QStringList TwentyRiders()
{
    // Builds "Jezdec A" through "Jezdec T": for i = 1 the letter is 'A' and for i = 20 it is 'T'.
    // The names differ by a whole letter, so none clash under race::SameRider. Twenty names fill
    // the list to its limit, which the Full rows rely on.
    QStringList names;
    for (int i = 1; i <= 20; ++i)
        names << QStringLiteral("Jezdec %1").arg(QChar(u'A' + i - 1));
    return names;
}

} // namespace

class TestEntryRules : public QObject
{
    Q_OBJECT

private slots:
    // replacing is the index of the entry being edited, or -1 for a new entry. name is the trimmed
    // result CheckName should return, which it returns even when the name is refused.
    void checkName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<int>("replacing");
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("detail");   // the character refused, or the clashing name

        const QStringList two = {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        // Exactly 40 characters, the limit. fortyOne adds one letter to cross it.
        const QString forty = QStringLiteral("Zdeněk Šťastný-Vodička z Kolína nad Labe");   // 40
        const QString fortyOne = forty + QStringLiteral("e");
        QTest::newRow("plain") << QStringLiteral("Petr Svoboda") << two << -1 << Problem::None
                               << QStringLiteral("Petr Svoboda") << QString();
        QTest::newRow("trimmed") << QStringLiteral("  Petr Svoboda \t") << two << -1 << Problem::None
                                 << QStringLiteral("Petr Svoboda") << QString();
        QTest::newRow("inner blanks kept") << QStringLiteral("Petr  Svoboda") << two << -1 << Problem::None
                                           << QStringLiteral("Petr  Svoboda") << QString();
        // The typed text uses combining marks after plain letters. The expected name is the
        // precomposed "Kříž", so CheckName composes characters before it returns the name.
        QTest::newRow("composed") << QStringLiteral("Pavel Kr\u030Ci\u0301z\u030C") << two << -1 << Problem::None
                                  << QStringLiteral("Pavel Kříž") << QString();
        QTest::newRow("Czech letters") << QStringLiteral("Řehoř Ťuťka-Ďáblová") << two << -1 << Problem::None
                                       << QStringLiteral("Řehoř Ťuťka-Ďáblová") << QString();
        QTest::newRow("Polish and Hungarian letters") << QStringLiteral("Łukasz Őry") << two << -1 << Problem::None
                                                      << QStringLiteral("Łukasz Őry") << QString();
        // For an empty or blank-only entry the trimmed name is empty, and neither the character
        // nor the clash is checked.
        QTest::newRow("empty") << QString() << two << -1 << Problem::Empty << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << two << -1 << Problem::Empty << QString()
                                     << QString();
        QTest::newRow("40 characters") << forty << two << -1 << Problem::None << forty << QString();
        // A refused name is still returned trimmed, so the message can quote it.
        QTest::newRow("41 characters") << fortyOne << two << -1 << Problem::TooLong << fortyOne << QString();
        // Length is counted after trimming: 42 typed characters minus the two outer blanks leave
        // 40, which passes.
        QTest::newRow("41 with blanks trimmed to 40") << QStringLiteral(" ") + forty + QStringLiteral(" ") << two
                                                      << -1 << Problem::None << forty << QString();
        // The typed é passes while ñ is refused, so the refusal points at the character
        // Windows-1250 cannot store, not at every accented letter.
        QTest::newRow("n with tilde") << QStringLiteral("José Nuñez") << two << -1 << Problem::Unsavable
                                      << QStringLiteral("José Nuñez") << QStringLiteral("ñ");
        QTest::newRow("o with stroke") << QStringLiteral("Søren Berg") << two << -1 << Problem::Unsavable
                                       << QStringLiteral("Søren Berg") << QStringLiteral("ø");
        QTest::newRow("Cyrillic") << QStringLiteral("Иван") << two << -1 << Problem::Unsavable
                                  << QStringLiteral("Иван") << QStringLiteral("И");
        // A character outside the BMP is two UTF-16 units, so detail holds the whole surrogate
        // pair. That is why check.character is compared as a string.
        QTest::newRow("outside the BMP") << QStringLiteral("Jan \U0001F3C1") << two << -1 << Problem::Unsavable
                                         << QStringLiteral("Jan \U0001F3C1") << QStringLiteral("\U0001F3C1");
        // Trimming removes only outer blanks (the "trimmed" row loses a trailing tab). A tab
        // inside the name stays and is refused.
        QTest::newRow("tab inside") << QStringLiteral("Jan\tNovotný") << two << -1 << Problem::Unsavable
                                    << QStringLiteral("Jan\tNovotný") << QStringLiteral("\t");
        // For Twice, detail is the spelling already in the list, not the typed one.
        QTest::newRow("the same name") << QStringLiteral("Jan Novák") << two << -1 << Problem::Twice
                                       << QStringLiteral("Jan Novák") << QStringLiteral("Jan Novák");
        // These rows show SameRider ignoring case, diacritics and the width of blank runs.
        QTest::newRow("same but case") << QStringLiteral("eva malá") << two << -1 << Problem::Twice
                                       << QStringLiteral("eva malá") << QStringLiteral("Eva Malá");
        QTest::newRow("same but diacritics") << QStringLiteral("Jan Novak") << two << -1 << Problem::Twice
                                             << QStringLiteral("Jan Novak") << QStringLiteral("Jan Novák");
        QTest::newRow("same but spacing") << QStringLiteral("Eva  Malá") << two << -1 << Problem::Twice
                                          << QStringLiteral("Eva  Malá") << QStringLiteral("Eva Malá");
        // An extra letter makes a different rider, so the name passes.
        QTest::newRow("a namesake is another rider") << QStringLiteral("Jana Nováková") << two << -1
                                                     << Problem::None << QStringLiteral("Jana Nováková")
                                                     << QString();
        // With replacing at -1 and twenty names already entered, there is no room for another
        // rider.
        QTest::newRow("twenty-first") << QStringLiteral("Petr Svoboda") << TwentyRiders() << -1 << Problem::Full
                                      << QStringLiteral("Petr Svoboda") << QString();
        // A name that is both a duplicate and one too many is reported as Twice, so the duplicate
        // check comes before the count.
        QTest::newRow("twice before full") << QStringLiteral("jezdec a") << TwentyRiders() << -1 << Problem::Twice
                                           << QStringLiteral("jezdec a") << QStringLiteral("Jezdec A");
        // With replacing at 0 the edited entry is not compared with itself, so re-spelling one's
        // own name passes.
        QTest::newRow("edited, own spelling changed") << QStringLiteral("Jan NOVÁK") << two << 0 << Problem::None
                                                      << QStringLiteral("Jan NOVÁK") << QString();
        // An edit is still compared with the other entries; entry 1 clashes here.
        QTest::newRow("edited into another rider") << QStringLiteral("Eva Mala") << two << 0 << Problem::Twice
                                                   << QStringLiteral("Eva Mala") << QStringLiteral("Eva Malá");
        // Editing replaces an entry rather than adding one, so a full list does not refuse it.
        QTest::newRow("edited in a full list") << QStringLiteral("Petr Svoboda") << TwentyRiders() << 19
                                               << Problem::None << QStringLiteral("Petr Svoboda") << QString();
    }
    // ok() is checked against the expected problem in every row. character is compared only for
    // Unsavable and clash only for Twice, so other rows leave those fields unconstrained.
    void checkName()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, list);
        QFETCH(int, replacing);
        QFETCH(Problem, problem);
        QFETCH(QString, name);
        QFETCH(QString, detail);
        const NameCheck check = CheckName(typed, list, replacing);
        // check.typed must keep the raw input, blanks and all, alongside the normalised name.
        QCOMPARE(check.problem, problem);
        QCOMPARE(check.ok(), problem == Problem::None);
        QCOMPARE(check.name, name);
        QCOMPARE(check.typed, typed);
        if (problem == Problem::Unsavable)
            QCOMPARE(check.character, detail);
        if (problem == Problem::Twice)
            QCOMPARE(check.clash, detail);
    }

    // CheckName is called here without a replacing index; the "full" row shows that this call
    // behaves as adding a new entry.
    void problemText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("text");
        const QStringList two = {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        // A name that passes yields an empty message.
        QTest::newRow("passes") << QStringLiteral("Petr") << two << QString();
        QTest::newRow("empty") << QStringLiteral(" ") << two << QStringLiteral("Jméno jezdce nesmí být prázdné.");
        // The message quotes the name, gives its length (46 here) and the limit of 40.
        QTest::newRow("too long") << QStringLiteral("Bohumil Hrabal z Nymburka a Kersku u Hradistka") << two
                                  << QStringLiteral("Jméno \u201EBohumil Hrabal z Nymburka a Kersku u Hradistka\u201C má "
                                                    "46 znaků, nejvýše jich může mít 40.");
        // A printable character is quoted together with its code point, here U+00F1.
        QTest::newRow("letter named") << QStringLiteral("José Nuñez") << two
                                      << QStringLiteral("Znak \u201Eñ\u201C (U+00F1) ve jménu \u201EJosé Nuñez\u201C "
                                                        "soubory závodu (Windows-1250) neumějí uložit; napište "
                                                        "jméno bez něj.");
        // A control character is given only by its code point, U+0009, with no quoted character.
        QTest::newRow("control named by number") << QStringLiteral("Jan\tNovotný") << two
                                                 << QStringLiteral("Znak U+0009 ve jménu \u201EJan\tNovotný\u201C "
                                                                   "soubory závodu (Windows-1250) neumějí uložit; "
                                                                   "napište jméno bez něj.");
        // When the typed text equals the listed name, the message names it once.
        QTest::newRow("twice, same spelling") << QStringLiteral("Jan Novák") << two
                                              << QStringLiteral("Jezdec \u201EJan Novák\u201C už v seznamu je.");
        // When the spelling differs, the message quotes both the typed text and the listed
        // spelling.
        QTest::newRow("twice, other spelling") << QStringLiteral("jan novak") << two
                                               << QStringLiteral("\u201Ejan novak\u201C je týž jezdec jako "
                                                                 "\u201EJan Novák\u201C, který už v seznamu je.");
        // The full-list message states the limit of 20 and quotes the name that did not fit.
        QTest::newRow("full") << QStringLiteral("Petr") << TwentyRiders()
                              << QStringLiteral("Seznam je plný: losovat lze nejvýše 20 jezdců, \u201EPetr\u201C "
                                                "se už nevejde.");
    }
    void problemText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, list);
        QFETCH(QString, text);
        QCOMPARE(race::entries::EntryProblemText(CheckName(typed, list)), text);
    }

    // Each row gives a pasted text and the names expected from it: one per line, split on CR LF or
    // LF, taking only the first tab-separated cell.
    void pastedNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << QStringLiteral("Jan Novák") << QStringList{QStringLiteral("Jan Novák")};
        QTest::newRow("lines CR LF") << QStringLiteral("Jan Novák\r\nEva Malá\r\n")
                                     << QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        QTest::newRow("lines LF") << QStringLiteral("Jan Novák\nEva Malá")
                                  << QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        // Lines that are empty or hold only blanks are dropped.
        QTest::newRow("blank lines left out") << QStringLiteral("\nJan Novák\n  \n\nEva Malá\n\n")
                                              << QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        QTest::newRow("spreadsheet rows") << QStringLiteral("Jan Novák\tPraha\t12\r\nEva Malá\tBrno\t7\r\n")
                                          << QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")};
        // A row whose first cell is empty is dropped whole, even though later cells hold text.
        QTest::newRow("empty first cell left out") << QStringLiteral("\tPraha\nEva Malá\tBrno")
                                                   << QStringList{QStringLiteral("Eva Malá")};
        // Non-blank names are not trimmed here; trimming is left to CheckName.
        QTest::newRow("blanks kept for the check") << QStringLiteral(" Jan Novák \n")
                                                   << QStringList{QStringLiteral(" Jan Novák ")};
        // Text with only line breaks gives an empty list.
        QTest::newRow("nothing") << QStringLiteral("\r\n\r\n") << QStringList();
    }
    void pastedNames()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QCOMPARE(race::entries::PastedNames(text), names);
    }

    // SeasonSpelling returns the season's spelling when the name is the same rider spelled
    // differently. It returns an empty string when the spelling already matches or no season name
    // is the same rider.
    void seasonSpelling_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spelling");
        const QString none;
        QTest::newRow("spelled as the season") << QStringLiteral("Jan Novák") << none;
        QTest::newRow("without diacritics") << QStringLiteral("Jan Novak") << QStringLiteral("Jan Novák");
        QTest::newRow("case") << QStringLiteral("JAN NOVÁK") << QStringLiteral("Jan Novák");
        QTest::newRow("spacing") << QStringLiteral("Eva  Malá-Nová") << QStringLiteral("Eva Malá-Nová");
        // Missing diacritics, wrong case and a doubled blank all at once still match "Štěpán Žák".
        QTest::newRow("all three") << QStringLiteral("stepan  zak") << QStringLiteral("Štěpán Žák");
        QTest::newRow("not in the season") << QStringLiteral("Petr Svoboda") << none;
        // A name with extra letters is another rider, so no spelling is offered.
        QTest::newRow("a namesake") << QStringLiteral("Jana Nováková") << none;
    }
    void seasonSpelling()
    {
        QFETCH(QString, name);
        QFETCH(QString, spelling);
        const QStringList season = {QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá-Nová"),
                                    QStringLiteral("Štěpán Žák")};
        QCOMPARE(race::entries::SeasonSpelling(name, season), spelling);
    }

    // The limit in the text is always 20, whatever the count.
    void countText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << QStringLiteral("0 z 20");
        QTest::newRow("twelve") << 12 << QStringLiteral("12 z 20");
        QTest::newRow("full") << 20 << QStringLiteral("20 z 20");
    }
    void countText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(race::entries::CountText(count), text);
    }

    // Refused add and replace calls leave no undo step: three undos cover exactly the three
    // accepted changes, and a fourth fails.
    void listChangesAndUndo()
    {
        EntryList list({QStringLiteral("Jan Novák")});
        QVERIFY(!list.isChanged());
        QVERIFY(!list.canUndo());
        // add trims the name, so the list stores "Eva Malá" without blanks, which the later
        // comparisons expect.
        QVERIFY(list.add(QStringLiteral(" Eva Malá ")).ok());
        QVERIFY(!list.add(QStringLiteral("eva mala")).ok());
        QVERIFY(list.replace(0, QStringLiteral("Jan Novák st.")).ok());
        // Renaming entry 0 to a spelling of entry 1 is refused as the same rider.
        QVERIFY(!list.replace(0, QStringLiteral("Eva Mala")).ok());
        QVERIFY(list.remove(1));
        // After the first removal only index 0 is left, so removing index 1 fails and changes
        // nothing.
        QVERIFY(!list.remove(1));
        QCOMPARE(list.names(), QStringList{QStringLiteral("Jan Novák st.")});
        QVERIFY(list.isChanged());

        QVERIFY(list.undo());   // the removal
        QCOMPARE(list.names(), (QStringList{QStringLiteral("Jan Novák st."), QStringLiteral("Eva Malá")}));
        QVERIFY(list.undo());   // the edit
        QCOMPARE(list.names(), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá")}));
        QVERIFY(list.undo());   // the addition
        QCOMPARE(list.names(), QStringList{QStringLiteral("Jan Novák")});
        // Undoing back to the loaded names clears isChanged, so changed means differing from the
        // saved names, not having a history.
        QVERIFY(!list.isChanged());
        QVERIFY(!list.undo());
    }

    // addAll checks each name against the list as it grows within the call. The fifth name clashes
    // with "Eva Malá", which was added by the same call.
    void severalNamesAreOneChange()
    {
        EntryList list({QStringLiteral("Jan Novák")});
        const race::entries::AddedNames result =
            list.addAll({QStringLiteral("Eva Malá"), QStringLiteral("JAN NOVAK"), QStringLiteral(" "),
                         QStringLiteral("José Nuñez"), QStringLiteral("eva mala"), QStringLiteral("Petr")});
        QCOMPARE(result.added, (QStringList{QStringLiteral("Eva Malá"), QStringLiteral("Petr")}));
        // Refusals come back in input order, one for each refused name.
        QCOMPARE(result.refused.size(), 4);
        QCOMPARE(result.refused.at(0).problem, Problem::Twice);
        QCOMPARE(result.refused.at(1).problem, Problem::Empty);
        QCOMPARE(result.refused.at(2).problem, Problem::Unsavable);
        QCOMPARE(result.refused.at(3).clash, QStringLiteral("Eva Malá"));
        QCOMPARE(list.names(), (QStringList{QStringLiteral("Jan Novák"), QStringLiteral("Eva Malá"),
                                            QStringLiteral("Petr")}));
        // One undo removes every name the call added.
        QVERIFY(list.undo());
        QCOMPARE(list.names(), QStringList{QStringLiteral("Jan Novák")});
    }

    void pasteStopsAtTwenty()
    {
        // Eighteen names leave room for two more.
        EntryList list(TwentyRiders().mid(0, 18));
        const race::entries::AddedNames result =
            list.addAll({QStringLiteral("Petr"), QStringLiteral("Pavel"), QStringLiteral("Karel")});
        QCOMPARE(result.added, (QStringList{QStringLiteral("Petr"), QStringLiteral("Pavel")}));
        QCOMPARE(result.refused.size(), 1);
        // The names are checked one at a time, so the first two fit and only the third meets a
        // full list.
        QCOMPARE(result.refused.at(0).problem, Problem::Full);
        QCOMPARE(list.size(), 20);
    }

    void linesLeftOutOfTheFileAreUnsaved()
    {
        // The second argument holds the lines as read from the file. Because the file held lines
        // the list left out (an empty one and a duplicate "jan"), the list starts out changed,
        // with nothing to undo.
        EntryList list({QStringLiteral("Jan")}, {QStringLiteral("Jan"), QString(), QStringLiteral("jan")});
        QVERIFY(list.isChanged());
        QVERIFY(!list.canUndo());
        // markSaved makes the current names the saved state.
        list.markSaved();
        QVERIFY(!list.isChanged());
    }

    void savedIsNotChanged()
    {
        EntryList list;
        QVERIFY(list.add(QStringLiteral("Petr")).ok());
        QVERIFY(list.isChanged());
        list.markSaved();
        QVERIFY(!list.isChanged());
        // Undo goes back past the saved state, to names that differ from what the file holds, so
        // the list is changed again.
        QVERIFY(list.undo());
        QVERIFY(list.isChanged());   // the file still holds Petr
    }
};

// The tests need no GUI. The .moc include is required because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_GUILESS_MAIN(TestEntryRules)
#include "tst_entryrules.moc"
