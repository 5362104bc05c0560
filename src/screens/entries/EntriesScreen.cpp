/*
 * Builds and runs the riders' entries window over one race day. With no start list yet, the
 * constructor reads the entries file and the season's other days; after the draw it only shows the
 * day's riders. Every change goes through m_list. showEntries then rebuilds the list widget from
 * it, and showMessage reports the outcome in the side paragraph. Names bound for the list pass
 * through seasonSpellingOf or seasonSpellingsOf first, so the season's spelling can be offered.
 * Every way of closing goes through reject and mayClose, which may call save.
 */
#include "screens/entries/EntriesScreen.h"

#include "race/CzechCount.h"
#include "race/RaceDay.h"
#include "race/entries/DriversFile.h"
#include "race/entries/OtherRaces.h"
#include "screens/entries/EntriesLook.h"
#include "screens/entries/OtherRaceScreen.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

using race::entries::AddedNames;
using race::entries::EntryProblemText;
using race::entries::NameCheck;

namespace {

// Title of the window and of every question and message box it raises.
const QString kTitle = QStringLiteral("Přihlášky jezdců");

QString Quoted(const QString &name)
{
    // Wraps the name in Czech low and high quotation marks.
    return QStringLiteral("\u201E%1\u201C").arg(name);
}

// What came of adding several names, in a few lines: how many were added and
// why the others were not, the first few of them.
QString AddedText(const AddedNames &result, const QString &from)
{
    // At most three refused names get a line of their own; the rest are only counted. With five
    // refused, lines for the first three follow the summary, then one line saying two more were
    // not added.
    constexpr qsizetype kShownRefusals = 3;
    // The summary gives the source and the count added, in the noun form race::CzechCount picks
    // from the three given.
    QString text = QStringLiteral("%1: přidáno %2.")
                       .arg(from, race::CzechCount(result.added.size(),
                                                   {QStringLiteral("jméno"), QStringLiteral("jména"),
                                                    QStringLiteral("jmen")}));
    for (qsizetype i = 0; i < result.refused.size() && i < kShownRefusals; ++i)
        text += QStringLiteral("\n") + EntryProblemText(result.refused.at(i));
    if (result.refused.size() > kShownRefusals)
        text += QStringLiteral("\nA dalších nepřidaných: %1.").arg(result.refused.size() - kShownRefusals);
    return text;
}

} // namespace

EntriesScreen::EntriesScreen(QWidget *owner, race::RaceDay &day)
    : ui::ModalScreen(owner)
    , m_day(day)
    , m_editable(!day.hasStartList())
{
    setObjectName(QStringLiteral("Prihlasky"));
    setWindowTitle(kTitle);
    ui::SetClientSizeTw(this, entrieslook::kClientWidth, entrieslook::kClientHeight);
    buildControls();

    QStringList notes;
    if (m_editable) {
        // Problems met while reading the entries file are gathered in notes and shown together
        // once the list is drawn.
        const race::entries::EntriesRead read = race::entries::ReadEntries(day.folder());
        // What the rules left out of the file makes the list unsaved.
        m_list = race::entries::EntryList(read.names, read.lines);
        notes = read.problems;
        // The season's other days feed both the other-race screen and the spelling lookups;
        // failing to list them is one more note.
        const race::entries::OtherSeasonDays season =
            race::entries::SeasonDaysBesides(day.configPath(), day.seasonFile());
        m_seasonDays = season.days;
        if (!season.error.isEmpty())
            notes << season.error;
        // The season's spellings are offered as names are typed; a day that
        // cannot be read is said once and left out.
        m_seasonRiders = race::entries::SeasonRiders(season.days, &notes);
    } else {
        // After the draw the list comes from the day's riders, not from the entries file.
        m_list = race::entries::EntryList(day.riderNames());
        notes << QStringLiteral("Startovní čísla jsou vylosovaná; přihlášky lze změnit jen po resetu.");
        // No in-place editing, the key help hidden and every changing control disabled; only Close
        // stays usable.
        m_riderList->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_keysLabel->hide();
        for (QWidget *control : std::initializer_list<QWidget *>{m_nameEdit, m_addButton, m_pasteButton,
                                                                 m_removeButton, m_undoButton,
                                                                 m_otherRaceButton, m_saveButton})
            control->setEnabled(false);
    }
    showEntries();
    // Notes are shown one to a line; with none, the message paragraph starts empty.
    showMessage(notes.join(u'\n'));
    (m_editable ? static_cast<QWidget *>(m_nameEdit) : m_closeButton)->setFocus();
}

