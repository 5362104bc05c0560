/*
 * Shows the standings as a modal screen: buildControls lays out twenty rows of rank, name, four
 * heat places and points, plus two buttons; then fillTable fills them from StandingsRows in its
 * order and hides the rest. Once the race is finished the screen becomes the final standings, and
 * its Champion button opens the champion screen in place of this one.
 */
#include "screens/results/WinTable.h"

#include "race/Module1.h"
#include "screens/results/Champion.h"
#include "screens/results/ScreenParts.h"
#include "screens/results/StandingsRows.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <memory>

namespace {

constexpr int kRows = 20;
constexpr double kSmallestRowPoints = 6.0;

// Rows count from 1: row 1 sits at top 1080 and row 20 at 1080 + 240 * 19 = 5640.
int RowTop(int i)
{
    return 1080 + 240 * (i - 1);
}

} // namespace

WinTable::WinTable(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("WinTable"));
    setWindowTitle(QStringLiteral("Průběžné pořadí"));
    ui::SetClientSizeTw(this, 5190, 6630);
    buildControls();
    fillTable();
}

void WinTable::buildControls()
{
    ui::AddBackground(this, QStringLiteral("table_background"));

    const QColor white(255, 255, 255);
    const QFont rowFont = ui::Arial(9.75, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Index r is the row number itself, so index 0 of each array stays null.
    for (int i = 1; i <= kRows; ++i) {
        const auto make = [this, i, &rowFont, &white](const char *control, const QString &text,
                                                        int x, int width, Qt::Alignment align) {
            return ui::Label::Make(this, QString::fromLatin1(control) + u'_' + QString::number(i),
                                   text, ui::TwRect(x, RowTop(i), width, 255), rowFont, white, align);
        };
        const size_t r = size_t(i);
        m_label2[r] = make("Label2", QStringLiteral("1."), 120, 615, right);
        m_label3[r] = make("Label3", QString(), 960, 1215, left);
        m_label4[r] = make("Label4", QString(), 2400, 255, right);
        m_label5[r] = make("Label5", QString(), 2880, 255, right);
        m_label6[r] = make("Label6", QString(), 3360, 255, right);
        m_label7[r] = make("Label7", QString(), 3840, 255, right);
        m_label8[r] = make("Label8", QString(), 4320, 615, right);
    }

    const QFont buttonFont = ui::Arial(8.25, true);
    m_command1 = results::MakeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                     ui::TwRect(1760, 6240, 1815, 320), buttonFont);
    m_command2 = results::MakeButton(this, QStringLiteral("Command2"), QStringLiteral("Champion"),
                                     ui::TwRect(3120, 6240, 1815, 320), buttonFont);
    // The Champion button starts hidden; only fillTable shows it, for a finished race.
    m_command2->hide();
    connect(m_command1, &QPushButton::clicked, this, &WinTable::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &WinTable::Command2_Click);
}

void WinTable::fillTable()
{
    // A finished race retitles the screen and moves OK to 240, because at 1760 with width 1815 it
    // would reach 3575 and overlap the Champion button at 3120.
    if (Module1::RaceFinished == 1) {
        setWindowTitle(QStringLiteral("Konečné pořadí"));
        m_command1->move(ui::Tw(240), m_command1->y());
        m_command2->show();
    }

    const QList<results::StandingsRow> rows = results::StandingsRows();
    // Rows past the last standings row are hidden: with 12 riders, rows 13 to 20.
    for (int i = int(rows.size()) + 1; i <= kRows; ++i) {
        const size_t r = size_t(i);
        for (ui::Label *label : {m_label2[r], m_label3[r], m_label4[r], m_label5[r], m_label6[r],
                                 m_label7[r], m_label8[r]})
            label->hide();
    }
    for (int i = 1; i <= int(rows.size()); ++i) {
        const results::StandingsRow &row = rows.at(i - 1);
        const size_t r = size_t(i);
        m_label2[r]->setText(row.rank);
        m_label3[r]->setText(row.name);
        m_label4[r]->setText(row.places[0]);
        m_label5[r]->setText(row.places[1]);
        m_label6[r]->setText(row.places[2]);
        m_label7[r]->setText(row.places[3]);
        m_label8[r]->setText(row.points);
        // Only rank and name may shrink; places and points keep the row font.
        ui::ShrinkFontToFit(m_label2[r], kSmallestRowPoints);
        ui::ShrinkFontToFit(m_label3[r], kSmallestRowPoints);
    }
}

void WinTable::Command1_Click()
{
    hideScreen();
}

void WinTable::Command2_Click()
{
    // The champion is owned by this screen, which is hidden first: when the
    // champion closes, the opener's modal call returns straight to the main
    // screen.
    std::unique_ptr<Champion> champion(new Champion(this));
    if (champion->loadAborted())
        return;
    ui::CentreOnDesktop(champion.get());
    hideScreen();
    ui::RunModal(champion.get());
}
