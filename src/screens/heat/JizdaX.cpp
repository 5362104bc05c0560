/*
 * Runs the lap counter of one heat on fixed twips geometry: the heat number comes from
 * Module1::CurrentHeat and its setup, recovery and confirmation from race:: free functions. Mouse
 * and key handlers change a race::HeatHistory, then acted() renders the view, paints it at once
 * and writes the run file. The screen itself decides whether the run file on disk is its own,
 * whether a file it did not write must be backed up first, and when a write fault may be told.
 * Held lane keys are tracked by key identity so that each physical press counts once. Elapsed time
 * comes from an exchangeable monotonic source, and after confirmation the results screen VJizdaX
 * follows.
 */
#include "screens/heat/JizdaX.h"

#include "race/Module1.h"
#include "race/heat/HeatFiles.h"
#include "race/heat/RunFile.h"
#include "screens/heat/ClickLabel.h"
#include "screens/heat/LaneButton.h"
#include "screens/results/VJizdaX.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTime>
#include <QTimer>

namespace {

// kGreen is used for the banner, headings, rows and clocks, kWhite for the small lane labels, and
// kGreyed for disabled text.
const QColor kGreen(0, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kGreyed(128, 128, 128);

// Twips positions of the lane controls, element i (lane i + 1).
int Command3Left(int i) { return i % 2 == 0 ? 2040 : 7200; }
// Even elements (lanes 1, 3, 5, 7, 9) sit in the left column and odd ones in the right; the same
// split drives the other Left functions.
int Picture1Left(int i) { return i % 2 == 0 ? 760 : 10680; }
int Label10Left(int i) { return i % 2 == 0 ? 1680 : 10440; }
// Odd elements are at 8520; even ones at 3360 for i ≤ 2 (lanes 1 and 3) and at 3480 from lane 5
// on.
int Label6Left(int i) { return i % 2 != 0 ? 8520 : (i <= 2 ? 3360 : 3480); }
// Element 9 (lane 10) starts at 9600 instead of 9480, and its box is 735 wide instead of 855 (see
// its TwRect below).
int Label5Left(int i) { return i % 2 == 0 ? 4320 : (i == 9 ? 9600 : 9480); }

// The running-order rows, and the smallest size a long name is shrunk to.
constexpr double kRowPoints = 8.25;
// The floor for ShrinkFontToFit, so a very long name stays readable.
constexpr double kSmallestRowPoints = 6.0;

// The full-size row font that render() resets a row to before shrinking it for a new name.
QFont RowFont()
{
    return ui::Arial(kRowPoints, true);
}

// Adds vertical centring to the given horizontal alignment and greys the text while the label is
// disabled.
ui::Label *MakeLabel(QWidget *parent, const QString &name, const QString &text,
                     const QRect &geometry, double points, const QColor &colour,
                     Qt::Alignment alignment)
{
    ui::Label *label = ui::Label::Make(parent, name, text, geometry, ui::Arial(points, true),
                                       colour, alignment | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, kGreyed);
    label->setPalette(pal);
    return label;
}

// The caption font is set only for points > 0; START passes 0 because it shows a picture instead
// of a caption.
LaneButton *MakeButton(QWidget *parent, const QString &name, const QRect &geometry,
                       double points, const QColor &face)
{
    auto *button = new LaneButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    if (points > 0)
        button->setCaptionFont(ui::Arial(points, true));
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, kGreyed);
    button->setPalette(pal);
    return button;
}

// The lane of a key: the digits 1 to 9 and 0, on the main keys or the keypad,
// and the same keys of the Czech layout unshifted (+ ě š č ř ž ý á í é).
// 0 when the key is none of them.
int LaneForKey(const QKeyEvent *event)
{
    // Key_1..Key_9 give lanes 1 to 9 and Key_0 gives 10; this is checked before the keypad test,
    // so keypad digits count too. Any other keypad key gives 0. Otherwise the single lower-cased
    // character is looked up in czechRow: "+" is lane 1, "ř" (index 4) lane 5, "é" (index 9) lane
    // 10.
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return key - Qt::Key_1 + 1;
    if (key == Qt::Key_0)
        return 10;
    if (event->modifiers() & Qt::KeypadModifier)
        return 0;   // the keypad's "+" is no lane
    static const QString czechRow = QStringLiteral("+ěščřžýáíé");
    const QString text = event->text().toLower();
    if (text.size() != 1)
        return 0;
    const qsizetype at = czechRow.indexOf(text.at(0));
    return at < 0 ? 0 : int(at) + 1;
}

// What tells a held key from another: its scan code where the platform has
// one (the same for the key with and without Shift), otherwise its lane.
quint64 KeyIdentity(const QKeyEvent *event, int lane)
{
    // A scan code is tagged with bit 32 so it can never equal a bare lane number 1 to 10. Press
    // and release match even when Shift changes the key or its text in between.
    return event->nativeScanCode() != 0 ? (quint64(1) << 32) | event->nativeScanCode()
                                        : quint64(lane);
}

QString HeatTitle(int heat)
{
    return QStringLiteral("Jízda %1").arg(heat);
}

} // namespace

