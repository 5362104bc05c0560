#pragma once
// What the operator has in front of him, as the screens tell it: the screen
// up (the main screen, a heat's own screen, a ridden heat's results, the
// champion) and the heat on its screen as that screen shows it, press by
// press and tick by tick. Nothing of it is stored: the race day keeps what
// the data folder holds, this what is on screen. The board and the announcer
// follow it.

#include "race/heat/HeatHistory.h"

#include <QObject>
#include <optional>

class MainScreen;

enum class OnScreen { Main, Heat, HeatResults, Champion };

class ScreenState : public QObject
{
    Q_OBJECT
public:
    explicit ScreenState(QObject *parent = nullptr);

    // Told by the main screen from now on: the screens it shows, the heat on
    // its screen and that heat's clock.
    void follow(const MainScreen &screens);

    OnScreen screen() const { return m_screen; }
    // The heat on its screen or whose results are up; 0 otherwise.
    int heat() const { return m_heat; }
    // The heat on its screen as it now stands; null unless screen() is Heat.
    const race::HeatHistory *heatShown() const { return m_heatShown ? &*m_heatShown : nullptr; }

public slots:
    // Another screen than a heat's own is up; heat is the heat whose results
    // are up. screenChanged().
    void showScreen(OnScreen screen, int heat = 0);
    // The heat on its screen shows something new: screenChanged() when its
    // screen has just come up, heatChanged() otherwise.
    void showHeat(const race::HeatHistory &heat);
    // The heat's race clock alone moved on, to ms: clockTicked().
    void tickClock(qint64 ms);

signals:
    void screenChanged();
    void heatChanged();
    void clockTicked();

private:
    OnScreen m_screen = OnScreen::Main;
    int m_heat = 0;
    std::optional<race::HeatHistory> m_heatShown;
};
