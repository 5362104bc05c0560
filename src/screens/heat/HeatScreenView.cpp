// The heat screen's controls and how they show the heat's view: built from
// the layout table, brought up to date after every action and on the ticks of
// the race clock and the banner.

#include "screens/heat/HeatScreen.h"

#include "race/RaceDay.h"
#include "screens/heat/ClickLabel.h"
#include "screens/heat/HeatLayout.h"
#include "screens/heat/LaneButton.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QTimer>

using namespace heatlayout;

namespace {

// Builds a label from one layout entry. The box goes through Rect, the font is bold Arial at
// look.points, and vertical centring is always added to the look's horizontal alignment. The
// disabled text colour is set to kGreyed, so setEnabled(false) in render() greys a label instead
// of hiding it.
ui::Label *MakeLabel(QWidget *parent, const QString &name, const QString &text,
                     const LabelLook &look)
{
    ui::Label *label = ui::Label::Make(parent, name, text, Rect(look.box),
                                       ui::Arial(look.points, true), Colour(look.colour),
                                       look.alignment | Qt::AlignVCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Disabled, QPalette::WindowText, Colour(kGreyed));
    label->setPalette(pal);
    return label;
}

// Builds a button from one layout entry. A look with points of 0 or less leaves the caption font
// as LaneButton sets it. Captions are black, and kGreyed while the button is disabled.
LaneButton *MakeButton(QWidget *parent, const QString &name, const ButtonLook &look)
{
    auto *button = new LaneButton(parent);
    button->setObjectName(name);
    button->setGeometry(Rect(look.box));
    if (look.points > 0)
        button->setCaptionFont(ui::Arial(look.points, true));
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, Colour(look.face));
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, Colour(kGreyed));
    button->setPalette(pal);
    return button;
}

// The parent owns the timer, so it is deleted with the screen. The caller chooses how precise its
// ticks are.
QTimer *MakeTimer(QObject *parent, const QString &name, Qt::TimerType type)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setTimerType(type);
    return timer;
}

// Starts the timer only when it is idle and stops it only when it runs. Calling QTimer::start on
// an active timer restarts its interval, so without the isActive() check every render() after a
// press would push the next clock tick back.
void SyncTimer(QTimer *timer, bool running, int interval)
{
    if (running && !timer->isActive())
        timer->start(interval);
    else if (!running && timer->isActive())
        timer->stop();
}

} // namespace