// One function-local Clocks serves every JizdaX. Its monotonic timer starts on the first call, so
// early readings are near 0. The time of day is local milliseconds since midnight from QTime.
JizdaX::Clocks &JizdaX::DefaultClocks()
{
    static Clocks clocks{
        [] {
            static QElapsedTimer timer;
            if (!timer.isValid())
                timer.start();
            return timer.elapsed();
        },
        [] { return qint64(QTime::currentTime().msecsSinceStartOfDay()); },
    };
    return clocks;
}

// The client area is 11940 × 7890 twips on a pink window. When Form_Load fails, after it has shown
// its message, the screen is aborted instead of shown.
JizdaX::JizdaX(QWidget *owner, const race::RunRecord *recovered)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("JizdaX"));
    ui::SetClientSizeTw(this, 11940, 7890);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    buildControls();
    if (!Form_Load(recovered))
        abortLoad();
}

void JizdaX::buildControls()
{
    using ui::TwRect;
    ui::AddBackground(this, QStringLiteral("heat_background"));

    // Labels first: buttons and pictures lie above them.
    m_label1 = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Jízda 1"),
                         TwRect(6000, 200, 3015, 375), 15.75, kGreen, Qt::AlignHCenter);
    // Lane element i lies 600 twips below element i - 1; every lane control adds the same top.
    for (int i = 0; i < race::kMaxLanes; ++i) {
        const int top = 600 * i;
        const auto n = QString::number(i);
        m_label10[size_t(i)] = MakeLabel(this, QStringLiteral("Label10_") + n, QStringLiteral("DNF"),
                                         TwRect(Label10Left(i), 840 + top, 255, 135), 6, kWhite,
                                         Qt::AlignLeft);
        m_label6[size_t(i)] = MakeLabel(this, QStringLiteral("Label6_") + n,
                                        QStringLiteral("Odjeto: 5"),
                                        TwRect(Label6Left(i), 1080 + top, 855, 255), 8.25, kWhite,
                                        Qt::AlignRight);
        m_label5[size_t(i)] = MakeLabel(this, QStringLiteral("Label5_") + n,
                                        QStringLiteral("Zbývá: 5"),
                                        TwRect(Label5Left(i), 1080 + top, i == 9 ? 735 : 855, 255),
                                        8.25, kWhite, Qt::AlignRight);
        // Rows 0 to 4 stand in a column at 960 and rows 5 to 9 at 3120, each 240 twips apart: i =
        // 7 gives x 3120, y 6480 + 240 × 2 = 6960.
        m_label8[size_t(i)] = MakeLabel(this, QStringLiteral("Label8_") + n,
                                        QStringLiteral("%1.").arg(i + 1),
                                        TwRect(i < 5 ? 960 : 3120, 6480 + 240 * (i % 5), 2055, 255),
                                        kRowPoints, kGreen, Qt::AlignLeft);
        // The handler gets the 0-based element and adds 1 itself.
        connect(m_label10[size_t(i)], &ui::Label::doubleClicked, this,
                [this, i] { Label10_DblClick(i); });
    }
    m_label3 = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Průběžné pořadí"),
                         TwRect(960, 6240, 3015, 255), 8.25, kGreen, Qt::AlignLeft);
    m_label7 = MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("Kolo"),
                         TwRect(5400, 6740, 2295, 735), 32.25, kGreen, Qt::AlignHCenter);
    m_label2 = MakeLabel(this, QStringLiteral("Label2"), QString(),
                         TwRect(7920, 6740, 3735, 735), 32.25, kGreen, Qt::AlignHCenter);
    m_label4 = MakeLabel(this, QStringLiteral("Label4"), QString(),
                         TwRect(9240, 7560, 2415, 255), 9.75, kWhite, Qt::AlignHCenter);
    m_label9 = MakeLabel(this, QStringLiteral("Label9"), QStringLiteral("Cancel"),
                         TwRect(120, 7740, 375, 135), 6, kWhite, Qt::AlignLeft);
    connect(m_label9, &ui::Label::doubleClicked, this, &JizdaX::Label9_DblClick);
    // "Zpět" beside "Cancel", in the same small white type.
    m_label11 = new ClickLabel(this);
    m_label11->setObjectName(QStringLiteral("Label11"));
    m_label11->setText(QStringLiteral("Zpět"));
    m_label11->setGeometry(TwRect(600, 7740, 375, 135));
    m_label11->setFont(m_label9->font());
    m_label11->setPalette(m_label9->palette());
    m_label11->setAlignment(m_label9->alignment());
    m_label11->setToolTip(QStringLiteral("Vrátit poslední akci (Ctrl+Z); znovu provést: Ctrl+Y"));
    m_label11->hide();
    connect(m_label11, &ClickLabel::clicked, this, &JizdaX::Label11_Click);

    // The photo takes the top-left corner and its picture is scaled to the placed size.
    m_picture2 = new ui::PictureBox(this);
    m_picture2->setObjectName(QStringLiteral("Picture2"));
    ui::PlaceTw(m_picture2, 0, 0, 1935, 3800);
    m_picture2->unsetCursor();
    m_picture2->setPicture(ui::ArtPixmap(QStringLiteral("heat_kart_photo"), m_picture2->size()));
    m_picture2->setFaceName(QStringLiteral("heat_kart_photo"));

    // The same 900 × 495 twips as each lane picture placed below, so the faces need no rescaling
    // when swapped.
    const QSize faceSize = ui::TwRect(0, 0, 900, 495).size();
    m_kartFace = ui::ArtPixmap(QStringLiteral("heat_lane_kart"), faceSize);
    // Loaded once here, so a finishing press never waits for the disk.
    m_finishFace = ui::RuntimePicture(QStringLiteral("ikona-finish.jpg"),
                                      ui::ArtPixmap(QStringLiteral("heat_finish"), faceSize));
    m_dnfFace = ui::RuntimePicture(QStringLiteral("ikona-dnf.jpg"),
                                   ui::ArtPixmap(QStringLiteral("heat_dnf"), faceSize));

    for (int i = 0; i < race::kMaxLanes; ++i) {
        const int top = 600 * i;
        const auto n = QString::number(i);
        auto *picture = new ui::PictureBox(this);
        picture->setObjectName(QStringLiteral("Picture1_") + n);
        ui::PlaceTw(picture, Picture1Left(i), 540 + top, 900, 495);
        picture->unsetCursor();
        m_picture1[size_t(i)] = picture;

        // Orange, 3135 twips wide, at 20.25 pt; captions are set by render() from the view.
        LaneButton *lane = MakeButton(this, QStringLiteral("Command3_") + n,
                                      TwRect(Command3Left(i), 480 + top, 3135, 615), 20.25,
                                      QColor(255, 192, 128));
        m_command3[size_t(i)] = lane;
        connect(lane, &LaneButton::mouseDown, this, [this, i] { Command3_MouseDown(i); });
        connect(lane, &LaneButton::clicked, this, [this, i] { Command3_Click(i); });
        connect(lane, &LaneButton::mouseUp, this, [this, i] { Command3_MouseUp(i); });
    }

    m_command1 = MakeButton(this, QStringLiteral("Command1"), TwRect(5400, 6240, 855, 300), 8.25,
                            QColor(224, 224, 224));
    m_command1->setCaption(QStringLiteral("EXIT"));
    connect(m_command1, &LaneButton::clicked, this, &JizdaX::Command1_Click);

    m_command2 = MakeButton(this, QStringLiteral("Command2"), TwRect(5480, 6820, 5830, 610), 0,
                            QColor(224, 224, 224));
    m_command2->setFace(ui::ArtPixmap(QStringLiteral("heat_start"), m_command2->size()));
    m_command2->setToolTip(QStringLiteral("START"));
    // START reacts on mouse down, so the race clock starts at the press and not at the release.
    connect(m_command2, &LaneButton::mouseDown, this, &JizdaX::Command2_MouseDown);

    m_command4 = MakeButton(this, QStringLiteral("Command4"), TwRect(5480, 6830, 5820, 600), 21.75,
                            QColor(255, 0, 0));
    m_command4->setCaption(QStringLiteral("Potvrdit výsledky jízdy"));
    connect(m_command4, &LaneButton::clicked, this, &JizdaX::Command4_Click);

    // Timer1 (clock) and Timer2 (banner slide) are precise; Timer3 (blink) keeps Qt's default
    // coarse type. Their intervals are set in render() and the tick handlers.
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setTimerType(Qt::PreciseTimer);
    connect(m_timer1, &QTimer::timeout, this, &JizdaX::Timer1_Timer);
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setTimerType(Qt::PreciseTimer);
    connect(m_timer2, &QTimer::timeout, this, &JizdaX::Timer2_Timer);
    m_timer3 = new QTimer(this);
    m_timer3->setObjectName(QStringLiteral("Timer3"));
    connect(m_timer3, &QTimer::timeout, this, &JizdaX::Timer3_Timer);
}