void EntriesScreen::buildControls()
{
    using namespace entrieslook;
    ui::AddBackground(this, QStringLiteral("entries_background"));
    ui::Label::Make(this, QStringLiteral("Label4"), kTitle, ui::TwRect(360, 120, 8280, 600), ui::Arial(18, true),
                    kTitleColour, Qt::AlignCenter);

    m_riderList = MakeRiderList(this, QStringLiteral("List1"), ui::TwRect(360, 840, 4800, 5640));
    // Keys on the list and on the name field pass through eventFilter for Delete, Ctrl+Z and
    // Ctrl+V.
    m_riderList->installEventFilter(this);
    // itemChanged fires when an F2 edit is committed; showEntries blocks it while rebuilding, so
    // only the operator's edits reach nameEdited.
    connect(m_riderList, &QListWidget::itemChanged, this, &EntriesScreen::nameEdited);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("Text1"));
    m_nameEdit->setGeometry(ui::TwRect(360, 6600, 3600, 390));
    m_nameEdit->setFont(ui::Arial(10, true));
    m_nameEdit->setPlaceholderText(QStringLiteral("Jméno jezdce"));
    m_nameEdit->installEventFilter(this);
    connect(m_nameEdit, &QLineEdit::returnPressed, this, &EntriesScreen::addTypedName);
    // textEdited fires only for the operator's typing, not for the setText that clears the field
    // after an add.
    connect(m_nameEdit, &QLineEdit::textEdited, this, &EntriesScreen::nameTyped);

    m_addButton = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("&Přidat"),
                             ui::TwRect(4080, 6600, 1080, 390));
    connect(m_addButton, &QPushButton::clicked, this, &EntriesScreen::addTypedName);

    m_countLabel = ui::Label::Make(this, QStringLiteral("Label1"), QString(), ui::TwRect(5520, 840, 3120, 480),
                                   ui::Arial(16, true), kTitleColour, Qt::AlignLeft | Qt::AlignVCenter);
    m_messageLabel = MakeParagraph(this, QStringLiteral("Label2"), QString(), ui::TwRect(5520, 1380, 3120, 2100),
                                   ui::Arial(9, true), kMessageColour);

    m_pasteButton = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("&Vložit ze schránky"),
                               ui::TwRect(5520, 3600, 3120, 360));
    m_removeButton = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("&Odebrat"),
                                ui::TwRect(5520, 4020, 3120, 360));
    m_undoButton = MakeButton(this, QStringLiteral("Command4"), QStringLiteral("Vrátit &změnu"),
                              ui::TwRect(5520, 4440, 3120, 360));
    m_otherRaceButton = MakeButton(this, QStringLiteral("Command5"), QStringLiteral("&Jezdci z jiného závodu…"),
                                   ui::TwRect(5520, 4860, 3120, 360));
    connect(m_pasteButton, &QPushButton::clicked, this, &EntriesScreen::pasteFromClipboard);
    connect(m_removeButton, &QPushButton::clicked, this, &EntriesScreen::removeSelected);
    connect(m_undoButton, &QPushButton::clicked, this, &EntriesScreen::undoLastChange);
    connect(m_otherRaceButton, &QPushButton::clicked, this, &EntriesScreen::addFromOtherRace);

    m_keysLabel = MakeParagraph(this, QStringLiteral("Label3"),
                                QStringLiteral("Enter přidá napsané jméno, F2 opraví vybrané, Delete ho odebere, "
                                               "Ctrl+Z vrátí poslední změnu, Ctrl+V vloží jména ze schránky, "
                                               "Ctrl+S uloží."),
                                ui::TwRect(5520, 5340, 3120, 1080), ui::Arial(7.5, false), kTextColour);

    m_saveButton = MakeButton(this, QStringLiteral("Command6"), QStringLiteral("&Uložit"),
                              ui::TwRect(5520, 6600, 1500, 390));
    m_closeButton = MakeButton(this, QStringLiteral("Command7"), QStringLiteral("Zavří&t"),
                               ui::TwRect(7140, 6600, 1500, 390));
    connect(m_saveButton, &QPushButton::clicked, this, &EntriesScreen::save);
    connect(m_closeButton, &QPushButton::clicked, this, &EntriesScreen::reject);
    // The shortcut works whatever the buttons' state, hence its own check; save in a read-only
    // window would report a failure.
    auto *saveKey = new QShortcut(QKeySequence::Save, this);
    connect(saveKey, &QShortcut::activated, this, [this] {
        if (m_editable)
            save();
    });

    ChainTabOrder({m_nameEdit, m_addButton, m_riderList, m_pasteButton, m_removeButton, m_undoButton,
                   m_otherRaceButton, m_saveButton, m_closeButton});
}

