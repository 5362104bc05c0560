#include "screens/results/ChampionScreen.h"

#include "race/RaceDay.h"
#include "race/season/SeasonStandings.h"
#include "screens/results/PrintControl.h"
#include "screens/results/ResultButton.h"
#include "screens/results/SeasonPanel.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>

ChampionScreen::ChampionScreen(QWidget *owner, const race::RaceDay &day)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("Champion"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA Champion"));
    ui::SetClientSizeTw(this, 9465, 5040);
    ui::AddBackground(this, QStringLiteral("champion_background"));

    m_nameLabel = ui::Label::Make(this, QStringLiteral("Label1"), QString(),
                                  ui::TwRect(3480, 1350, 4455, 900), ui::Arial(36, true),
                                  QColor(255, 255, 0), Qt::AlignCenter);
    // MS Sans Serif is not available here; Arial (Liberation Sans) has the
    // closest shapes and widths among the fonts the program can count on.
    m_congratulateButton = results::MakeResultButton(
        this, QStringLiteral("Command1"), QStringLiteral("Gratulujeme !"),
        ui::TwRect(480, 3900, 1335, 300), ui::Arial(8.25, true));
    connect(m_congratulateButton, &QPushButton::clicked, this, &ChampionScreen::closeChampion);
    // Under the button, clear of the helmet and the car.
    results::AddPrintControl(this, ui::TwRect(480, 4380, 1335, 255), day, {print::SheetKind::Champion, 0});

    m_nameLabel->setText(day.championName());
    ui::ShrinkFontToFit(m_nameLabel, 14.0);

    // A day of a season: the season's standings with this day counted,
    // under the artwork.
    const race::season::DaySeason season = race::season::ReadSeasonOfDay(day.configPath(), day.seasonFile());
    if (!season.seasonPath.isEmpty() || !season.error.isEmpty()) {
        // Room for a table of twelve riders (more scroll), or for a message.
        const int panelHeight = season.shown() ? 3600 : 1200;
        ui::SetClientSizeTw(this, 9465, 5040 + panelHeight);
        auto *panel = new results::SeasonPanel(this, season);
        panel->setGeometry(ui::TwRect(0, 5040, 9465, panelHeight));
    }
}

void ChampionScreen::closeChampion()
{
    hideScreen();
}
