#include "screens/main/MainScreen.h"

#include "race/RaceFiles.h"
#include "race/entries/DriversFile.h"

#include "screens/draw/DrawScreen.h"
#include "screens/entries/EntriesScreen.h"
#include "screens/heat/HeatScreen.h"
#include "screens/results/ChampionScreen.h"
#include "screens/results/HeatResultsScreen.h"
#include "screens/results/StandingsScreen.h"
#include "screens/results/StartListScreen.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QTimer>

namespace {

QString ErrorTitle()
{
    return QStringLiteral("Grand Prix ZEVA");
}

} // namespace

QString MainScreen::HeatStatusText(bool ridden)
{
    return ridden ? QStringLiteral("[ odjeta ]") : QStringLiteral("[ neodjeta ]");
}

MainScreen::MainScreen(race::Outside outside, const QString &configPath, QWidget *parent)
    : QWidget(parent)
    , m_outside(outside)
    , m_configPath(configPath)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA"));
    setWindowIcon(ui::WindowIcon());
    ui::SetClientSizeTw(this, 7755, 3315);
    buildControls();
}

bool MainScreen::start()
{
    ui::CentreOnDesktop(this);
    m_closeRaceLabel->hide();

    // A lock from another computer is taken over, and a data folder outside
    // the race's own folder is used, only when the operator agrees; Storno
    // is the default.
    const auto ask = [this](const QString &question) {
        return ui::AskOkCancel(this, ErrorTitle(), question, ui::BoxIcon::Warning);
    };
    m_day.setLockQuestion(ask);
    m_folderDeclined = false;
    m_day.setFolderQuestion([this, ask](const QString &question) {
        m_folderDeclined = !ask(question);
        return !m_folderDeclined;
    });
    QString error;
    if (!m_day.load(m_configPath, &error)) {
        // The operator chose not to go on: nothing is wrong to tell.
        if (!m_folderDeclined)
            ui::ShowMessage(this, ErrorTitle(), error + QStringLiteral("\n\nProgram bude ukončen."),
                            ui::BoxIcon::Stop);
        return false;
    }
    // What loading found odd without refusing the race, said once.
    if (const QStringList warnings = m_day.loadWarnings(); !warnings.isEmpty())
        ui::ShowMessage(this, ErrorTitle(), warnings.join(QStringLiteral("\n\n")), ui::BoxIcon::Warning);
    // Where the race's files are, for the operator who wonders which copy he
    // is working on: over the whole screen, moving nothing.
    setToolTip(QStringLiteral("Složka dat: ") + race::DataFolderShown(m_day.folder().prefix()));
    showRaceView(m_day.hasStartList());
    refreshHeatStatus();
    if (m_day.decisionDue())
        decideRace();
    if (m_day.isFinished())
        m_closeRaceLabel->hide();
    clockTick();
    offerRecovery();
    openEntriesWhenNone();
    return true;
}

// A race without a start list and without riders starts with its entries,
// once the main screen is up behind them.
void MainScreen::openEntriesWhenNone()
{
    if (m_day.hasStartList() || !race::entries::ReadEntries(m_day.folder()).names.isEmpty())
        return;
    QTimer::singleShot(0, this, &MainScreen::openEntries);
}

void MainScreen::openEntries()
{
    ui::ShowCentredModal<EntriesScreen>(this, m_day);
}

// The champion screen; the board shows the champion's own moment while it
// is up, the final standings after it.
void MainScreen::showChampion()
{
    emit screenShown(OnScreen::Champion, 0);
    ui::ShowCentredModal<ChampionScreen>(this, m_day);
    emit screenShown(OnScreen::Main, 0);
}