// Qt stacks later siblings above earlier ones, so creation order is drawing order: the background
// first, then the labels, then the lane pictures and buttons, then the big buttons.
void HeatScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("heat_background"));

    // Labels first: buttons and pictures lie above them.
    m_banner = MakeLabel(this, QStringLiteral("Label1"), QStringLiteral("Jízda 1"), kBanner);
    // Object names use the 0-based element i, while texts, tooltips and slots use lane = i + 1.
    for (int i = 0; i < race::kMaxLanes; ++i) {
        const auto n = QString::number(i);
        const int lane = i + 1;
        // The texts set here are only placeholders; render() replaces them with the view's text on
        // every pass.
        m_retireLabels[size_t(i)] = MakeLabel(this, QStringLiteral("Label10_") + n,
                                              QStringLiteral("DNF"), RetireMark(i));
        m_lapsDoneLabels[size_t(i)] = MakeLabel(this, QStringLiteral("Label6_") + n,
                                                QStringLiteral("Odjeto: 5"), LapsDone(i));
        m_lapsLeftLabels[size_t(i)] = MakeLabel(this, QStringLiteral("Label5_") + n,
                                                QStringLiteral("Zbývá: 5"), LapsLeft(i));
        m_runningOrderRows[size_t(i)] = MakeLabel(this, QStringLiteral("Label8_") + n,
                                                  QStringLiteral("%1.").arg(lane),
                                                  RunningOrderRow(i));
        // lane % 10 gives the key named in the tooltip: lane 10 reads "Ctrl+0", lanes 1 to 9 their
        // own digit.
        m_retireLabels[size_t(i)]->setToolTip(
            QStringLiteral("Odstoupení jezdce dráhy %1: dvojklik na DNF, nebo Ctrl+%2 (Ctrl s klávesou "
                           "dráhy). Vrátit: Ctrl+Z nebo Zpět.")
                .arg(lane)
                .arg(lane % 10));
        // The lambda captures the 1-based lane, so retireRequested() gets the same numbering as a
        // Ctrl+key retire.
        connect(m_retireLabels[size_t(i)], &ui::Label::doubleClicked, this,
                [this, lane] { retireRequested(lane); });
    }
    m_heading = MakeLabel(this, QStringLiteral("Label3"), QStringLiteral("Průběžné pořadí"),
                          kHeading);
    m_lapLabel = MakeLabel(this, QStringLiteral("Label7"), QStringLiteral("Kolo"), kLap);
    m_bigClock = MakeLabel(this, QStringLiteral("Label2"), QString(), kBigClock);
    m_smallClock = MakeLabel(this, QStringLiteral("Label4"), QString(), kSmallClock);
    m_cancelLabel = MakeLabel(this, QStringLiteral("Label9"), QStringLiteral("Cancel"), kCancel);
    // "Cancel" reacts only to a double-click, so a single stray click during the heat does not ask
    // to cancel.
    connect(m_cancelLabel, &ui::Label::doubleClicked, this, &HeatScreen::cancelRequested);
    // "Zpět" copies the font, palette and alignment of "Cancel", so m_cancelLabel must already
    // exist. It starts hidden; render() shows it from START on.
    m_undoLabel = new ClickLabel(this);
    m_undoLabel->setObjectName(QStringLiteral("Label11"));
    m_undoLabel->setText(QStringLiteral("Zpět"));
    m_undoLabel->setGeometry(Rect(kUndo));
    m_undoLabel->setFont(m_cancelLabel->font());
    m_undoLabel->setPalette(m_cancelLabel->palette());
    m_undoLabel->setAlignment(m_cancelLabel->alignment());
    m_undoLabel->setToolTip(QStringLiteral("Vrátit poslední akci (Ctrl+Z); znovu provést: Ctrl+Y"));
    m_undoLabel->hide();
    connect(m_undoLabel, &ClickLabel::clicked, this, &HeatScreen::undo);

    m_photo = new ui::PictureBox(this);
    m_photo->setObjectName(QStringLiteral("Picture2"));
    m_photo->setGeometry(Rect(kPhoto));
    m_photo->unsetCursor();
    m_photo->setPicture(ui::ArtPixmap(QStringLiteral("heat_kart_photo"), m_photo->size()));
    m_photo->setFaceName(QStringLiteral("heat_kart_photo"));

    // Each lane face is scaled once to the lane picture size, so render() only swaps ready
    // pixmaps.
    const QSize faceSize = Rect(kLaneFaceSize).size();
    m_kartFace = ui::ArtPixmap(QStringLiteral("heat_lane_kart"), faceSize);
    // Loaded once here, so a finishing press never waits for the disk.
    m_finishFace = ui::RuntimePicture(QStringLiteral("ikona-finish.jpg"),
                                      ui::ArtPixmap(QStringLiteral("heat_finish"), faceSize));
    // As with the finish face, the bundled artwork is passed as the second argument to
    // RuntimePicture.
    m_dnfFace = ui::RuntimePicture(QStringLiteral("ikona-dnf.jpg"),
                                   ui::ArtPixmap(QStringLiteral("heat_dnf"), faceSize));

    // The lanes come after every label, so their pictures and buttons lie above the labels' boxes.
    for (int i = 0; i < race::kMaxLanes; ++i)
        buildLane(i);

    m_exitButton = MakeButton(this, QStringLiteral("Command1"), kExit);
    m_exitButton->setCaption(QStringLiteral("EXIT"));
    connect(m_exitButton, &LaneButton::clicked, this, &HeatScreen::exitPressed);

    // START is wired to mouseDown, not clicked. The heat starts on the press itself and the
    // button's release plays no part.
    m_startButton = MakeButton(this, QStringLiteral("Command2"), kStart);
    m_startButton->setFace(ui::ArtPixmap(QStringLiteral("heat_start"), m_startButton->size()));
    m_startButton->setToolTip(QStringLiteral("START"));
    connect(m_startButton, &LaneButton::mouseDown, this, [this] {
        // START counts from the moment of the mouse press itself.
        m_eventTimestamp = m_startButton->eventTimestamp();
        startPressed();
        // The timestamp is cleared after the handler. Later actions without an input event then
        // use the current clock, as pressedAtMs() expects.
        m_eventTimestamp = 0;
    });

    m_confirmButton = MakeButton(this, QStringLiteral("Command4"), kConfirm);
    m_confirmButton->setCaption(QStringLiteral("Potvrdit výsledky jízdy"));
    connect(m_confirmButton, &LaneButton::clicked, this, &HeatScreen::confirmResults);

    // The race clock (20 ms) and the banner slide (30 ms) use precise timers so their steps stay
    // even. The 900 ms blink can use a coarse one.
    m_clockTimer = MakeTimer(this, QStringLiteral("Timer1"), Qt::PreciseTimer);
    connect(m_clockTimer, &QTimer::timeout, this, &HeatScreen::clockTick);
    m_slideTimer = MakeTimer(this, QStringLiteral("Timer2"), Qt::PreciseTimer);
    connect(m_slideTimer, &QTimer::timeout, this, &HeatScreen::bannerSlideTick);
    m_blinkTimer = MakeTimer(this, QStringLiteral("Timer3"), Qt::CoarseTimer);
    connect(m_blinkTimer, &QTimer::timeout, this, &HeatScreen::bannerBlinkTick);
}

