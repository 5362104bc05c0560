#pragma once
// The champion: the name of the rider ranked first, in large yellow letters
// on the celebratory artwork.

#include "ui/ShowCentredModal.h"

class QPushButton;
namespace ui {
class Label;
} // namespace ui

class Champion : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: shows RiderNames(RankOrder(1)).
    explicit Champion(QWidget *owner);

    void Command1_Click();

private:
    ui::Label *m_label1 = nullptr;
    QPushButton *m_command1 = nullptr;
};
