/*
 * Lets the operator pick riders of another race day and hands their names back through a list the
 * caller owns. A race is chosen from the season's days in the combo box, by a folder typed into
 * the field, or through a folder dialog. All three paths end in showRidersOf, which fills the list
 * with every rider ticked. addTicked copies the ticked names into m_picked; Back leaves m_picked
 * as the caller passed it.
 */
#include "screens/entries/OtherRaceScreen.h"

#include "screens/entries/EntriesLook.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace entrieslook;

// m_seasonDays is held as a copy; picked is kept only as a pointer, written by addTicked.
OtherRaceScreen::OtherRaceScreen(QWidget *owner, const QList<race::entries::SeasonRaceDay> &seasonDays,
                                 QStringList *picked)
    : ui::ModalScreen(owner)
    , m_seasonDays(seasonDays)
    , m_picked(picked)
{
    setObjectName(QStringLiteral("JinyZavod"));
    setWindowTitle(QStringLiteral("Jezdci z jiného závodu"));
    ui::SetClientSizeTw(this, kClientWidth, kClientHeight);
    buildControls();
    (m_seasonDays.isEmpty() ? static_cast<QWidget *>(m_folderEdit) : m_seasonDayBox)->setFocus();
}

void OtherRaceScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("entries_background"));
    ui::Label::Make(this, QStringLiteral("Label4"), QStringLiteral("Jezdci z jiného závodu"),
                    ui::TwRect(360, 120, 8280, 600), ui::Arial(18, true), kTitleColour, Qt::AlignCenter);

    ui::Label::Make(this, QStringLiteral("Label2"), QStringLiteral("Den sezóny:"), ui::TwRect(360, 840, 2000, 360),
                    ui::Arial(9, true), kTextColour, Qt::AlignLeft | Qt::AlignVCenter);
    m_seasonDayBox = new QComboBox(this);
    m_seasonDayBox->setObjectName(QStringLiteral("Combo1"));
    m_seasonDayBox->setGeometry(ui::TwRect(2400, 840, 6240, 360));
    m_seasonDayBox->setFont(ui::Arial(9, true));
    // Row 0 is a placeholder, so season day i sits at combo index i + 1; with no season days the
    // box says so and is disabled.
    m_seasonDayBox->addItem(m_seasonDays.isEmpty() ? QStringLiteral("(závod nepatří do sezóny)")
                                                   : QStringLiteral("(vyberte den sezóny)"));
    for (const race::entries::SeasonRaceDay &day : m_seasonDays)
        m_seasonDayBox->addItem(day.label);
    m_seasonDayBox->setEnabled(!m_seasonDays.isEmpty());
    // Choosing the placeholder again is ignored by seasonDayChosen.
    connect(m_seasonDayBox, &QComboBox::currentIndexChanged, this, &OtherRaceScreen::seasonDayChosen);

    ui::Label::Make(this, QStringLiteral("Label3"), QStringLiteral("Složka závodu:"), ui::TwRect(360, 1320, 2000, 360),
                    ui::Arial(9, true), kTextColour, Qt::AlignLeft | Qt::AlignVCenter);
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("Text1"));
    m_folderEdit->setGeometry(ui::TwRect(2400, 1320, 4440, 360));
    m_folderEdit->setFont(ui::Arial(9, false));
    m_folderEdit->setPlaceholderText(QStringLiteral("složka závodu nebo jeho data, Enter načte"));
    connect(m_folderEdit, &QLineEdit::returnPressed, this, &OtherRaceScreen::folderGiven);
    m_chooseButton = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("&Vybrat složku…"),
                                ui::TwRect(6960, 1320, 1680, 360));
    connect(m_chooseButton, &QPushButton::clicked, this, &OtherRaceScreen::chooseFolder);

    m_riderList = MakeRiderList(this, QStringLiteral("List1"), ui::TwRect(360, 1860, 5040, 4620));
    // Names are not editable here; only the ticks change.
    m_riderList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_messageLabel = MakeParagraph(this, QStringLiteral("Label1"),
                                   QStringLiteral("Vyberte den sezóny, nebo napište či vyberte složku závodu. "
                                                  "Mezerník zaškrtne nebo odškrtne vybraného jezdce; přidají "
                                                  "se zaškrtnutí."),
                                   ui::TwRect(5520, 1860, 3120, 4620), ui::Arial(9, true), kMessageColour);

    m_addButton = MakeButton(this, QStringLiteral("Command2"), QStringLiteral("&Přidat zaškrtnuté"),
                             ui::TwRect(360, 6600, 3000, 390));
    m_backButton = MakeButton(this, QStringLiteral("Command3"), QStringLiteral("&Zpět"),
                              ui::TwRect(7140, 6600, 1500, 390));
    // Add stays off until a race with riders has been shown.
    m_addButton->setEnabled(false);
    connect(m_addButton, &QPushButton::clicked, this, &OtherRaceScreen::addTicked);
    // Back goes through reject, which leaves m_picked untouched.
    connect(m_backButton, &QPushButton::clicked, this, &OtherRaceScreen::reject);

    ChainTabOrder({m_seasonDayBox, m_folderEdit, m_chooseButton, m_riderList, m_addButton, m_backButton});
}