// The heat number is read from Module1::CurrentHeat, so it must be set before the screen is built.
// On either failure the message goes to the parent, because this screen will not be shown, and the
// title carries a trailing dot.
bool JizdaX::Form_Load(const race::RunRecord *recovered)
{
    const int heat = Module1::CurrentHeat;
    race::HeatSetup setup;
    QString error;
    if (!race::LoadHeatSetup(heat, &setup, &error)) {
        setWindowTitle(QStringLiteral("Jízda %1.").arg(heat));
        ui::ShowMessage(parentWidget(), HeatTitle(heat), error, ui::BoxIcon::Stop);
        return false;
    }
    if (!recovered) {
        // A fresh run waits for START; m_runFileOwned stays false, so the first save checks for a
        // foreign run file.
        m_history = race::HeatHistory(race::HeatRun(setup));
        render();
        return true;
    }
    // A placeholder that RecoverRun fills in.
    race::HeatRun run{race::HeatSetup{}};
    if (!race::RecoverRun(setup, *recovered, &run, &error)) {
        setWindowTitle(QStringLiteral("Jízda %1.").arg(heat));
        ui::ShowMessage(parentWidget(), HeatTitle(heat),
                        QStringLiteral("Jízdu %1 nelze obnovit.\n").arg(heat) + error
                            + QStringLiteral("\n\nZáznam jízdy zůstává beze změny; jízda %1 "
                                             "zůstává neodjetá.")
                                  .arg(heat),
                        ui::BoxIcon::Stop);
        return false;
    }
    // The race clock goes on from the recorded START.
    const qint64 resume = race::ResumeMs(run.actions().first(), DefaultClocks().timeOfDayMs(),
                                         run.lastActionMs());
    // The start point is set so that elapsedMs() now equals resume: with resume 90000 and
    // monotonicMs() 500000, m_sourceAtStart is 410000.
    m_sourceAtStart = monotonicMs() - resume;
    m_history = race::HeatHistory(run);
    // The recovered run's file counts as this heat's own, so saving overwrites it without a backup
    // and dropping the run removes it.
    m_runFileOwned = true;
    m_history.display().clockTick(elapsedMs());
    render();
    return true;
}

