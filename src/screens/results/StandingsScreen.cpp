/*
 * StandingsScreen shows the standings of a race day in a fixed grid of rows: rank, name, four
 * places and points. The constructor builds every label, then fillTable fills them from
 * StandingsRows(m_day) and hides the unused rows. A finished day changes the title and shows a
 * Champion button. That button opens ChampionScreen, owned here, after hiding this screen. m_day
 * is kept by reference for printing and for the champion.
 */
#include "screens/results/StandingsScreen.h"

#include "race/RaceDay.h"
#include "race/results/StandingsRows.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/PrintControl.h"
#include "screens/results/ResultButton.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>
#include <memory>

namespace {

constexpr double kSmallestRowPoints = 6.0;

// The top of row `row`, counted from 1.
int RowTop(int row)
{
    // The rows are 240 twips apart. For example, row 1 starts at 1080 and row 3 at 1560.
    return 1080 + 240 * (row - 1);
}

} // namespace

StandingsScreen::StandingsScreen(QWidget *owner, const race::RaceDay &day)
    : ui::ModalScreen(owner)
    , m_day(day)
{
    setObjectName(QStringLiteral("WinTable"));
    setWindowTitle(QStringLiteral("Průběžné pořadí"));
    ui::SetClientSizeTw(this, 5190, 6630);
    buildControls();
    fillTable();
}

void StandingsScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("table_background"));

    const QColor white(255, 255, 255);
    const QFont rowFont = ui::Arial(9.75, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    for (int k = 0; k < kRows; ++k) {
        const int row = k + 1;
        const auto make = [this, row, &rowFont, &white](const char *control, const QString &text,
                                                          int x, int width, Qt::Alignment align) {
            // Unlike the heat screen, the object names count rows from 1. For example, row 1's
            // name label is "Label3_1".
            return ui::Label::Make(this, QString::fromLatin1(control) + u'_' + QString::number(row),
                                   text, ui::TwRect(x, RowTop(row), width, 255), rowFont, white,
                                   align);
        };
        const size_t i = size_t(k);
        m_rankLabels[i] = make("Label2", QStringLiteral("1."), 120, 615, right);
        m_nameLabels[i] = make("Label3", QString(), 960, 1215, left);
        m_placeLabels[i][0] = make("Label4", QString(), 2400, 255, right);
        m_placeLabels[i][1] = make("Label5", QString(), 2880, 255, right);
        m_placeLabels[i][2] = make("Label6", QString(), 3360, 255, right);
        m_placeLabels[i][3] = make("Label7", QString(), 3840, 255, right);
        m_pointsLabels[i] = make("Label8", QString(), 4320, 615, right);
    }

    const QFont buttonFont = ui::Arial(8.25, true);
    m_okButton = results::MakeResultButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                           ui::TwRect(1760, 6240, 1815, 320), buttonFont);
    m_championButton = results::MakeResultButton(this, QStringLiteral("Command2"),
                                                 QStringLiteral("Champion"),
                                                 ui::TwRect(3120, 6240, 1815, 320), buttonFont);
    // The Champion button stays hidden unless fillTable finds the day finished.
    m_championButton->hide();
    connect(m_okButton, &QPushButton::clicked, this, &StandingsScreen::closeStandings);
    connect(m_championButton, &QPushButton::clicked, this, &StandingsScreen::showChampion);
    // The buttons fill the bottom edge: top right, beside the title's flag.
    results::AddPrintControl(this, ui::TwRect(4665, 225, 480, 255), m_day, {print::SheetKind::Standings, 0});
}

void StandingsScreen::fillTable()
{
    if (m_day.isFinished()) {
        setWindowTitle(QStringLiteral("Konečné pořadí"));
        // The OK button moves left to 240 twips, so that it and the Champion button at 3120 both
        // fit on the bottom edge.
        m_okButton->move(ui::Tw(240), m_okButton->y());
        m_championButton->show();
    }

    const QList<race::StandingsRow> rows = race::StandingsRows(m_day);
    for (int k = 0; k < kRows; ++k) {
        const size_t i = size_t(k);
        // Rows beyond the data are hidden entirely. Data rows beyond kRows have no labels and are
        // not shown.
        if (k >= rows.size()) {
            m_rankLabels[i]->hide();
            m_nameLabels[i]->hide();
            for (ui::Label *label : m_placeLabels[i])
                label->hide();
            m_pointsLabels[i]->hide();
            continue;
        }
        const race::StandingsRow &row = rows.at(k);
        m_rankLabels[i]->setText(row.rank);
        m_nameLabels[i]->setText(row.name);
        for (size_t c = 0; c < row.places.size(); ++c)
            m_placeLabels[i][c]->setText(row.places[c]);
        m_pointsLabels[i]->setText(row.points);
        // Only the rank and name cells can grow too wide, for example with a shared rank such as
        // "3-5.".
        ui::ShrinkFontToFit(m_rankLabels[i], kSmallestRowPoints);
        ui::ShrinkFontToFit(m_nameLabels[i], kSmallestRowPoints);
    }
}

void StandingsScreen::closeStandings()
{
    hideScreen();
}

void StandingsScreen::showChampion()
{
    // The champion is owned by this screen, which is hidden first: when the
    // champion closes, the opener's modal call returns straight to the main
    // screen.
    std::unique_ptr<ChampionScreen> champion(new ChampionScreen(this, m_day));
    // When the champion's load aborts, the standings stay open and unique_ptr deletes the champion
    // on return.
    if (champion->loadAborted())
        return;
    ui::CentreOnDesktop(champion.get());
    hideScreen();
    // The call returns when the champion closes. The champion is then deleted, while this screen
    // stays hidden.
    ui::RunModal(champion.get());
}
