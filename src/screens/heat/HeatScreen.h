#pragma once
// The heat screen: the lap counter of one heat. It turns the operator's mouse
// and key events into actions on a race::HeatRun (through race::HeatHistory,
// which takes actions back and does them again, and keeps what is only
// shown) and shows the view built from it (race::BuildHeatView); all
// counting, ordering and result keeping is there. From START on every action
// is kept in the heat's run file (race::RunFileKeeper), so a heat can be
// rebuilt when the program is started again after a crash.
//
// Lanes are numbered 1..10 in every action; the control arrays are indexed
// from 0 (lane - 1).

#include "race/Outside.h"
#include "race/heat/HeatHistory.h"
#include "race/heat/RunFileKeeper.h"
#include "screens/heat/LaneKeys.h"
#include "ui/ShowCentredModal.h"

#include <QPixmap>
#include <array>

class ClickLabel;
class LaneButton;
class QKeyEvent;
class QTimer;

namespace race {
class RaceDay;
struct RunRecord;
}

namespace ui {
class Label;
class PictureBox;
}

class HeatScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // With recovered, the heat is rebuilt from what its run file recorded and
    // goes on from its START; without, it waits for START. Times come from
    // outside.clock: the heat's on its monotonic clock, START's time of day.
    // What the screen shows of the heat is reported to day as it changes, for
    // those who show the race elsewhere (the spectators' board).
    HeatScreen(QWidget *owner, race::RaceDay &day, race::Outside outside, int heat,
               const race::RunRecord *recovered = nullptr);

    // The heat, what it shows and what can be taken back.
    const race::HeatHistory &heat() const { return m_history; }

public slots:
    // Escape and the window's close button: before START the same as EXIT,
    // afterwards the same question as "Cancel".
    void reject() override;

protected:
    // Keys: the lane keys (LaneKeys) press lanes, down on the key and up on
    // its release; Ctrl with a lane key retires the lane's rider; Ctrl+Z
    // takes back the last action and Ctrl+Y (or Ctrl+Shift+Z) does it again.
    // START has no key.
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void startPressed();            // mouse down on START
    void laneDown(int lane);        // mouse (or lane key) down on a lane
    void lanePressed(int lane);     // a whole press: the lane's rider passes the line
    void laneReleased(int lane);    // mouse (or lane key) up
    void retireRequested(int lane); // double-click on the lane's "DNF", or Ctrl with its key
    void cancelRequested();         // double-click on "Cancel"
    void exitPressed();             // EXIT, before START
    void confirmResults();          // "Potvrdit výsledky jízdy"
    void undo();                    // "Zpět", Ctrl+Z
    void redo();                    // Ctrl+Y, Ctrl+Shift+Z
    void clockTick();               // the race clock, every 20 ms
    void bannerSlideTick();         // the banner slides in, a step every 30 ms
    void bannerBlinkTick();         // the banner blinks, every 900 ms

private:
    void buildControls();
    void buildLane(int i);
    bool load(int heat, const race::RunRecord *recovered);
    bool keyDown(QKeyEvent *event);
    bool keyUp(QKeyEvent *event);
    qint64 elapsedMs() const;
    // The elapsed time at which the input event being handled happened
    // (now without one), never before the heat's last action.
    qint64 pressedAtMs() const;
    void acted();
    void tellRunFileFault();
    void releaseHeldKeys();
    void render();
    void renderClocks();
    void showCaption(int lane);
    void reportShown(bool clockOnly = false);
    const QPixmap &laneFace(race::LaneFace face) const;

    race::RaceDay &m_day;
    race::Outside m_outside;
    race::HeatHistory m_history;
    race::RunFileKeeper m_runFile;
    LaneKeys m_laneKeys;
    qint64 m_clockAtStart = 0;   // the monotonic clock at START
    // The window system's timestamp of the input event being handled; 0
    // while an action comes without one.
    quint64 m_eventTimestamp = 0;
    bool m_confirmed = false;

    ui::Label *m_banner = nullptr;
    ui::PictureBox *m_photo = nullptr;
    std::array<LaneButton *, race::kMaxLanes> m_laneButtons{};
    std::array<ui::PictureBox *, race::kMaxLanes> m_lanePictures{};
    std::array<ui::Label *, race::kMaxLanes> m_retireLabels{};
    std::array<ui::Label *, race::kMaxLanes> m_lapsDoneLabels{};
    std::array<ui::Label *, race::kMaxLanes> m_lapsLeftLabels{};
    std::array<ui::Label *, race::kMaxLanes> m_runningOrderRows{};
    ui::Label *m_heading = nullptr;
    LaneButton *m_exitButton = nullptr;
    ui::Label *m_lapLabel = nullptr;
    ui::Label *m_bigClock = nullptr;
    LaneButton *m_startButton = nullptr;
    LaneButton *m_confirmButton = nullptr;
    ui::Label *m_smallClock = nullptr;
    ui::Label *m_cancelLabel = nullptr;
    ClickLabel *m_undoLabel = nullptr;
    QTimer *m_clockTimer = nullptr;
    QTimer *m_slideTimer = nullptr;
    QTimer *m_blinkTimer = nullptr;
    QPixmap m_kartFace;
    QPixmap m_finishFace;
    QPixmap m_dnfFace;
};