// Heats left unfinished by a crash, found by their run files.
void MainScreen::offerRecovery()
{
    for (const race::UnfinishedHeat &unfinished : m_day.unfinishedHeats()) {
        const int heat = unfinished.heat;
        if (unfinished.damaged) {
            ui::ShowMessage(this, ErrorTitle(),
                            QStringLiteral("Záznam rozpracované jízdy %1 nelze přečíst, jízdu "
                                           "nelze obnovit.\n%2\n\nSoubor zůstává beze změny ke "
                                           "kontrole; jízda %1 zůstává neodjetá.")
                                .arg(heat)
                                .arg(unfinished.error),
                            ui::BoxIcon::Warning);
            continue;
        }
        if (ui::AskOkCancel(this, QStringLiteral("Jízda %1").arg(heat),
                            QStringLiteral("Jízda %1 nebyla dokončena. Obnovit?").arg(heat),
                            ui::BoxIcon::Warning, ui::DefaultAnswer::Ok)) {
            runHeat(heat, &unfinished.record);
            continue;
        }
        QString error;
        if (!m_day.setAsideRunFile(heat, &error))
            ui::ShowMessage(this, ErrorTitle(),
                            QStringLiteral("Záznam jízdy %1 se nepodařilo odložit do "
                                           "zálohy.\n%2")
                                .arg(heat)
                                .arg(error),
                            ui::BoxIcon::Warning);
    }
    if (m_day.isFinished())
        m_closeRaceLabel->hide();
}

void MainScreen::showRaceView(bool raceView)
{
    m_drawButton->setVisible(!raceView);
    m_entriesHint->setVisible(!raceView);
    m_resetLabel->setVisible(raceView);
    for (int i = 0; i < race::kHeatCount; ++i) {
        m_heatIcons[size_t(i)]->setVisible(raceView);
        m_heatStatusLabels[size_t(i)]->setVisible(raceView);
    }
    m_standingsButton->setVisible(raceView);
    m_startListButton->setVisible(raceView);
    m_exitButton->setVisible(true);
}

void MainScreen::showFinalStandingsFace()
{
    m_standingsButton->setPicture(ui::RuntimePicture(
        QStringLiteral("konecne.jpg"),
        ui::ArtPixmap(QStringLiteral("main_final"), m_standingsButton->size())));
    m_standingsButton->setFaceName(QStringLiteral("konecne.jpg"));
}

void MainScreen::showRunoffFace(bool active)
{
    ui::PictureBox *icon = m_heatIcons[kRunoffIcon];
    const QString file = active ? QStringLiteral("ikona-jizda7a.jpg") : QStringLiteral("ikona-jizda7n.jpg");
    const QString art = active ? QStringLiteral("main_heat7_active") : QStringLiteral("main_heat7_inactive");
    icon->setPicture(ui::RuntimePicture(file, ui::ArtPixmap(art, icon->size())));
    icon->setFaceName(file);
}

// Ranks the riders again and shows which heats are ridden; a ridden run-off
// makes the standings final.
race::HeatStatus MainScreen::refreshHeatStatus()
{
    const race::HeatStatus status = m_day.refresh();
    for (int heat = 1; heat <= race::kRegularHeats; ++heat)
        setHeatShownRidden(heat, status.ridden[size_t(heat)]);
    setHeatShownRidden(race::kRunoffHeat, status.heat7Ridden);
    if (status.heat7Ridden) {
        showFinalStandingsFace();
        showRunoffFace(true);
        m_heatIcons[kRunoffIcon]->setEnabled(true);
    }
    return status;
}

void MainScreen::setHeatShownRidden(int heat, bool ridden)
{
    m_heatShownRidden[size_t(heat - 1)] = ridden;
    m_heatStatusLabels[size_t(heat - 1)]->setText(HeatStatusText(ridden));
}

// Heats 1 to 6 are ridden: one leader wins, two or more ride the run-off.
void MainScreen::decideRace()
{
    m_closeRaceLabel->show();
    const race::FinalDecision decision = m_day.decide(*m_outside.random);
    if (decision.runoff) {
        showRunoffFace(true);
        m_heatIcons[kRunoffIcon]->setEnabled(true);
        if (!decision.ok)
            ui::ShowMessage(this, ErrorTitle(),
                            QStringLiteral("Nasazení rozjížďky se nepodařilo uložit.\n") + decision.error,
                            ui::BoxIcon::Stop);
    } else {
        showFinalStandingsFace();
    }
}

