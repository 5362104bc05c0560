#pragma once
// Start list: every rider's start number and name, in two columns of ten.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace ui {
class Label;
} // namespace ui

class WinListina : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: fills the list from the race state.
    explicit WinListina(QWidget *owner);

    void Command1_Click();

private:
    std::array<ui::Label *, 20> m_label2{};  // start number
    std::array<ui::Label *, 20> m_label3{};  // name
    QPushButton *m_command1 = nullptr;
};