// The picture and the button of element i, lane i + 1.
void HeatScreen::buildLane(int i)
{
    // Object names carry the 0-based element; every slot gets the 1-based lane.
    const auto n = QString::number(i);
    const int lane = i + 1;
    auto *picture = new ui::PictureBox(this);
    picture->setObjectName(QStringLiteral("Picture1_") + n);
    picture->setGeometry(Rect(LanePicture(i)));
    picture->unsetCursor();
    m_lanePictures[size_t(i)] = picture;

    LaneButton *button = MakeButton(this, QStringLiteral("Command3_") + n, LaneButtonLook(i));
    m_laneButtons[size_t(i)] = button;
    // mouseDown only changes the lane's caption through laneDown(). Nothing is counted until the
    // whole click arrives.
    connect(button, &LaneButton::mouseDown, this, [this, lane] { laneDown(lane); });
    connect(button, &LaneButton::clicked, this, [this, lane, button] {
        // The lap counts at the moment the button was let go, even when the
        // program was busy then.
        m_eventTimestamp = button->eventTimestamp();
        lanePressed(lane);
        m_eventTimestamp = 0;
    });
    // mouseUp restores the caption; a press released outside the button ends here without
    // counting.
    connect(button, &LaneButton::mouseUp, this, [this, lane] { laneReleased(lane); });
}

// Finish and Dnf have their own pixmaps; Kart, and any value the switch does not list, falls
// through to the kart face.
const QPixmap &HeatScreen::laneFace(race::LaneFace face) const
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

// Both clock texts are built from the run and its display state together, so the big and small
// clocks never show different moments.
void HeatScreen::renderClocks()
{
    QString big;
    QString small;
    race::BuildHeatClocks(heat().run(), heat().display(), &big, &small);
    m_bigClock->setText(big);
    m_smallClock->setText(small);
}

// Rewrites only this lane's caption. Holding a lane down or letting it go changes the caption
// without a full render().
void HeatScreen::showCaption(int lane)
{
    m_laneButtons[size_t(lane - 1)]->setCaption(race::LaneCaption(heat().run(), heat().display(), lane));
}

