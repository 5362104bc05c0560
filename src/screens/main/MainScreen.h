#pragma once
// The main screen: the heat icons with the status of every heat, the menu
// pictures, the clock, and the way to the draw, the heats, the standings, the
// start list, the closing of the race and the reset. It owns the race day for
// the whole run and hands it to the screens it opens.

#include "board/ScreenState.h"
#include "race/Outside.h"
#include "race/RaceDay.h"
#include "race/RaceShape.h"

#include <QString>
#include <QWidget>
#include <array>

class QTimer;
namespace ui {
class Label;
class PictureBox;
} // namespace ui

class MainScreen : public QWidget
{
    Q_OBJECT
public:
    MainScreen(race::Outside outside, const QString &configPath, QWidget *parent = nullptr);

    // Start-up: loads the race day, shows the state of the race and offers
    // to recover a heat left unfinished. False when a data file is unusable:
    // the operator has been told and the program must end without touching
    // any file.
    bool start();

    // The season file named at start (--season-file); see RaceDay::setSeasonFile.
    void setSeasonFile(const QString &path) { m_day.setSeasonFile(path); }

    // The race day; those who show the race elsewhere (the board, the result
    // files, the announcer) connect to it.
    const race::RaceDay &raceDay() const { return m_day; }
    // The icon and status label of heat 1..7.
    ui::PictureBox *heatIcon(int heat) const { return m_heatIcons[size_t(heat - 1)]; }
    ui::Label *heatStatusLabel(int heat) const { return m_heatStatusLabels[size_t(heat - 1)]; }

signals:
    // What the operator has in front of him, for those who show the race
    // elsewhere (ScreenState follows it): another screen than a heat's own
    // (heat is the heat whose results are up); the heat on its screen as
    // that screen shows it, from the moment it is loaded; its race clock
    // alone.
    void screenShown(OnScreen screen, int heat);
    void heatChanged(const race::HeatHistory &heat);
    void clockTicked(qint64 ms);

private slots:
    void heatChosen(int heat);
    void openStandings();
    void openStartList();
    void exitProgram();
    void openDraw();
    void openEntries();
    void closeRace();
    void resetRace();
    void clockTick();

private:
    // Heat i's icon and status label are at index i - 1.
    static constexpr size_t kRunoffIcon = race::kRunoffHeat - 1;
    // "[ odjeta ]" or "[ neodjeta ]" under a heat's icon.
    static QString HeatStatusText(bool ridden);

    // Places the controls and connects them (MainScreenControls.cpp).
    void buildControls();
    void showRaceView(bool raceView);
    void openEntriesWhenNone();
    void showFinalStandingsFace();
    void showRunoffFace(bool active);
    race::HeatStatus refreshHeatStatus();
    void setHeatShownRidden(int heat, bool ridden);
    void decideRace();
    void runHeat(int heat, const race::RunRecord *recovered);
    void showHeatResults(int heat);
    void offerRecovery();
    void showChampion();

    race::Outside m_outside;
    QString m_configPath;
    race::RaceDay m_day;
    // Storno to the question about a data folder outside the race's own.
    bool m_folderDeclined = false;

    std::array<ui::PictureBox *, race::kHeatCount> m_heatIcons{};
    std::array<ui::Label *, race::kHeatCount> m_heatStatusLabels{};
    // What the status labels say: a heat shown ridden opens its results.
    std::array<bool, race::kHeatCount> m_heatShownRidden{};
    ui::PictureBox *m_standingsButton = nullptr;
    ui::PictureBox *m_startListButton = nullptr;
    ui::PictureBox *m_exitButton = nullptr;
    ui::PictureBox *m_drawButton = nullptr;
    ui::Label *m_clockLabel = nullptr;
    ui::Label *m_closeRaceLabel = nullptr;
    ui::Label *m_resetLabel = nullptr;
    ui::Label *m_entriesHint = nullptr;
    QTimer *m_clockTimer = nullptr;
};
