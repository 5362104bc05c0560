#pragma once
// Heat results: places, names, times, gaps and points of the heat in
// CurrentHeat, read from its heat result file. Reads only; writes nothing.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace ui {
class Label;
} // namespace ui

class VJizdaX : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: reads the heat result file and fills the rows. A
    // file that is missing or unreadable is reported and the screen is not
    // shown.
    explicit VJizdaX(QWidget *owner);

    void Command1_Click();

private:
    void buildControls();
    void fillRows();

    ui::Label *m_label1 = nullptr;
    std::array<ui::Label *, 10> m_label2{};  // position
    std::array<ui::Label *, 10> m_label3{};  // name
    std::array<ui::Label *, 10> m_label4{};  // time or retirement
    std::array<ui::Label *, 10> m_label6{};  // gap, winner's time or DNF
    std::array<ui::Label *, 10> m_label5{};  // points
    QPushButton *m_command1 = nullptr;
};
