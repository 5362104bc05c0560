#pragma once
// The riders' entries ("Přihlášky jezdců"): the operator types the riders as
// they arrive, pastes a list, or brings riders of another race day, and
// saves them as drivers.dat for the draw. Every name is checked as it is
// typed (race::entries rules); nothing is written before "Uložit". After the
// draw the entries are only shown. Fully usable from the keyboard: Enter
// adds, F2 edits in place, Delete removes, Ctrl+Z takes back, Ctrl+V pastes,
// Ctrl+S saves.

#include "race/entries/EntryList.h"
#include "race/entries/OtherRaces.h"
#include "ui/ShowCentredModal.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace race {
class RaceDay;
}
namespace ui {
class Label;
}

class EntriesScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    EntriesScreen(QWidget *owner, race::RaceDay &day);

    // True when the entries can be changed: no start list yet.
    bool editable() const { return m_editable; }
    const race::entries::EntryList &entries() const { return m_list; }

public slots:
    // Escape, the close button and "Zavřít": with unsaved changes the
    // operator is asked first (Enter saves them).
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void addTypedName();
    void nameTyped();
    void nameEdited(QListWidgetItem *item);
    void removeSelected();
    void undoLastChange();
    void pasteFromClipboard();
    void addFromOtherRace();
    bool save();

private:
    void buildControls();
    void showEntries(qsizetype current = -1);
    void showMessage(const QString &text);
    void addNames(const QStringList &names, const QString &from);
    QString seasonSpellingOf(const QString &name);
    QStringList seasonSpellingsOf(const QStringList &names);
    bool mayClose();

    race::RaceDay &m_day;
    race::entries::EntryList m_list;
    bool m_editable = false;
    QList<race::entries::SeasonRaceDay> m_seasonDays;   // the season's other days
    QStringList m_seasonRiders;                         // their riders, as the season spells them

    QListWidget *m_riderList = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    ui::Label *m_countLabel = nullptr;
    ui::Label *m_messageLabel = nullptr;
    ui::Label *m_keysLabel = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_pasteButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_undoButton = nullptr;
    QPushButton *m_otherRaceButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
};
