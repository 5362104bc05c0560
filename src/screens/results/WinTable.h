#pragma once
// Standings: every rider in RankOrder with his rank label, the places of his
// heats and his points. Running standings while the race goes on; final
// standings, with the way to the champion, once RaceFinished is 1.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace ui {
class Label;
} // namespace ui

class WinTable : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: fills the table from the race state.
    explicit WinTable(QWidget *owner);

    void Command1_Click();
    void Command2_Click();

private:
    void buildControls();
    void fillTable();

    // Rows 1 to 20; index 0 holds no row.
    std::array<ui::Label *, 21> m_label2{};  // rank
    std::array<ui::Label *, 21> m_label3{};  // name
    std::array<ui::Label *, 21> m_label4{};  // J1
    std::array<ui::Label *, 21> m_label5{};  // J2
    std::array<ui::Label *, 21> m_label6{};  // J3
    std::array<ui::Label *, 21> m_label7{};  // DJ
    std::array<ui::Label *, 21> m_label8{};  // points
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};