// The list as it now stands, the entry at current selected.
void EntriesScreen::showEntries(qsizetype current)
{
    // Adding items and setting their flags emits itemChanged; with signals blocked, the rebuild
    // never calls nameEdited.
    const QSignalBlocker quiet(m_riderList);
    m_riderList->clear();
    for (const QString &name : m_list.names()) {
        auto *item = new QListWidgetItem(name, m_riderList);
        if (m_editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // An out-of-range current, such as the default -1 or the -1 passed once the list is empty,
    // leaves nothing selected.
    if (current >= 0 && current < m_list.size()) {
        m_riderList->setCurrentRow(int(current));
        m_riderList->scrollToItem(m_riderList->item(int(current)));
    }
    m_countLabel->setText(race::entries::CountText(m_list.size()));
}

void EntriesScreen::showMessage(const QString &text)
{
    m_messageLabel->setText(text);
}

// As a name is typed: what would keep it off the list is said at once.
void EntriesScreen::nameTyped()
{
    const NameCheck check = race::entries::CheckName(m_nameEdit->text(), m_list.names());
    // Checked on every keystroke without adding; an empty field clears the message rather than
    // report itself as a problem.
    showMessage(check.problem == race::entries::Problem::Empty ? QString() : EntryProblemText(check));
}

void EntriesScreen::addTypedName()
{
    if (!m_editable)
        return;
    const NameCheck check = race::entries::CheckName(m_nameEdit->text(), m_list.names());
    // A refused name stays in the field with its reason shown, to be corrected.
    if (!check.ok()) {
        showMessage(EntryProblemText(check));
        return;
    }
    // The stored name may be the season's spelling, which the first check never saw, so add's own
    // verdict is checked too.
    const NameCheck added = m_list.add(seasonSpellingOf(check.name));
    if (!added.ok()) {
        showMessage(EntryProblemText(added));
        return;
    }
    m_nameEdit->setText(QString());
    showEntries(m_list.size() - 1);
    showMessage(QString());
}

void EntriesScreen::nameEdited(QListWidgetItem *item)
{
    // Row and list index agree, since showEntries makes one item per name, in order.
    const int row = m_riderList->row(item);
    const NameCheck check = race::entries::CheckName(item->text(), m_list.names(), row);
    // Replaced only when the check passes; either verdict is what the message then reports.
    const NameCheck replaced = check.ok() ? m_list.replace(row, seasonSpellingOf(check.name)) : check;
    // Refused, the entry shows its name as before.
    showEntries(row);
    showMessage(EntryProblemText(replaced));
}

void EntriesScreen::removeSelected()
{
    const int row = m_riderList->currentRow();
    // When remove refuses the row, nothing is redrawn or reported.
    if (!m_editable || !m_list.remove(row))
        return;
    // The selection stays at the same row, or moves to the new last row: removing row 4 of 5
    // leaves 4 entries and selects row 3.
    showEntries(qMin<qsizetype>(row, m_list.size() - 1));
    showMessage(QString());
}

void EntriesScreen::undoLastChange()
{
    if (!m_editable)
        return;
    if (!m_list.undo()) {
        showMessage(QStringLiteral("Není co vrátit."));
        return;
    }
    // The selected row is kept when it is still in range after the undo.
    showEntries(m_riderList->currentRow());
    showMessage(QStringLiteral("Poslední změna vrácena."));
}

void EntriesScreen::pasteFromClipboard()
{
    const QStringList names = race::entries::PastedNames(QGuiApplication::clipboard()->text());
    if (names.isEmpty()) {
        showMessage(QStringLiteral("Ve schránce nejsou žádná jména."));
        return;
    }
    addNames(names, QStringLiteral("Ze schránky"));
}

void EntriesScreen::addFromOtherRace()
{
    QStringList picked;
    // The other-race screen fills picked only through its add button; going back leaves it empty
    // and adds nothing.
    ui::ShowCentredModal<OtherRaceScreen>(this, m_seasonDays, &picked);
    if (!picked.isEmpty())
        addNames(picked, QStringLiteral("Z jiného závodu"));
}

void EntriesScreen::addNames(const QStringList &names, const QString &from)
{
    if (!m_editable)
        return;
    const qsizetype before = m_list.size();
    const AddedNames result = m_list.addAll(seasonSpellingsOf(names));
    // Refusals leave the size unchanged: if the list grew, the last row is selected; otherwise the
    // selection stays.
    showEntries(m_list.size() > before ? m_list.size() - 1 : m_riderList->currentRow());
    showMessage(AddedText(result, from));
}

// The name as the season spells it, when the operator takes that spelling
// (Enter does); the name as typed otherwise.
QString EntriesScreen::seasonSpellingOf(const QString &name)
{
    const QString spelling = race::entries::SeasonSpelling(name, m_seasonRiders);
    if (spelling.isEmpty())
        return name;
    const bool take = ui::AskOkCancel(
        this, kTitle,
        QStringLiteral("Jezdec %1 je v sezóně zapsán jako %2.\n\nOK: zapsat ho jako %2, aby měl v "
                       "sezóně jeden řádek.\nStorno: zapsat ho tak, jak je napsán.")
            .arg(Quoted(name), Quoted(spelling)),
        ui::BoxIcon::Information, ui::DefaultAnswer::Ok);
    return take ? spelling : name;
}

// Several names at once: one question for all of them that the season
// spells otherwise.
QStringList EntriesScreen::seasonSpellingsOf(const QStringList &names)
{
    // A copy, so names without a season spelling keep their text; only the differing ones are
    // replaced.
    QStringList spelled = names;
    QStringList differing;
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Trimmed for the lookup and the question only; names passed on unchanged keep their
        // spaces.
        const QString name = names.at(i).trimmed();
        const QString spelling = race::entries::SeasonSpelling(name, m_seasonRiders);
        if (spelling.isEmpty())
            continue;
        spelled[i] = spelling;
        differing << QStringLiteral("%1 jako %2").arg(Quoted(name), Quoted(spelling));
    }
    if (differing.isEmpty())
        return names;
    const bool take = ui::AskOkCancel(
        this, kTitle,
        QStringLiteral("Sezóna tyto jezdce zapisuje jinak:\n%1\n\nOK: zapsat je tak, jak je vede "
                       "sezóna.\nStorno: zapsat je tak, jak jsou napsáni.")
            .arg(differing.join(u'\n')),
        ui::BoxIcon::Information, ui::DefaultAnswer::Ok);
    return take ? spelled : names;
}

bool EntriesScreen::save()
{
    QString error;
    // A read-only window and a failed store both end here; the box adds whatever storeEntries left
    // in error.
    if (!m_editable || !m_day.storeEntries(m_list.names(), &error)) {
        ui::ShowMessage(this, kTitle,
                        QStringLiteral("Přihlášky nebyly uloženy, soubor se nezměnil.\n\n%1").arg(error),
                        ui::BoxIcon::Stop);
        return false;
    }
    // Marked saved only after a successful store; a failure leaves the list's changed state as it
    // was.
    m_list.markSaved();
    QString saved = QStringLiteral("Přihlášky uloženy (%1).").arg(race::entries::CountText(m_list.size()));
    // A name typed but not added is not among them; say so rather than lose it unseen.
    if (const NameCheck typed = race::entries::CheckName(m_nameEdit->text(), m_list.names()); typed.ok())
        saved += QStringLiteral("\nNapsané jméno %1 v seznamu není; přidá ho Enter.").arg(Quoted(typed.name));
    showMessage(saved);
    return true;
}

bool EntriesScreen::mayClose()
{
    // Read-only or unchanged: closes without a question.
    if (!m_editable || !m_list.isChanged())
        return true;
    // Enter answers Ok, which saves and then closes; Cancel closes and drops the changes.
    const bool keep = ui::AskOkCancel(this, kTitle,
                                      QStringLiteral("Přihlášky se změnily a nejsou uložené.\n\nOK: uložit "
                                                     "je a zavřít.\nStorno: zavřít bez uložení."),
                                      ui::BoxIcon::Warning, ui::DefaultAnswer::Ok);
    // A save that fails keeps the window open, the list as it was.
    return !keep || save();
}

void EntriesScreen::reject()
{
    if (mayClose())
        ui::ModalScreen::reject();
}

bool EntriesScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in an editable window are handled here; everything else goes to the base
    // filter.
    if (event->type() != QEvent::KeyPress || !m_editable)
        return ui::ModalScreen::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool inNameEdit = watched == m_nameEdit;
    if (key->matches(QKeySequence::Undo)) {
        // The typing is undone first, then the list's changes.
        if (inNameEdit && m_nameEdit->isUndoAvailable())
            return false;
        // Otherwise Ctrl+Z, in the field or in the list, takes back the last list change and is
        // consumed.
        undoLastChange();
        return true;
    }
    if (key->matches(QKeySequence::Paste)) {
        // One name goes into the field like any text; several are entered.
        const QString text = QGuiApplication::clipboard()->text();
        // Returning false lets the field paste the text itself; a tab or several names send it all
        // to pasteFromClipboard instead.
        if (inNameEdit && race::entries::PastedNames(text).size() <= 1 && !text.contains(u'\t'))
            return false;
        pasteFromClipboard();
        return true;
    }
    // A name being edited has its own editor, which takes its Delete.
    if (watched == m_riderList && key->key() == Qt::Key_Delete) {
        // Delete on the list removes the selected entry and is consumed.
        removeSelected();
        return true;
    }
    return ui::ModalScreen::eventFilter(watched, event);
}
