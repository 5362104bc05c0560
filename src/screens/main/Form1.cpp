/*
 * Runs the race's main screen: seven heat icons with their ridden status, the standings, start
 * list, draw and exit pictures, and a clock. Form_Load, called after construction, loads the race,
 * ranks the riders, may set up the final, and then offers to rebuild heats that their run files
 * show were left unfinished. A heat icon opens the heat screen for an unridden heat and VJizdaX
 * otherwise, and runHeat updates the screen after each heat. The screen shares
 * Module1::CurrentHeat with the screens it opens, and it sets Module1::RaceFinished when heat 7 is
 * ridden or the race is closed.
 */
#include "screens/main/Form1.h"

#include "race/Module1.h"
#include "race/Outside.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/Ranking.h"
#include "race/TextFile.h"
#include "race/heat/RunFile.h"
#include "screens/draw/DrawScreen.h"
#include "screens/heat/JizdaX.h"
#include "screens/results/Champion.h"
#include "screens/results/VJizdaX.h"
#include "screens/results/WinListina.h"
#include "screens/results/WinTable.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QProcess>
#include <QTimer>

namespace {

// Picture1_Click compares a heat's status label text with kNotRidden to choose the screen it
// opens, so these strings are both display text and state.
const QString kRidden = QStringLiteral("[ odjeta ]");
const QString kNotRidden = QStringLiteral("[ neodjeta ]");

struct Box {
    int left, top, width, height;
};

// Boxes are passed to ui::PlaceTw, one per heat; index 6 is heat 7.
const Box kHeatIcons[7] = {
    {120, 1015, 1455, 360},  {120, 1640, 1455, 350},  {1850, 1015, 1815, 360},
    {1840, 1640, 1695, 350}, {3960, 1015, 1455, 360}, {3960, 1640, 1650, 350},
    {5880, 1015, 1695, 360},
};
// The left and top of each heat's status label; buildControls fixes their width and height.
const int kStatusLabels[7][2] = {
    {460, 1320}, {580, 1920}, {2600, 1320}, {2520, 1920}, {4440, 1320}, {4600, 1920}, {6600, 1320},
};

ui::PictureBox *MakePicture(QWidget *parent, const QString &name, const Box &box,
                            const QString &art)
{
    auto *picture = new ui::PictureBox(parent);
    picture->setObjectName(name);
    ui::PlaceTw(picture, box.left, box.top, box.width, box.height);
    // The art is scaled to the picture's size after placement, so it fills the box.
    picture->setPicture(ui::ArtPixmap(art, picture->size()));
    picture->setFaceName(art);
    return picture;
}

QString ErrorTitle()
{
    return QStringLiteral("Grand Prix ZEVA");
}

} // namespace

// Returned by reference so the action can be replaced. QCoreApplication::exit only tells the event
// loop to stop, so std::exit then ends the process at once, and code after the call never runs.
std::function<void()> &Form1::QuitProgram()
{
    static std::function<void()> quit = [] {
        QCoreApplication::exit(0);
        std::exit(0);
    };
    return quit;
}

std::function<bool(const QString &, const QStringList &)> &Form1::StartProgram()
{
    static std::function<bool(const QString &, const QStringList &)> start =
        [](const QString &program, const QStringList &arguments) {
            // Starts the program detached in the current directory and returns whether it started.
            return QProcess::startDetached(program, arguments, QDir::currentPath());
        };
    return start;
}

Form1::Form1(const QString &configPath, QWidget *parent)
    : QWidget(parent)
    , m_configPath(configPath)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA"));
    setWindowIcon(ui::WindowIcon());
    ui::SetClientSizeTw(this, 7755, 3315);
    buildControls();
}

