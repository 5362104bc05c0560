// The main screen's controls, placed where the screen is designed to have
// them (in twips), and wired to what they do.

#include "screens/main/MainScreen.h"

#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QShortcut>
#include <QTimer>

namespace {

// A rectangle in twips, in the order left, top, width and height, as ui::PlaceTw takes it.
struct Box {
    int left, top, width, height;
};

// One icon rectangle per heat, indexed from 0. Index i serves heat i + 1, so heatChosen receives
// numbers from 1 to race::kHeatCount.
const Box kHeatIcons[race::kHeatCount] = {
    {120, 1015, 1455, 360},  {120, 1640, 1455, 350},  {1850, 1015, 1815, 360},
    {1840, 1640, 1695, 350}, {3960, 1015, 1455, 360}, {3960, 1640, 1650, 350},
    {5880, 1015, 1695, 360},
};
// The left and top of each heat's status label, in twips, indexed as kHeatIcons. Each label is 975
// by 255 twips.
const int kStatusLabels[race::kHeatCount][2] = {
    {460, 1320}, {580, 1920}, {2600, 1320}, {2520, 1920}, {4440, 1320}, {4600, 1920}, {6600, 1320},
};

// Places the picture before loading its art, because ArtPixmap is sized to picture->size(), which
// is only known after placing. The face name keeps the art's name on the widget.
ui::PictureBox *MakePicture(QWidget *parent, const QString &name, const Box &box,
                            const QString &art)
{
    auto *picture = new ui::PictureBox(parent);
    picture->setObjectName(name);
    ui::PlaceTw(picture, box.left, box.top, box.width, box.height);
    picture->setPicture(ui::ArtPixmap(art, picture->size()));
    picture->setFaceName(art);
    return picture;
}

} // namespace

void MainScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("main_background"));

    const QColor white(255, 255, 255);
    // For example, i = 2 gets the art "main_heat3", the object name "Picture1_2" and calls
    // heatChosen(3). The runoff index takes the grey art instead.
    for (int i = 0; i < race::kHeatCount; ++i) {
        const QString art = i == int(kRunoffIcon) ? QStringLiteral("main_heat7_grey")
                                   : QStringLiteral("main_heat%1").arg(i + 1);
        m_heatIcons[size_t(i)] =
            MakePicture(this, QStringLiteral("Picture1_%1").arg(i), kHeatIcons[i], art);
        // The lambda captures i by value, so each icon reports its own heat and not the loop's
        // last value.
        connect(m_heatIcons[size_t(i)], &ui::PictureBox::clicked, this,
                [this, i] { heatChosen(i + 1); });
        m_heatStatusLabels[size_t(i)] = ui::Label::Make(
            this, QStringLiteral("Label1_%1").arg(i), HeatStatusText(false),
            ui::TwRect(kStatusLabels[i][0], kStatusLabels[i][1], 975, 255), ui::Arial(8.25, false),
            white, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The runoff icon is still connected. A disabled widget gets no mouse events in Qt, so its
    // click does nothing until something enables it.
    m_heatIcons[kRunoffIcon]->setEnabled(false);

    m_standingsButton = MakePicture(this, QStringLiteral("Picture2"), {3440, 2740, 2760, 375},
                             QStringLiteral("main_standings"));
    m_startListButton = MakePicture(this, QStringLiteral("Picture3"), {160, 2740, 2775, 375},
                             QStringLiteral("main_startlist"));
    m_exitButton = MakePicture(this, QStringLiteral("Picture4"), {6720, 2740, 760, 375},
                             QStringLiteral("main_exit"));
    m_drawButton = MakePicture(this, QStringLiteral("Picture5"), {740, 2000, 5200, 900},
                             QStringLiteral("main_draw"));
    connect(m_standingsButton, &ui::PictureBox::clicked, this, &MainScreen::openStandings);
    connect(m_startListButton, &ui::PictureBox::clicked, this, &MainScreen::openStartList);
    connect(m_exitButton, &ui::PictureBox::clicked, this, &MainScreen::exitProgram);
    connect(m_drawButton, &ui::PictureBox::clicked, this, &MainScreen::openDraw);

    m_closeRaceLabel = ui::Label::Make(this, QStringLiteral("Label3"), QStringLiteral("Uzavřít závod"),
                               ui::TwRect(6750, 1560, 855, 135), ui::Arial(6, true), white,
                               Qt::AlignCenter);
    // Closing the race and resetting both need a double click, so a single stray click on these
    // small labels does nothing.
    connect(m_closeRaceLabel, &ui::Label::doubleClicked, this, &MainScreen::closeRace);
    m_resetLabel = ui::Label::Make(this, QStringLiteral("Label4"), QStringLiteral("Reset"),
                               ui::TwRect(0, 3160, 495, 135), ui::Arial(6.75, true), white,
                               Qt::AlignLeft | Qt::AlignVCenter);
    connect(m_resetLabel, &ui::Label::doubleClicked, this, &MainScreen::resetRace);
    m_clockLabel = ui::Label::Make(this, QStringLiteral("Label0"), QStringLiteral("12.9.1999 - 13:54:37"),
                               ui::TwRect(6020, 0, 1695, 255), ui::Arial(8.25, true), white,
                               Qt::AlignRight | Qt::AlignVCenter);
    // Credit line and decorations below the visible area, as designed.
    auto *credit = ui::Label::Make(this, QStringLiteral("Label2"), QStringLiteral("Grand Prix ZEVA"),
                               ui::TwRect(5760, 3540, 1335, 255), ui::Arial(8.25, true),
                               palette().color(QPalette::WindowText),
                               Qt::AlignRight | Qt::AlignVCenter);
    // The credit fills its own background in the window text colour it also uses for its text,
    // unlike the translucent white labels above.
    credit->setAutoFillBackground(true);
    credit->setAttribute(Qt::WA_TranslucentBackground, false);
    auto *line1 = new QFrame(this);
    line1->setObjectName(QStringLiteral("Line1"));
    line1->setFrameShape(QFrame::HLine);
    // The first rule runs from 120 to 5640 twips, a width of 5520, and is one pixel high. The
    // second runs from 7200 to 7560.
    line1->setGeometry(ui::Tw(120), ui::Tw(3645), ui::Tw(5640 - 120), ui::Px(1));
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("Line2"));
    line2->setFrameShape(QFrame::HLine);
    line2->setGeometry(ui::Tw(7200), ui::Tw(3650), ui::Tw(7560 - 7200), ui::Px(1));

    // Before the draw, in the free band above the draw's picture.
    m_entriesHint = ui::Label::Make(this, QStringLiteral("Label5"), QStringLiteral("F4 – přihlášky jezdců"),
                                    ui::TwRect(740, 1260, 5200, 255), ui::Arial(9.75, true), white,
                                    Qt::AlignCenter);
    // The hint's double click and F4 open the same entries screen.
    connect(m_entriesHint, &ui::Label::doubleClicked, this, &MainScreen::openEntries);
    // The shortcut's parent is this screen, so F4 works only while this screen's window is active.
    auto *entriesKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(entriesKey, &QShortcut::activated, this, &MainScreen::openEntries);

    m_clockTimer = new QTimer(this);
    m_clockTimer->setObjectName(QStringLiteral("Timer1"));
    m_clockTimer->setTimerType(Qt::PreciseTimer);
    // The timer fires once per start, so each clockTick comes from one start and the timer does
    // not repeat by itself.
    m_clockTimer->setSingleShot(true);
    connect(m_clockTimer, &QTimer::timeout, this, &MainScreen::clockTick);
}