// Keeps the elapsed time continuous across the swap. The elapsed time is read with the old source,
// then the start point is shifted for the new one: with 5000 elapsed and a new source reading 100,
// m_sourceAtStart becomes -4900. Before START there is nothing to keep.
void JizdaX::setTimeSource(TimeSource source)
{
    const qint64 elapsed = elapsedMs();
    m_timeSource = std::move(source);
    if (heat().isStarted())
        m_sourceAtStart = monotonicMs() - elapsed;
}

qint64 JizdaX::monotonicMs() const
{
    // An empty m_timeSource falls back to the shared default clock.
    return m_timeSource ? m_timeSource() : DefaultClocks().monotonicMs();
}

qint64 JizdaX::elapsedMs() const
{
    // 0 before START, so presses and ticks before the heat runs carry no time.
    return heat().isStarted() ? monotonicMs() - m_sourceAtStart : 0;
}

const QPixmap &JizdaX::laneFace(race::LaneFace face) const
{
    switch (face) {
    case race::LaneFace::Finish:
        return m_finishFace;
    case race::LaneFace::Dnf:
        return m_dnfFace;
    case race::LaneFace::Kart:
        break;
    }
    return m_kartFace;
}

void JizdaX::syncTimer(QTimer *timer, bool running, int interval)
{
    // Starts or stops only on a change of state, so a running timer keeps its phase across
    // renders.
    if (running && !timer->isActive())
        timer->start(interval);
    else if (!running && timer->isActive())
        timer->stop();
}

