#pragma once
// Standings: every rider in the order of the ranking with his rank label, the
// places of his heats and his points. Running standings while the race goes
// on; final standings, with the way to the champion, once the race is
// finished.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace race {
class RaceDay;
} // namespace race
namespace ui {
class Label;
} // namespace ui

class StandingsScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: fills the table from the race day.
    StandingsScreen(QWidget *owner, const race::RaceDay &day);

private slots:
    void closeStandings();
    // Final standings only: hides the standings and shows the champion.
    void showChampion();

private:
    void buildControls();
    void fillTable();

    static constexpr int kRows = 20;

    const race::RaceDay &m_day;
    // Rows 1 to 20 at indexes 0 to 19.
    std::array<ui::Label *, kRows> m_rankLabels{};
    std::array<ui::Label *, kRows> m_nameLabels{};
    // Places in the rider's heats: J1, J2, J3 and DJ (the run-off).
    std::array<std::array<ui::Label *, 4>, kRows> m_placeLabels{};
    std::array<ui::Label *, kRows> m_pointsLabels{};
    QPushButton *m_okButton = nullptr;
    QPushButton *m_championButton = nullptr;
};
