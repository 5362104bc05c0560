#pragma once
// The draw of start numbers: lists the registered drivers, draws them all in
// one go with the spinning-name animation, and on "Potvrdit" stores the start
// list and an empty score table. The draw itself is DrawEngine's.

#include "race/draw/DrawEngine.h"
#include "ui/ShowCentredModal.h"

#include <QStringList>
#include <memory>

class QPushButton;
namespace race {
class RaceDay;
class RandomSource;
}
namespace ui {
class Label;
}
namespace draw {
class ListLabel;
}

class DrawScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // Builds the screen and loads it from the race day; with bad input the
    // operator is told and the screen is not opened (loadAborted()). random
    // gives one number per name drawn and must outlive the screen.
    DrawScreen(QWidget *owner, race::RaceDay &day, race::RandomSource &random);
    ~DrawScreen() override;

private slots:
    // "LOSOVÁNÍ": every registered driver drawn, the start list growing on
    // screen.
    void drawAll();
    // The button under it: "Exit" before the draw, "Potvrdit" after it.
    void exitButtonPressed();

private:
    void buildControls();
    bool loadDrivers(race::RandomSource &random);
    void confirmStartList();
    // A rider registered twice is named before the draw; true when the
    // operator draws all the same.
    bool drawDespiteRepeatedNames();

    race::RaceDay &m_day;
    QStringList m_names;  // the registered drivers, as listed
    std::unique_ptr<race::draw::DrawEngine> m_engine;
    // Set once the draw has run: the exit button then confirms.
    bool m_drawDone = false;
    draw::ListLabel *m_driverList = nullptr;
    draw::ListLabel *m_drawnList = nullptr;
    draw::ListLabel *m_numberColumn = nullptr;
    ui::Label *m_spinner = nullptr;
    QPushButton *m_drawButton = nullptr;
    QPushButton *m_exitButton = nullptr;
};