void JizdaX::renderClocks()
{
    // Updates only the clock texts; their visibility is left to render().
    const race::HeatView &v = heat().view();
    m_label2->setText(v.bigClock);
    m_label4->setText(v.smallClock);
}

// Same mapping from view to controls as in the other heat screen: pixmaps change only when a
// lane's face name changes, and a row's font is reset and shrunk only when its text changes. The
// intervals 20, 30 and 900 ms belong to the clock, banner slide and blink.
void JizdaX::render()
{
    const race::HeatView &v = heat().view();
    setWindowTitle(v.windowTitle);
    m_label1->setText(v.banner);
    m_label1->setVisible(v.bannerVisible);
    m_picture2->setVisible(v.photoVisible);
    static const char *const faceNames[] = {"heat_lane_kart", "ikona-finish.jpg", "ikona-dnf.jpg"};
    for (int i = 0; i < race::kMaxLanes; ++i) {
        const race::LaneView &lane = v.lanes[size_t(i)];
        LaneButton *button = m_command3[size_t(i)];
        button->setCaption(lane.caption);
        button->setVisible(lane.buttonVisible);
        button->setEnabled(lane.buttonEnabled);
        ui::PictureBox *picture = m_picture1[size_t(i)];
        const QString faceName = QString::fromLatin1(faceNames[int(lane.face)]);
        if (picture->faceName() != faceName) {
            picture->setPicture(laneFace(lane.face));
            picture->setFaceName(faceName);
        }
        picture->setVisible(lane.pictureVisible);
        m_label6[size_t(i)]->setText(lane.lapsDone);
        m_label6[size_t(i)]->setVisible(lane.lapsDoneVisible);
        m_label6[size_t(i)]->setEnabled(lane.lapsDoneEnabled);
        m_label5[size_t(i)]->setText(lane.lapsLeft);
        m_label5[size_t(i)]->setVisible(lane.lapsLeftVisible);
        m_label5[size_t(i)]->setEnabled(lane.lapsLeftEnabled);
        m_label10[size_t(i)]->setVisible(lane.dnfVisible);
        m_label10[size_t(i)]->setEnabled(lane.dnfEnabled);
        ui::Label *row = m_label8[size_t(i)];
        if (row->text() != v.rows[size_t(i)].text) {
            row->setText(v.rows[size_t(i)].text);
            // A long name is drawn narrower, then smaller: the row is read whole.
            row->setFont(RowFont());
            ui::ShrinkFontToFit(row, kSmallestRowPoints);
        }
        row->setVisible(v.rows[size_t(i)].visible);
    }
    m_label3->setText(v.heading);
    m_command1->setVisible(v.exitVisible);
    m_command2->setVisible(v.startVisible);
    m_command4->setVisible(v.confirmVisible);
    m_label7->setText(v.lapText);
    m_label7->setVisible(v.lapVisible);
    renderClocks();
    m_label4->setVisible(v.smallClockVisible);
    m_label9->setVisible(v.cancelVisible);
    // "Zpět" from START on; greyed while there is nothing to take back.
    m_label11->setVisible(heat().isStarted());
    m_label11->setEnabled(m_history.canUndo());
    syncTimer(m_timer1, v.clockRunning, 20);
    syncTimer(m_timer2, v.slideRunning, 30);
    syncTimer(m_timer3, v.blinkRunning, 900);
}

