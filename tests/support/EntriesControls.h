#pragma once
// The entries window's controls and those of its "Jezdci z jiného závodu" by
// what they are, and the operator's actions on them from the keyboard. The
// controls' objectNames are spelled here only.

#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace entriescontrols {

using testsupport::Child;

inline QString ScreenName()
{
    return QStringLiteral("Prihlasky");
}

inline QString OtherRaceScreenName()
{
    return QStringLiteral("JinyZavod");
}

// The riders entered, one a row.
inline QListWidget *RiderList(QWidget *screen)
{
    return Child<QListWidget>(screen, QStringLiteral("List1"));
}

// Where a name is typed.
inline QLineEdit *NameEdit(QWidget *screen)
{
    return Child<QLineEdit>(screen, QStringLiteral("Text1"));
}

// "12 z 20"
inline ui::Label *CountLabel(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label1"));
}

// Why a name is refused, what a paste added, the sentence after the draw.
inline ui::Label *MessageLabel(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label2"));
}

inline QPushButton *AddButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command1"));
}

inline QPushButton *PasteButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command2"));
}

inline QPushButton *RemoveButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command3"));
}

inline QPushButton *UndoButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command4"));
}

// "Jezdci z jiného závodu…"
inline QPushButton *OtherRaceButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command5"));
}

// "Uložit"
inline QPushButton *SaveButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command6"));
}

// "Zavřít"
inline QPushButton *CloseButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command7"));
}

// The names as the list shows them.
inline QStringList ShownNames(QWidget *screen)
{
    QStringList names;
    QListWidget *list = RiderList(screen);
    for (int row = 0; row < list->count(); ++row)
        names << list->item(row)->text();
    return names;
}

// Types a name and presses Enter. Text outside ASCII is set, not typed
// (QTest::keyClicks cannot type it).
inline void TypeName(QWidget *screen, const QString &name)
{
    QLineEdit *edit = NameEdit(screen);
    edit->setFocus();
    edit->setText(name);
    emit edit->textEdited(name);
    QTest::keyClick(edit, Qt::Key_Return);
}

// "Jezdci z jiného závodu": the season's days, the race folder typed, the
// riders with their ticks, "Přidat zaškrtnuté".
inline QComboBox *SeasonDayBox(QWidget *screen)
{
    return Child<QComboBox>(screen, QStringLiteral("Combo1"));
}

inline QLineEdit *FolderEdit(QWidget *screen)
{
    return Child<QLineEdit>(screen, QStringLiteral("Text1"));
}

inline QListWidget *OtherRiderList(QWidget *screen)
{
    return Child<QListWidget>(screen, QStringLiteral("List1"));
}

inline ui::Label *OtherRaceMessage(QWidget *screen)
{
    return Child<ui::Label>(screen, QStringLiteral("Label1"));
}

inline QPushButton *AddTickedButton(QWidget *screen)
{
    return Child<QPushButton>(screen, QStringLiteral("Command2"));
}

} // namespace entriescontrols
