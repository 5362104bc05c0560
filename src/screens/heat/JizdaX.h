#pragma once
// The heat screen: the lap counter of heat CurrentHeat. It turns the
// operator's mouse events into actions on a race::HeatRun and shows what the
// heat's view says; all counting, ordering and result keeping is there.

#include "race/heat/HeatRun.h"
#include "ui/ShowCentredModal.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <array>
#include <functional>

class LaneButton;
class QTimer;

namespace ui {
class Label;
class PictureBox;
}

class JizdaX : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit JizdaX(QWidget *owner);

    const race::HeatRun &heat() const { return m_run; }

    // The monotonic clock the heat's times are read from, in milliseconds.
    // By default a QElapsedTimer started at the START press; tests give their
    // own so that no test waits for real time.
    using TimeSource = std::function<qint64()>;
    void setTimeSource(TimeSource source) { m_timeSource = std::move(source); }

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

public slots:
    // Escape and the window's close button: before START the same as EXIT,
    // afterwards the same question as "Cancel".
    void reject() override;

private:
    void buildControls();
    bool Form_Load();
    qint64 elapsedMs() const;
    void render();
    void renderClocks();
    void syncTimer(QTimer *timer, bool running, int interval);
    const QPixmap &laneFace(race::LaneFace face) const;

    race::HeatRun m_run{race::HeatSetup{}};
    TimeSource m_timeSource;
    QElapsedTimer m_raceClock;
    qint64 m_sourceAtStart = 0;
    bool m_confirmed = false;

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
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    QTimer *m_timer3 = nullptr;
    QPixmap m_kartFace;
    QPixmap m_finishFace;
    QPixmap m_dnfFace;
};