// After every action taken, taken back or done again: the screen first, then
// the run file, so the press is shown before anything waits for the disk.
void JizdaX::acted()
{
    // The order matters: render, flush the paint, then write the disk. A fault is told only once
    // the heat is complete, never between presses.
    render();
    // What render() changed is painted now, not after the handler: the press
    // is on the screen before the run file waits for the disk.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    // Writes the run file after every action, including undo and redo, so the file always holds
    // the current history.
    saveRunFile();
    if (heat().isComplete())
        tellRunFileFault();
}

void JizdaX::saveRunFile()
{
    // After a failed backup, saving stays off for this screen so a file it did not write is never
    // overwritten. After confirmation the stored results make the run file unneeded.
    if (m_runFileBlocked || m_confirmed)
        return;
    QString error;
    // This check runs only until the first successful write; from then on m_runFileOwned skips it.
    if (!m_runFileOwned && race::RunFileExists(heat().setup().heat)) {
        // A run file this heat did not write (one start-up could not read):
        // it is kept as the backup before this heat's own takes its place.
        if (!race::BackUpRunFile(heat().setup().heat, &error)) {
            m_runFileBlocked = true;
            noteRunFileFault(error);
            return;
        }
    }
    // A success after an earlier failure clears the fault, so a fault that has passed is not told
    // later.
    if (race::WriteRunFile(heat(), &error)) {
        m_runFileOwned = true;
        m_runFileFault.clear();   // a passing fault: the file is whole again
        return;
    }
    // A failed write is only noted; the next action tries again.
    noteRunFileFault(error);
}

// A fault is told at START or once the heat is complete, never while riders
// are counted: a message box then would swallow the presses made before it
// is closed.
void JizdaX::noteRunFileFault(const QString &error)
{
    // Only stores the latest error; tellRunFileFault() decides when it is shown.
    m_runFileFault = error;
}

void JizdaX::tellRunFileFault()
{
    // Told at most once per screen, and not at all if a later write has cleared the fault.
    if (m_runFileWarned || m_runFileFault.isEmpty())
        return;
    m_runFileWarned = true;
    ui::ShowMessage(this, HeatTitle(heat().setup().heat),
                    QStringLiteral("Průběh jízdy se nedaří ukládat. Jízda pokračuje a výsledky "
                                   "lze normálně potvrdit, ale kdyby program spadl, jízdu by "
                                   "nešlo obnovit.\n\n")
                        + m_runFileFault,
                    ui::BoxIcon::Warning);
}

// Removes only a file this heat wrote. If the removal fails the file stays owned, so a later drop
// can try again.
void JizdaX::dropRunFile()
{
    if (m_runFileOwned && race::RemoveRunFile(heat().setup().heat, nullptr))
        m_runFileOwned = false;
}

