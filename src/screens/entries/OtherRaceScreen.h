#pragma once
// "Jezdci z jiného závodu": the riders of another race day, each with a tick,
// to be entered again. The day is a day of the season or a race folder the
// operator picks (the race's folder, its configuration's folder or its data
// folder). Hands back the ticked names; adds nothing itself.

#include "race/entries/OtherRaces.h"
#include "ui/ShowCentredModal.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace ui {
class Label;
}

class OtherRaceScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // seasonDays: the season's other days, offered first; picked receives the
    // ticked names when the operator adds them, and must outlive the screen.
    OtherRaceScreen(QWidget *owner, const QList<race::entries::SeasonRaceDay> &seasonDays, QStringList *picked);

private slots:
    void seasonDayChosen(int index);
    void folderGiven();
    void chooseFolder();
    void addTicked();

private:
    void buildControls();
    void showRidersOf(const QString &picked);

    QList<race::entries::SeasonRaceDay> m_seasonDays;
    QStringList *m_picked;
    QComboBox *m_seasonDayBox = nullptr;
    QLineEdit *m_folderEdit = nullptr;
    QPushButton *m_chooseButton = nullptr;
    QListWidget *m_riderList = nullptr;
    ui::Label *m_messageLabel = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_backButton = nullptr;
};