void Form1::buildControls()
{
    ui::AddBackground(this, QStringLiteral("main_background"));

    const QColor white(255, 255, 255);
    // Heat 7 starts with grey art. Each lambda captures its own index, so icon i reports heat i +
    // 1.
    for (int i = 0; i < 7; ++i) {
        const QString art = i == 6 ? QStringLiteral("main_heat7_grey")
                                   : QStringLiteral("main_heat%1").arg(i + 1);
        m_picture1[size_t(i)] =
            MakePicture(this, QStringLiteral("Picture1_%1").arg(i), kHeatIcons[i], art);
        connect(m_picture1[size_t(i)], &ui::PictureBox::clicked, this,
                [this, i] { Picture1_Click(i); });
        m_label1[size_t(i)] = ui::Label::Make(
            this, QStringLiteral("Label1_%1").arg(i), kNotRidden,
            ui::TwRect(kStatusLabels[i][0], kStatusLabels[i][1], 975, 255), ui::Arial(8.25, false),
            white, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Heat 7 stays disabled until DecideFinal sets up a runoff or RefreshHeatStatus finds it
    // ridden.
    m_picture1[6]->setEnabled(false);

    m_picture2 = MakePicture(this, QStringLiteral("Picture2"), {3440, 2740, 2760, 375},
                             QStringLiteral("main_standings"));
    m_picture3 = MakePicture(this, QStringLiteral("Picture3"), {160, 2740, 2775, 375},
                             QStringLiteral("main_startlist"));
    m_picture4 = MakePicture(this, QStringLiteral("Picture4"), {6720, 2740, 760, 375},
                             QStringLiteral("main_exit"));
    m_picture5 = MakePicture(this, QStringLiteral("Picture5"), {740, 2000, 5200, 900},
                             QStringLiteral("main_draw"));
    connect(m_picture2, &ui::PictureBox::clicked, this, &Form1::Picture2_Click);
    connect(m_picture3, &ui::PictureBox::clicked, this, &Form1::Picture3_Click);
    connect(m_picture4, &ui::PictureBox::clicked, this, &Form1::Picture4_Click);
    connect(m_picture5, &ui::PictureBox::clicked, this, &Form1::Picture5_Click);

    m_label3 = ui::Label::Make(this, QStringLiteral("Label3"), QStringLiteral("Uzavřít závod"),
                               ui::TwRect(6750, 1560, 855, 135), ui::Arial(6, true), white,
                               Qt::AlignCenter);
    connect(m_label3, &ui::Label::doubleClicked, this, &Form1::Label3_DblClick);
    m_label4 = ui::Label::Make(this, QStringLiteral("Label4"), QStringLiteral("Reset"),
                               ui::TwRect(0, 3160, 495, 135), ui::Arial(6.75, true), white,
                               Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_label4, &ui::Label::doubleClicked, this, &Form1::Label4_DblClick);
    // This text is replaced at once by the Timer1_Timer call in Form_Load.
    m_label0 = ui::Label::Make(this, QStringLiteral("Label0"), QStringLiteral("12.9.1999 - 13:54:37"),
                               ui::TwRect(6020, 0, 1695, 255), ui::Arial(8.25, true), white,
                               Qt::AlignRight | Qt::AlignVCenter);
    // Credit line and decorations below the visible area, as designed.
    m_label2 = ui::Label::Make(this, QStringLiteral("Label2"), QStringLiteral("Grand Prix ZEVA"),
                               ui::TwRect(5760, 3540, 1335, 255), ui::Arial(8.25, true),
                               palette().color(QPalette::WindowText),
                               Qt::AlignRight | Qt::AlignVCenter);
    m_label2->setAutoFillBackground(true);
    m_label2->setAttribute(Qt::WA_TranslucentBackground, false);
    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    line1->setGeometry(ui::Tw(120), ui::Tw(3645), ui::Tw(5640 - 120), 1);
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("Line2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setGeometry(ui::Tw(7200), ui::Tw(3650), ui::Tw(7560 - 7200), 1);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    // A single-shot precise timer: Timer1_Timer restarts it with a new interval each time.
    m_timer1->setTimerType(Qt::PreciseTimer);
    m_timer1->setSingleShot(true);
    connect(m_timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
}

// Returns false when the race cannot be loaded, after the message has been shown.
bool Form1::Form_Load()
{
    using namespace Module1;
    ui::CentreOnDesktop(this);
    race::ResetRaceState();
    // Cleared before RefreshHeatStatus, which sets it to 1 only if heat 7 was ridden.
    RaceFinished = 0;
    m_label3->hide();

    QString error;
    if (!race::LoadRace(m_configPath, &error)) {
        ui::ShowMessage(this, ErrorTitle(), error + QStringLiteral("\n\nProgram bude ukončen."),
                        ui::BoxIcon::Stop);
        return false;
    }
    showRaceView(race::FileExists(race::DataPath(QStringLiteral("roster.dat"))));

    const int t = race::RankRiders();
    const StatusResult status = RefreshHeatStatus();
    // For example, after a restart with all six regular heats ridden and no heat 7, DecideFinal
    // shows the close label and sets up either the runoff or the final standings.
    if (!status.someRegularOpen && RaceFinished == 0)
        DecideFinal(t);
    if (RaceFinished == 1)
        m_label3->hide();
    // A direct call shows the time at once and starts the timer chain.
    Timer1_Timer();
    // Recovery comes last, so the screen already shows the loaded state before any heat is
    // rebuilt.
    offerRecovery();
    return true;
}

// Heats left unfinished by a crash, found by their run files.
void Form1::offerRecovery()
{
    using State = race::RunFileCheck::State;
    // Without roster.dat no draw exists, so there are no heats to recover.
    if (!race::FileExists(race::DataPath(QStringLiteral("roster.dat"))))
        return;
    for (int heat = 1; heat <= 7; ++heat) {
        const race::RunFileCheck check = race::CheckRunFile(heat);
        // A stale run file is backed up with no error output, so a failure here goes unreported.
        if (check.state == State::Stale) {
            // Stored, but the program ended before the run file was removed.
            race::BackUpRunFile(heat, nullptr);
        } else if (check.state == State::Damaged) {
            ui::ShowMessage(this, ErrorTitle(),
                            QStringLiteral("Záznam rozpracované jízdy %1 nelze přečíst, jízdu "
                                           "nelze obnovit.\n%2\n\nSoubor zůstává beze změny ke "
                                           "kontrole; jízda %1 zůstává neodjetá.")
                                .arg(heat)
                                .arg(check.error),
                            ui::BoxIcon::Warning);
        } else if (check.state == State::Unfinished) {
            if (ui::AskOkCancel(this, QStringLiteral("Jízda %1").arg(heat),
                                QStringLiteral("Jízda %1 nebyla dokončena. Obnovit?").arg(heat),
                                ui::BoxIcon::Warning)) {
                // Must be set before runHeat, because the heat screen runs heat CurrentHeat.
                Module1::CurrentHeat = std::int16_t(heat);
                runHeat(&check.record);
                // A recovered heat skips the backup below, since its run file now belongs to the
                // heat screen.
                continue;
            }
            QString error;
            // A declined heat's run file is backed up. A failure is reported, and the loop goes on
            // with the next heat.
            if (!race::BackUpRunFile(heat, &error))
                ui::ShowMessage(this, ErrorTitle(),
                                QStringLiteral("Záznam jízdy %1 se nepodařilo odložit do "
                                               "zálohy.\n%2")
                                    .arg(heat)
                                    .arg(error),
                                ui::BoxIcon::Warning);
        }
    }
    // A recovered heat may have finished the race, so the close label is hidden again.
    if (Module1::RaceFinished == 1)
        m_label3->hide();
}

void Form1::showRaceView(bool raceView)
{
    // The draw picture appears only before the draw; the exit picture is always shown.
    m_picture5->setVisible(!raceView);
    m_label4->setVisible(raceView);
    for (int i = 0; i < 7; ++i) {
        m_picture1[size_t(i)]->setVisible(raceView);
        m_label1[size_t(i)]->setVisible(raceView);
    }
    m_picture2->setVisible(raceView);
    m_picture3->setVisible(raceView);
    m_picture4->setVisible(true);
}

void Form1::setFinalStandingsFace()
{
    m_picture2->setPicture(ui::RuntimePicture(
        QStringLiteral("konecne.jpg"), ui::ArtPixmap(QStringLiteral("main_final"), m_picture2->size())));
    m_picture2->setFaceName(QStringLiteral("konecne.jpg"));
}

void Form1::setHeat7Face(bool active)
{
    ui::PictureBox *icon = m_picture1[6];
    const QString file = active ? QStringLiteral("ikona-jizda7a.jpg") : QStringLiteral("ikona-jizda7n.jpg");
    const QString art = active ? QStringLiteral("main_heat7_active") : QStringLiteral("main_heat7_inactive");
    icon->setPicture(ui::RuntimePicture(file, ui::ArtPixmap(art, icon->size())));
    icon->setFaceName(file);
}

// Heats 1 to 6 take their labels from the scan. A ridden heat 7 also sets RaceFinished to 1,
// switches to the final standings face and enables its icon; nothing here sets RaceFinished back
// to 0.
Form1::StatusResult Form1::RefreshHeatStatus()
{
    StatusResult result;
    const race::HeatStatus status = race::ScanHeatStatus();
    for (int h = 1; h <= 6; ++h)
        m_label1[size_t(h - 1)]->setText(status.ridden[h] ? kRidden : kNotRidden);
    result.someRegularOpen = status.someRegularOpen;
    if (status.heat7Ridden) {
        m_label1[6]->setText(kRidden);
        Module1::RaceFinished = 1;
        setFinalStandingsFace();
        setHeat7Face(true);
        m_picture1[6]->setEnabled(true);
        result.heat7Ridden = true;
    } else {
        m_label1[6]->setText(kNotRidden);
    }
    return result;
}

void Form1::DecideFinal(int t)
{
    // The close label is shown before deciding, so the race can be closed whichever way the
    // decision goes.
    m_label3->show();
    const race::FinalDecision decision = race::DecideFinal(t);
    if (decision.runoff) {
        setHeat7Face(true);
        m_picture1[6]->setEnabled(true);
        // A failed save is only reported; heat 7 stays enabled.
        if (!decision.ok)
            ui::ShowMessage(this, ErrorTitle(),
                            QStringLiteral("Nasazení rozjížďky se nepodařilo uložit.\n") + decision.error,
                            ui::BoxIcon::Stop);
    } else {
        setFinalStandingsFace();
    }
}

void Form1::Picture1_Click(int index)
{
    using namespace Module1;
    CurrentHeat = std::int16_t(index + 1);
    // Any label text other than kNotRidden counts as ridden.
    if (m_label1[size_t(index)]->text() != kNotRidden) {
        ui::ShowCentredModal<VJizdaX>(this);
    } else {
        runHeat(nullptr);
    }
    if (RaceFinished == 1)
        m_label3->hide();
}

// Runs heat CurrentHeat on the heat screen, afresh or rebuilt from its run
// file, then brings the main screen up to date.
void Form1::runHeat(const race::RunRecord *recovered)
{
    using namespace Module1;
    // The heat screen is modal, so the status refresh and ranking below run only after it closes.
    ui::ShowCentredModal<JizdaX>(this, recovered);
    const StatusResult status = RefreshHeatStatus();
    const int t = race::RankRiders();
    // A ridden heat 7 has just set RaceFinished to 1, so the second block is skipped and Champion
    // opens only once.
    if (status.heat7Ridden)
        ui::ShowCentredModal<Champion>(this);
    // When the last regular heat has just been ridden, the final is decided; Champion follows only
    // if the race is finished by then.
    if (!status.someRegularOpen && RaceFinished == 0) {
        DecideFinal(t);
        if (RaceFinished == 1)
            ui::ShowCentredModal<Champion>(this);
    }
}

void Form1::Picture2_Click()
{
    ui::ShowCentredModal<WinTable>(this);
}

void Form1::Picture3_Click()
{
    ui::ShowCentredModal<WinListina>(this);
}

void Form1::Picture4_Click()
{
    QuitProgram()();
}

void Form1::Picture5_Click()
{
    race::RaceDay day;
    // The draw screen gets a fresh RaceDay and the system random source.
    ui::ShowCentredModal<DrawScreen>(this, day, *race::SystemOutside().random);
    // The draw counts as done only if roster.dat exists once the screen closes.
    if (!race::FileExists(race::DataPath(QStringLiteral("roster.dat"))))
        return;
    m_picture5->hide();
    for (int i = 0; i < 7; ++i) {
        m_picture1[size_t(i)]->show();
        m_label1[size_t(i)]->show();
    }
    m_picture1[6]->setEnabled(false);
    m_picture2->show();
    m_picture3->show();
    m_label4->show();
}

void Form1::Label4_DblClick()
{
    if (!ui::AskOkCancel(this, QStringLiteral("RESET"), QStringLiteral("Resetovat databáze?"),
                         ui::BoxIcon::Stop))
        return;

    // State files in the order they are cleared away, each with its backup;
    // the run files of unfinished heats go last.
    QList<std::pair<QString, QString>> names;
    // Each entry pairs a data file with the backup it is copied to; the names are resolved by
    // race::DataPath.
    for (const QString &name : {QStringLiteral("table"), QStringLiteral("roster"), QStringLiteral("extra")})
        names.append({name + QStringLiteral(".dat"), name + QStringLiteral(".bak")});
    for (int n = 1; n <= 7; ++n)
        names.append({race::HeatFileName(n), race::HeatBackupName(n)});
    for (int n = 1; n <= 7; ++n)
        names.append({race::RunFileName(n), race::RunBackupName(n)});

    // Every present file is backed up before any is deleted: one failed copy
    // then leaves the whole race as it was.
    QStringList present;
    for (const auto &[name, backup] : std::as_const(names)) {
        const QString dat = race::DataPath(name);
        if (!race::FileExists(dat))
            continue;
        QString error;
        // A failed copy returns before any file is deleted.
        if (!race::CopyFileReplacing(dat, race::DataPath(backup), &error)) {
            ui::ShowMessage(this, QStringLiteral("RESET"),
                            QStringLiteral("Záloha souboru \u201E%1\u201C se nepodařila, nic nebylo "
                                           "smazáno.\n%2")
                                .arg(dat, error),
                            ui::BoxIcon::Stop);
            return;
        }
        present.append(dat);
    }
    for (const QString &dat : std::as_const(present)) {
        QFile file(dat);
        // A failed deletion stops the reset partway: earlier files are already gone, their backups
        // remain, and the program is not restarted.
        if (!file.remove()) {
            ui::ShowMessage(this, QStringLiteral("RESET"),
                            QStringLiteral("Soubor \u201E%1\u201C nelze smazat: %2\nZáloha je uložena "
                                           "vedle něj; program nebude restartován.")
                                .arg(dat, file.errorString()),
                            ui::BoxIcon::Stop);
            return;
        }
    }
    // Restarts with the same arguments minus the program path (mid(1)), then quits. Whether the
    // start succeeded is not checked.
    StartProgram()(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    QuitProgram()();
}

void Form1::Label3_DblClick()
{
    using namespace Module1;
    if (!ui::AskOkCancel(this, QStringLiteral("END"), QStringLiteral("Ukončit závod?"),
                         ui::BoxIcon::Stop))
        return;
    // The closing is stored before anything is shown, so it cannot be lost.
    QString error;
    // The heat 7 file is written before any state changes, so a failed write leaves the race open
    // and unchanged.
    if (!race::WriteLines(race::DataPath(race::HeatFileName(7)),
                          {QStringLiteral("Jízda zrušena"), QStringLiteral("00,00")}, &error)) {
        ui::ShowMessage(this, QStringLiteral("END"),
                        QStringLiteral("Závod nelze uzavřít.\n") + error, ui::BoxIcon::Stop);
        return;
    }
    RaceFinished = 1;
    setFinalStandingsFace();
    ui::ShowCentredModal<Champion>(this);
    // Heat 7 gets its inactive face and is disabled, so the closed race cannot start it.
    setHeat7Face(false);
    m_picture1[6]->setEnabled(false);
    m_label3->hide();
}

void Form1::Timer1_Timer()
{
    const QDateTime now = QDateTime::currentDateTime();
    m_label0->setText(now.toString(QStringLiteral("d.M.yyyy - H:mm:ss")));
    // Wake just after the next second turns, not every millisecond.
    const int msInSecond = now.time().msec();
    // For example, at 250 ms into a second the timer fires 1000 - 250 + 3 = 753 ms later, 3 ms
    // after the next second begins.
    m_timer1->start(1000 - msInSecond + 3);
}