// Ignored once started. The time of day is passed in seconds with a millisecond fraction:
// 9:30:00.250 gives 34200.25.
void JizdaX::Command2_MouseDown()
{
    if (heat().isStarted())
        return;
    // The race clock starts first, at the very moment of the press.
    m_sourceAtStart = monotonicMs();
    const double timeOfDay = DefaultClocks().timeOfDayMs() / 1000.0;
    if (m_history.start(timeOfDay)) {
        acted();
        // acted() tells faults only for a complete heat, so a fault from the first write at START
        // is told here.
        tellRunFileFault();
    }
}

void JizdaX::Command3_MouseDown(int index)
{
    // Only the display state and this button's caption change; no lap is counted on mouse down.
    m_history.display().laneDown(index + 1);
    m_command3[size_t(index)]->setCaption(heat().view().lanes[size_t(index)].caption);
}

void JizdaX::Command3_Click(int index)
{
    // The lap is timed at handling time; a false return means the lane took no press and nothing
    // is rendered or saved.
    if (m_history.lapPress(index + 1, elapsedMs()))
        acted();
}

void JizdaX::Command3_MouseUp(int index)
{
    // Ends the held look of the button whether or not the click counted.
    m_history.display().laneUp(index + 1);
    m_command3[size_t(index)]->setCaption(heat().view().lanes[size_t(index)].caption);
}

void JizdaX::Label10_DblClick(int index)
{
    // The history decides whether the lane may retire; only an accepted retire is rendered and
    // saved.
    if (m_history.retire(index + 1, elapsedMs()))
        acted();
}

void JizdaX::Label11_Click()
{
    Undo();
}

void JizdaX::Undo()
{
    // After confirmation the history can no longer change.
    if (m_confirmed || !m_history.undo())
        return;
    // The rebuilt heat shows its clock at the last action kept; a running
    // clock goes on from now.
    m_history.display().clockTick(elapsedMs());
    acted();
}

void JizdaX::Redo()
{
    if (m_confirmed || !m_history.redo())
        return;
    // Same as Undo: the clock goes on from now, not from the redone action's time.
    m_history.display().clockTick(elapsedMs());
    acted();
}

bool JizdaX::Form_KeyDown(QKeyEvent *event)
{
    // Shift and the keypad flag are masked out, so Shift+digit and keypad digits count as plain
    // lane keys. Ctrl+Shift+Z still reaches the Ctrl branch.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::ControlModifier) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        if (event->key() == Qt::Key_Z) {
            // Auto-repeats are consumed but ignored, so a held Ctrl+Z takes back one action only.
            if (!event->isAutoRepeat())
                shift ? Redo() : Undo();
            return true;
        }
        if (event->key() == Qt::Key_Y) {
            if (!event->isAutoRepeat())
                Redo();
            return true;
        }
        // Other Ctrl keys go to the base class.
        return false;
    }
    if (mods != Qt::NoModifier)
        return false;
    const int lane = LaneForKey(event);
    if (lane == 0)
        return false;
    // A key held down counts once, whether or not the platform marks its
    // repeats; a key for a lane that takes no press does nothing.
    if (event->isAutoRepeat() || m_heldKeys.values().contains(lane) || !heat().canPress(lane))
        return true;
    // The key is recorded before the press is handled, so its release finds the lane even if the
    // handler shows a message. Mouse down and click are then replayed as a mouse press would send
    // them.
    m_heldKeys.insert(KeyIdentity(event, lane), lane);
    Command3_MouseDown(lane - 1);
    Command3_Click(lane - 1);
    return true;
}

bool JizdaX::Form_KeyUp(QKeyEvent *event)
{
    // A repeat's release is consumed only while its key is held, so it neither ends the press nor
    // leaks to the base class.
    if (event->isAutoRepeat())
        return m_heldKeys.contains(KeyIdentity(event, LaneForKey(event)));
    // QHash::take gives 0 for a key not held, and a release the screen never counted is passed on.
    const int lane = m_heldKeys.take(KeyIdentity(event, LaneForKey(event)));
    if (lane == 0)
        return false;
    Command3_MouseUp(lane - 1);
    return true;
}