void OtherRaceScreen::seasonDayChosen(int index)
{
    // Index 2 picks m_seasonDays.at(1); index 0, the placeholder, shows nothing.
    if (index >= 1 && index <= m_seasonDays.size())
        showRidersOf(m_seasonDays.at(index - 1).configPath);
}

void OtherRaceScreen::folderGiven()
{
    const QString folder = m_folderEdit->text().trimmed();
    // Blank input is ignored; the path is turned into Qt's forward-slash form before it is read.
    if (!folder.isEmpty())
        showRidersOf(QDir::fromNativeSeparators(folder));
}

void OtherRaceScreen::chooseFolder()
{
    // The dialog opens at the folder already typed, if any; cancelling returns an empty string and
    // changes nothing.
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Složka závodu"),
                                                             m_folderEdit->text());
    if (folder.isEmpty())
        return;
    // Shown in the platform's separators, passed on in Qt's form.
    m_folderEdit->setText(QDir::toNativeSeparators(folder));
    showRidersOf(folder);
}

// The riders of the race at picked, every one ticked.
void OtherRaceScreen::showRidersOf(const QString &picked)
{
    // The list is cleared before filling, so a race chosen earlier never leaves its riders behind.
    const race::entries::RaceRiders riders = race::entries::RidersOfRace(picked);
    m_riderList->clear();
    for (const QString &name : riders.names) {
        auto *item = new QListWidgetItem(name, m_riderList);
        // Checkable but not editable, and ticked by default: the operator unticks the few not
        // wanted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // The first row is made current so the space bar has a rider to tick at once.
    m_riderList->setCurrentRow(0);
    // A read error or an empty race leaves Add disabled, and the message says which it was.
    m_addButton->setEnabled(riders.ok && !riders.names.isEmpty());
    if (!riders.ok)
        m_messageLabel->setText(riders.error);
    else if (riders.names.isEmpty())
        m_messageLabel->setText(QStringLiteral("Tento závod nemá žádné jezdce."));
    else
        m_messageLabel->setText(QStringLiteral("Mezerník zaškrtne nebo odškrtne vybraného jezdce; "
                                               "přidají se zaškrtnutí."));
}

void OtherRaceScreen::addTicked()
{
    // picked is cleared first, so it holds exactly the names ticked now, in list order.
    m_picked->clear();
    for (int row = 0; row < m_riderList->count(); ++row) {
        if (m_riderList->item(row)->checkState() == Qt::Checked)
            m_picked->append(m_riderList->item(row)->text());
    }
    hideScreen();
}
