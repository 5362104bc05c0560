#pragma once
// The controls of the result screens by what they are: the results of a heat,
// the standings, the start list and the champion (with the season's panel). Rows are numbered from 1,
// as the screens show them. The controls keep their designed objectNames;
// this is the only place the tests spell them.

#include "screens/heat/ClickLabel.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"

#include <QPushButton>
#include <QTableWidget>

namespace resultcontrols {

// "Tisk" on any of the result screens: opens the print preview of its sheet.
inline ClickLabel *PrintLabel(QWidget *screen)
{
    return testsupport::Child<ClickLabel>(screen, QStringLiteral("LabelTisk"));
}

// The label of a row: its designed name and number (counted from 0 on the
// heat results and the start list, from 1 on the standings).
inline ui::Label *RowLabel(QWidget *screen, const char *name, int number)
{
    return testsupport::Child<ui::Label>(screen, QString::fromLatin1(name) + QString::number(number));
}

} // namespace resultcontrols

// The results of one heat: rows 1..10 in the order of the places.
namespace heatresultscontrols {

inline QString ScreenName()
{
    return QStringLiteral("VJizdaX");
}

// "Výsledky N. jízdy"
inline ui::Label *TitleLabel(QWidget *screen)
{
    return testsupport::Child<ui::Label>(screen, QStringLiteral("Label1"));
}

// "1." … "10."
inline ui::Label *PositionLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label2_", row - 1);
}

inline ui::Label *NameLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label3_", row - 1);
}

// The finish time or "Odstoupil v N. kole".
inline ui::Label *TimeLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label4_", row - 1);
}

// The winner's own time, the gap behind him, or "DNF".
inline ui::Label *GapLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label6_", row - 1);
}

inline ui::Label *PointsLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label5_", row - 1);
}

inline QPushButton *OkButton(QWidget *screen)
{
    return testsupport::Child<QPushButton>(screen, QStringLiteral("Command1"));
}

} // namespace heatresultscontrols

// The standings: rows 1..20 in the order of the ranking.
namespace standingscontrols {

inline QString ScreenName()
{
    return QStringLiteral("WinTable");
}

// "1.", "2-4." …
inline ui::Label *RankLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label2_", row);
}

inline ui::Label *NameLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label3_", row);
}

// The rider's place in his first, second or third heat (J1, J2, J3).
inline ui::Label *HeatPlaceLabel(QWidget *screen, int row, int heat)
{
    static const char *const columns[] = {"Label4_", "Label5_", "Label6_"};
    return resultcontrols::RowLabel(screen, columns[heat - 1], row);
}

// The rider's place in the run-off (DJ).
inline ui::Label *RunoffPlaceLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label7_", row);
}

inline ui::Label *PointsLabel(QWidget *screen, int row)
{
    return resultcontrols::RowLabel(screen, "Label8_", row);
}

inline QPushButton *OkButton(QWidget *screen)
{
    return testsupport::Child<QPushButton>(screen, QStringLiteral("Command1"));
}

// "Champion", on the final standings.
inline QPushButton *ChampionButton(QWidget *screen)
{
    return testsupport::Child<QPushButton>(screen, QStringLiteral("Command2"));
}

} // namespace standingscontrols

// The start list: entries 1..20 in the order of the start numbers.
namespace startlistcontrols {

inline QString ScreenName()
{
    return QStringLiteral("WinListina");
}

// "1." … "20."
inline ui::Label *NumberLabel(QWidget *screen, int entry)
{
    return resultcontrols::RowLabel(screen, "Label2_", entry - 1);
}

inline ui::Label *NameLabel(QWidget *screen, int entry)
{
    return resultcontrols::RowLabel(screen, "Label3_", entry - 1);
}

inline QPushButton *OkButton(QWidget *screen)
{
    return testsupport::Child<QPushButton>(screen, QStringLiteral("Command1"));
}

} // namespace startlistcontrols

// The champion.
namespace championcontrols {

inline QString ScreenName()
{
    return QStringLiteral("Champion");
}

// The champion's name.
inline ui::Label *NameLabel(QWidget *screen)
{
    return testsupport::Child<ui::Label>(screen, QStringLiteral("Label1"));
}

// "Gratulujeme !"
inline QPushButton *CongratulateButton(QWidget *screen)
{
    return testsupport::Child<QPushButton>(screen, QStringLiteral("Command1"));
}

// The season's standings under the champion, shown only with a season file:
// the panel, its title, its table, and the message when the season cannot
// be shown.
inline QWidget *SeasonPanelOf(QWidget *screen)
{
    return screen->findChild<QWidget *>(QStringLiteral("seasonPanel"));
}

inline QLabel *SeasonTitle(QWidget *screen)
{
    return testsupport::Child<QLabel>(screen, QStringLiteral("seasonTitle"));
}

inline QTableWidget *SeasonTable(QWidget *screen)
{
    return testsupport::Child<QTableWidget>(screen, QStringLiteral("seasonTable"));
}

inline QLabel *SeasonMessage(QWidget *screen)
{
    return testsupport::Child<QLabel>(screen, QStringLiteral("seasonMessage"));
}

} // namespace championcontrols