void MainScreen::heatChosen(int heat)
{
    if (m_heatShownRidden[size_t(heat - 1)])
        showHeatResults(heat);
    else
        runHeat(heat, nullptr);
    if (m_day.isFinished())
        m_closeRaceLabel->hide();
}

// A ridden heat's results, on the board too while they are up.
void MainScreen::showHeatResults(int heat)
{
    emit screenShown(OnScreen::HeatResults, heat);
    ui::ShowCentredModal<HeatResultsScreen>(this, m_day, heat);
    emit screenShown(OnScreen::Main, 0);
}

// Runs a heat on the heat screen, afresh or rebuilt from its run file, then
// brings the main screen up to date: a heat stored shows its results, and a
// race decided by this heat ends with the champion.
void MainScreen::runHeat(int heat, const race::RunRecord *recovered)
{
    ui::ShowCentredModalLoaded<HeatScreen>(
        this,
        [this](HeatScreen &screen) {
            connect(&screen, &HeatScreen::heatChanged, this, &MainScreen::heatChanged);
            connect(&screen, &HeatScreen::clockTicked, this, &MainScreen::clockTicked);
            emit heatChanged(screen.heat());
        },
        m_day, m_outside, heat, recovered);
    emit screenShown(OnScreen::Main, 0);
    const race::HeatStatus status = refreshHeatStatus();
    if (status.ridden[size_t(heat)])
        showHeatResults(heat);
    if (status.heat7Ridden)
        showChampion();
    if (m_day.decisionDue()) {
        decideRace();
        if (m_day.isFinished())
            showChampion();
    }
}

void MainScreen::openStandings()
{
    ui::ShowCentredModal<StandingsScreen>(this, m_day);
}

void MainScreen::openStartList()
{
    ui::ShowCentredModal<StartListScreen>(this, m_day);
}

void MainScreen::exitProgram()
{
    m_outside.process->quit();
}

void MainScreen::openDraw()
{
    ui::ShowCentredModal<DrawScreen>(this, m_day, *m_outside.random);
    if (!m_day.hasStartList())
        return;
    showRaceView(true);
    m_heatIcons[kRunoffIcon]->setEnabled(false);
}

void MainScreen::resetRace()
{
    if (!ui::AskOkCancel(this, QStringLiteral("RESET"), QStringLiteral("Resetovat databáze?"),
                         ui::BoxIcon::Stop))
        return;
    QString error;
    if (!m_day.reset(&error)) {
        ui::ShowMessage(this, QStringLiteral("RESET"), error, ui::BoxIcon::Stop);
        return;
    }
    m_outside.process->startAgain();
    m_outside.process->quit();
}

void MainScreen::closeRace()
{
    if (!ui::AskOkCancel(this, QStringLiteral("END"), QStringLiteral("Ukončit závod?"),
                         ui::BoxIcon::Stop))
        return;
    QString error;
    if (!m_day.closeRace(&error)) {
        ui::ShowMessage(this, QStringLiteral("END"),
                        QStringLiteral("Závod nelze uzavřít.\n") + error, ui::BoxIcon::Stop);
        return;
    }
    showFinalStandingsFace();
    showChampion();
    showRunoffFace(false);
    m_heatIcons[kRunoffIcon]->setEnabled(false);
    m_closeRaceLabel->hide();
}

void MainScreen::clockTick()
{
    const QDateTime now = m_outside.clock->now();
    m_clockLabel->setText(now.toString(QStringLiteral("d.M.yyyy - H:mm:ss")));
    // Wake just after the next second turns, not every millisecond.
    m_clockTimer->start(1000 - now.time().msec() + 3);
}
