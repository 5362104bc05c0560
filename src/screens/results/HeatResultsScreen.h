#pragma once
// Heat results: places, names, times, gaps and points of one heat, read from
// its heat result file. Reads only; writes nothing.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace race {
class RaceDay;
} // namespace race
namespace ui {
class Label;
} // namespace ui

class HeatResultsScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: reads the result file of heat and fills the rows. A
    // file that is missing or unreadable is reported and the screen is not
    // shown.
    HeatResultsScreen(QWidget *owner, const race::RaceDay &day, int heat);

protected:
    // Enter and Escape close the screen as OK does: it only shows.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void closeResults();

private:
    void buildControls();
    void fillRows(const race::RaceDay &day, int heat);

    static constexpr int kRows = 10;

    ui::Label *m_titleLabel = nullptr;
    std::array<ui::Label *, kRows> m_positionLabels{};
    std::array<ui::Label *, kRows> m_nameLabels{};
    std::array<ui::Label *, kRows> m_timeLabels{};  // time or retirement
    std::array<ui::Label *, kRows> m_gapLabels{};   // gap, winner's time or DNF
    std::array<ui::Label *, kRows> m_pointsLabels{};
    QPushButton *m_okButton = nullptr;
};
