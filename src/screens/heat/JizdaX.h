#pragma once
// The heat screen: the lap counter of heat CurrentHeat. It turns the
// operator's mouse and key events into actions on a race::HeatRun (through
// race::HeatHistory, which takes actions back and does them again) and shows
// what the heat's view says; all counting, ordering and result keeping is
// there. From START on every action is kept in the heat's run file, so a heat
// can be rebuilt when the program is started again after a crash.

#include "race/heat/HeatHistory.h"
#include "ui/ShowCentredModal.h"

#include <QHash>
#include <QPixmap>
#include <array>
#include <functional>

class ClickLabel;
class LaneButton;
class QKeyEvent;
class QTimer;

namespace race {
struct RunRecord;
}

namespace ui {
class Label;
class PictureBox;
}

class JizdaX : public ui::ModalScreen
{
    Q_OBJECT
public:
    // With recovered, the heat is rebuilt from what its run file recorded and
    // goes on from its START; without, it waits for START.
    explicit JizdaX(QWidget *owner, const race::RunRecord *recovered = nullptr);

    const race::HeatRun &heat() const { return m_history.run(); }
    const race::HeatHistory &history() const { return m_history; }

    // The clocks of every heat screen: a monotonic clock in milliseconds that
    // the heat's times are measured on, and the time of day in milliseconds
    // since midnight that START is recorded with. Tests replace them.
    struct Clocks {
        std::function<qint64()> monotonicMs;
        std::function<qint64()> timeOfDayMs;
    };
    static Clocks &DefaultClocks();

    // A monotonic clock for this screen only. Given after START, the race
    // clock goes on from where it stands.
    using TimeSource = std::function<qint64()>;
    void setTimeSource(TimeSource source);

    // Handlers, named after the controls they belong to.
    void Command2_MouseDown();
    void Command3_MouseDown(int index);
    void Command3_Click(int index);
    void Command3_MouseUp(int index);
    void Label10_DblClick(int index);
    void Label9_DblClick();
    void Command1_Click();
    void Command4_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void Timer3_Timer();
    void Label11_Click();   // "Zpět": takes back the last action

    // Keys: 1 to 9 and 0 press lanes 1 to 10 (down on the key, up on its
    // release, auto-repeat ignored), on the main keys, the keypad, and the
    // same keys of the Czech layout unshifted (+ ě š č ř ž ý á í é); Ctrl+Z
    // takes back the last action and Ctrl+Y (or Ctrl+Shift+Z) does it again.
    // START has no key. True when the key was used.
    bool Form_KeyDown(QKeyEvent *event);
    bool Form_KeyUp(QKeyEvent *event);
    void Undo();
    void Redo();

public slots:
    // Escape and the window's close button: before START the same as EXIT,
    // afterwards the same question as "Cancel".
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    bool Form_Load(const race::RunRecord *recovered);
    qint64 monotonicMs() const;
    qint64 elapsedMs() const;
    void acted();
    void saveRunFile();
    void noteRunFileFault(const QString &error);
    void tellRunFileFault();
    void dropRunFile();
    void releaseHeldKeys();
    void render();
    void renderClocks();
    void syncTimer(QTimer *timer, bool running, int interval);
    const QPixmap &laneFace(race::LaneFace face) const;

    race::HeatHistory m_history;
    TimeSource m_timeSource;
    qint64 m_sourceAtStart = 0;   // the monotonic clock at START
    bool m_confirmed = false;
    bool m_runFileOwned = false;    // the run file in the folder is this heat's
    bool m_runFileBlocked = false;  // another run file is in the way; none is kept
    bool m_runFileWarned = false;
    QString m_runFileFault;   // not yet told: why the run file is not kept
    QHash<quint64, int> m_heldKeys;   // key held down -> its lane

    ui::Label *m_label1 = nullptr;
    ui::PictureBox *m_picture2 = nullptr;
    std::array<LaneButton *, race::kMaxLanes> m_command3{};
    std::array<ui::PictureBox *, race::kMaxLanes> m_picture1{};
    std::array<ui::Label *, race::kMaxLanes> m_label10{};
    std::array<ui::Label *, race::kMaxLanes> m_label6{};
    std::array<ui::Label *, race::kMaxLanes> m_label5{};
    std::array<ui::Label *, race::kMaxLanes> m_label8{};
    ui::Label *m_label3 = nullptr;
    LaneButton *m_command1 = nullptr;
    ui::Label *m_label7 = nullptr;
    ui::Label *m_label2 = nullptr;
    LaneButton *m_command2 = nullptr;
    LaneButton *m_command4 = nullptr;
    ui::Label *m_label4 = nullptr;
    ui::Label *m_label9 = nullptr;
    ClickLabel *m_label11 = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QTimer *m_timer3 = nullptr;
    QPixmap m_kartFace;
    QPixmap m_finishFace;
    QPixmap m_dnfFace;
};
