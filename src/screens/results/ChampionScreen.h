#pragma once
// The champion: the name of the rider ranked first, in large yellow letters
// on the celebratory artwork.

#include "ui/ShowCentredModal.h"

class QPushButton;
namespace race {
class RaceDay;
} // namespace race
namespace ui {
class Label;
} // namespace ui

class ChampionScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: shows the name of the day's champion.
    ChampionScreen(QWidget *owner, const race::RaceDay &day);

private slots:
    void closeChampion();

private:
    ui::Label *m_nameLabel = nullptr;
    QPushButton *m_congratulateButton = nullptr;
};
