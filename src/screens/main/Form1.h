#pragma once
// The main screen: heat icons with their status, the menu pictures, the clock,
// start-up from the data files, and the reset and closing of the race.

#include "race/Outside.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QTimer;
namespace ui {
class Label;
class PictureBox;
} // namespace ui
namespace race {
struct RunRecord;
}

class Form1 : public QWidget
{
    Q_OBJECT
public:
    explicit Form1(const QString &configPath, QWidget *parent = nullptr);

    // Start-up. False when a data file is unusable: the operator has been told
    // and the program must end without touching any file.
    bool Form_Load();

    // Handlers of the controls.
    void Picture1_Click(int index);
    void Picture2_Click();
    void Picture3_Click();
    void Picture4_Click();
    void Picture5_Click();
    void Label3_DblClick();
    void Label4_DblClick();
    void Timer1_Timer();

    // What the heat-status refresh found.
    struct StatusResult {
        bool someRegularOpen = false;
        bool heat7Ridden = false;
    };
    StatusResult RefreshHeatStatus();
    void DecideFinal(int t);

    // The clocks the heat screen measures with; tests hand fakes.
    void setOutside(race::Outside outside) { m_outside = outside; }

    // How the program ends and starts itself again; tests replace these.
    static std::function<void()> &QuitProgram();
    static std::function<bool(const QString &program, const QStringList &arguments)> &StartProgram();

    ui::PictureBox *heatIcon(int index) const { return m_picture1[size_t(index)]; }
    ui::Label *statusLabel(int index) const { return m_label1[size_t(index)]; }

private:
    void buildControls();
    void showRaceView(bool raceView);
    void setFinalStandingsFace();
    void setHeat7Face(bool active);
    void runHeat(const race::RunRecord *recovered);
    void offerRecovery();

    QString m_configPath;
    race::Outside m_outside = race::SystemOutside();
    std::array<ui::PictureBox *, 7> m_picture1{};
    std::array<ui::Label *, 7> m_label1{};
    ui::PictureBox *m_picture2 = nullptr;
    ui::PictureBox *m_picture3 = nullptr;
    ui::PictureBox *m_picture4 = nullptr;
    ui::PictureBox *m_picture5 = nullptr;
    ui::Label *m_label0 = nullptr;
    ui::Label *m_label2 = nullptr;
    ui::Label *m_label3 = nullptr;
    ui::Label *m_label4 = nullptr;
    QTimer *m_timer1 = nullptr;
};
