#pragma once
// The draw of start numbers: lists the registered drivers, draws them all in
// one go with the spinning-name animation, and on "Potvrdit" stores the start
// list and an empty score table. The draw itself is DrawEngine's.

#include "screens/draw/DrawEngine.h"
#include "ui/ShowCentredModal.h"

#include <memory>

class QPushButton;
namespace ui {
class Label;
}
namespace draw {
class ListLabel;
}

class Generovat : public ui::ModalScreen
{
    Q_OBJECT
public:
    // Builds the screen and loads it; with bad input the operator is told and
    // the screen is not opened (loadAborted()).
    explicit Generovat(QWidget *owner);
    ~Generovat() override;

    // Handlers of the buttons.
    void Command1_Click();
    void Command2_Click();

    // The random numbers of the draws; tests replace this to fix them.
    static draw::RandomSource &RandomSource();

private:
    void buildControls();
    bool Form_Load();

    std::unique_ptr<draw::DrawEngine> m_engine;
    draw::ListLabel *m_label1 = nullptr;
    draw::ListLabel *m_label2 = nullptr;
    draw::ListLabel *m_label5 = nullptr;
    ui::Label *m_label6 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};