// Copies one freshly built HeatView into every control. faceNames is indexed by the integer value
// of race::LaneFace, so its order must follow that enum. A lane picture is replaced only when its
// face name changes, so most renders touch no pixmaps.
void HeatScreen::render()
{
    const race::HeatView v = heat().view();
    setWindowTitle(v.windowTitle);
    m_banner->setText(v.banner);
    m_banner->setVisible(v.bannerVisible);
    m_photo->setVisible(v.photoVisible);
    static const char *const faceNames[] = {"heat_lane_kart", "ikona-finish.jpg", "ikona-dnf.jpg"};
    for (int i = 0; i < race::kMaxLanes; ++i) {
        const race::LaneView &lane = v.lanes[size_t(i)];
        LaneButton *button = m_laneButtons[size_t(i)];
        button->setCaption(lane.caption);
        button->setVisible(lane.buttonVisible);
        button->setEnabled(lane.buttonEnabled);
        ui::PictureBox *picture = m_lanePictures[size_t(i)];
        const QString faceName = QString::fromLatin1(faceNames[int(lane.face)]);
        if (picture->faceName() != faceName) {
            picture->setPicture(laneFace(lane.face));
            picture->setFaceName(faceName);
        }
        picture->setVisible(lane.pictureVisible);
        m_lapsDoneLabels[size_t(i)]->setText(lane.lapsDone);
        m_lapsDoneLabels[size_t(i)]->setVisible(lane.lapsDoneVisible);
        m_lapsDoneLabels[size_t(i)]->setEnabled(lane.lapsDoneEnabled);
        m_lapsLeftLabels[size_t(i)]->setText(lane.lapsLeft);
        m_lapsLeftLabels[size_t(i)]->setVisible(lane.lapsLeftVisible);
        m_lapsLeftLabels[size_t(i)]->setEnabled(lane.lapsLeftEnabled);
        m_retireLabels[size_t(i)]->setVisible(lane.dnfVisible);
        m_retireLabels[size_t(i)]->setEnabled(lane.dnfEnabled);
        ui::Label *row = m_runningOrderRows[size_t(i)];
        if (row->text() != v.rows[size_t(i)].text) {
            row->setText(v.rows[size_t(i)].text);
            // A long name is drawn narrower, then smaller: the row is read whole.
            row->setFont(ui::Arial(kRowPoints, true));
            ui::ShrinkFontToFit(row, kSmallestRowPoints);
        }
        row->setVisible(v.rows[size_t(i)].visible);
    }
    m_heading->setText(v.heading);
    m_exitButton->setVisible(v.exitVisible);
    m_startButton->setVisible(v.startVisible);
    m_confirmButton->setVisible(v.confirmVisible);
    m_lapLabel->setText(v.lapText);
    m_lapLabel->setVisible(v.lapVisible);
    renderClocks();
    m_smallClock->setVisible(v.smallClockVisible);
    m_cancelLabel->setVisible(v.cancelVisible);
    // "Zpět" from START on; greyed while there is nothing to take back.
    m_undoLabel->setVisible(heat().isStarted());
    // Greyed rather than hidden when canUndo() is false, so "Zpět" does not appear and vanish with
    // each action.
    m_undoLabel->setEnabled(m_history.canUndo());
    // The view decides which animations run; SyncTimer keeps each timer in step without restarting
    // one that already runs.
    SyncTimer(m_clockTimer, v.clockRunning, race::kRaceClockMs);
    SyncTimer(m_slideTimer, v.slideRunning, race::kBannerSlideMs);
    SyncTimer(m_blinkTimer, v.blinkRunning, race::kBannerBlinkMs);
}

// The heat as this screen shows it, for the board, until its results are
// stored. The board repaints later, from the event loop, never inside the
// handler of a press.
void HeatScreen::reportShown(bool clockOnly)
{
    // Once the results are confirmed the board gets no more reports, so nothing after confirmation
    // overwrites what was stored.
    if (!m_confirmed)
        m_day.showHeat(heat(), clockOnly);
}

// Moves only the displayed clock forward and repaints only the two clock labels, not the whole
// screen. The board is told clockOnly until START and after.
void HeatScreen::clockTick()
{
    m_history.clockTick(elapsedMs());
    renderClocks();
    // Fifty times a second: the clock alone.
    if (heat().isStarted())
        reportShown(true);
}

// repaint() draws the banner at once instead of waiting for the event loop, so each 30 ms step
// shows. Both timers are synced afterwards because the end of the slide can start the blink.
void HeatScreen::bannerSlideTick()
{
    m_history.slideTick();
    const race::HeatView v = heat().view();
    m_banner->setText(v.banner);
    m_banner->repaint();
    SyncTimer(m_slideTimer, v.slideRunning, race::kBannerSlideMs);
    SyncTimer(m_blinkTimer, v.blinkRunning, race::kBannerBlinkMs);
}

// Each tick toggles the banner's visibility through the display state; the timer stops itself once
// the view no longer asks for blinking.
void HeatScreen::bannerBlinkTick()
{
    m_history.blinkTick();
    const race::HeatView v = heat().view();
    m_banner->setVisible(v.bannerVisible);
    SyncTimer(m_blinkTimer, v.blinkRunning, race::kBannerBlinkMs);
}
