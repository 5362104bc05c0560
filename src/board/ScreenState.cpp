/*
 * Keeps which screen is up and a copy of the heat on its screen, updated through the main screen's
 * signals once follow has connected them, and re-emits each change for its followers.
 */
#include "board/ScreenState.h"

#include "screens/main/MainScreen.h"

ScreenState::ScreenState(QObject *parent)
    : QObject(parent)
{
}

void ScreenState::follow(const MainScreen &screens)
{
    connect(&screens, &MainScreen::screenShown, this, &ScreenState::showScreen);
    connect(&screens, &MainScreen::heatChanged, this, &ScreenState::showHeat);
    connect(&screens, &MainScreen::clockTicked, this, &ScreenState::tickClock);
}

void ScreenState::showScreen(OnScreen screen, int heat)
{
    m_screen = screen;
    m_heat = screen == OnScreen::HeatResults ? heat : 0;
    // Without a shown heat, tickClock ignores ticks until showHeat gives one again.
    m_heatShown.reset();
    emit screenChanged();
}

void ScreenState::showHeat(const race::HeatHistory &heat)
{
    // Tested before m_screen is overwritten.
    const bool cameUp = m_screen != OnScreen::Heat;
    m_screen = OnScreen::Heat;
    m_heat = heat.setup().heat;
    m_heatShown = heat;
    if (cameUp)
        emit screenChanged();
    else
        emit heatChanged();
}

void ScreenState::tickClock(qint64 ms)
{
    if (!m_heatShown)
        return;
    m_heatShown->clockTick(ms);
    emit clockTicked();
}