void JizdaX::releaseHeldKeys()
{
    // The map is cleared before the MouseUp calls, so it is already empty when they run.
    const QList<int> lanes = m_heldKeys.values();
    m_heldKeys.clear();
    for (int lane : lanes)
        Command3_MouseUp(lane - 1);
}

void JizdaX::keyPressEvent(QKeyEvent *event)
{
    // An unused key goes to ui::ModalScreen, which may still act on it.
    if (Form_KeyDown(event))
        event->accept();
    else
        ui::ModalScreen::keyPressEvent(event);
}

void JizdaX::keyReleaseEvent(QKeyEvent *event)
{
    if (Form_KeyUp(event))
        event->accept();
    else
        ui::ModalScreen::keyReleaseEvent(event);
}

void JizdaX::changeEvent(QEvent *event)
{
    // A key let go while another window had the keys sends no release here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        releaseHeldKeys();
    // Held keys are released before the base class sees the change.
    ui::ModalScreen::changeEvent(event);
}

void JizdaX::Label9_DblClick()
{
    // Held keys are released first, because the question box takes the keys and their releases
    // would not reach this screen.
    releaseHeldKeys();
    if (ui::AskOkCancel(this, QStringLiteral("CANCEL"), QStringLiteral("Zrušit jízdu?"),
                        ui::BoxIcon::Warning)) {
        // Only on OK; on Cancel the heat goes on unchanged.
        dropRunFile();
        hideScreen();
    }
}

void JizdaX::Command1_Click()
{
    // EXIT works only before START; afterwards leaving goes through the cancel question.
    if (heat().isStarted())
        return;
    dropRunFile();
    hideScreen();
}

void JizdaX::reject()
{
    // Before START, Escape or close acts as EXIT; afterwards it asks as "Cancel" does. After
    // confirmation both are ignored.
    if (m_confirmed)
        return;
    if (!heat().isStarted())
        Command1_Click();
    else
        Label9_DblClick();
}

void JizdaX::Command4_Click()
{
    // Only a complete, unconfirmed heat can be stored. On a storage failure the screen stays with
    // m_confirmed false, so the button can be pressed again.
    if (m_confirmed || !heat().isComplete())
        return;
    releaseHeldKeys();
    QString error;
    if (!race::ConfirmHeat(heat(), &error)) {
        ui::ShowMessage(this, HeatTitle(heat().setup().heat),
                        QStringLiteral("Výsledky jízdy se nepodařilo uložit. Nic nebylo zapsáno "
                                       "a body jsou beze změny; jízda zůstává na obrazovce.\n"
                                       "Po odstranění příčiny stiskněte \u201EPotvrdit výsledky "
                                       "jízdy\u201C znovu.\n\n")
                            + error,
                        ui::BoxIcon::Stop);
        return;
    }
    // m_confirmed is set before the drop, so no later save can write the run file again.
    m_confirmed = true;
    // The heat is stored; its run file has served. One left behind by a crash
    // right here is recognised at start-up by the heat's result file.
    dropRunFile();
    hideScreen();
    // The results screen is shown modally after this screen is hidden.
    ui::ShowCentredModal<VJizdaX>(this);
    hideScreen();
}

void JizdaX::Timer1_Timer()
{
    // Moves only the displayed clock and repaints only the clock labels.
    m_history.display().clockTick(elapsedMs());
    renderClocks();
}

void JizdaX::Timer2_Timer()
{
    m_history.display().slideTick();
    m_label1->setText(heat().view().banner);
    // repaint() draws each slide step at once. The blink timer is synced too, because the end of
    // the slide can start it.
    m_label1->repaint();
    syncTimer(m_timer2, heat().view().slideRunning, 30);
    syncTimer(m_timer3, heat().view().blinkRunning, 900);
}

void JizdaX::Timer3_Timer()
{
    m_history.display().blinkTick();
    m_label1->setVisible(heat().view().bannerVisible);
    // Stops itself once the view says the blink is over.
    syncTimer(m_timer3, heat().view().blinkRunning, 900);
}
