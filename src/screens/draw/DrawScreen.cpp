/*
 * Qt screen for the start-number draw on a race day. The constructor lays out the lists and
 * buttons, then loadDrivers reads the registered drivers from the RaceDay, checks them and creates
 * the engine; if that fails, the screen aborts its load. The draw button runs the whole draw
 * through the engine, whose spinner callback updates the spinner label step by step while the
 * drawn list grows. m_drawDone then turns the lower button from leaving the screen into
 * confirming, which hands the drawn order to the RaceDay to store.
 */
#include "screens/draw/DrawScreen.h"

#include "race/RaceDay.h"
#include "race/RiderNames.h"
#include "race/draw/DriverList.h"
#include "race/draw/ListText.h"
#include "screens/draw/ListLabel.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QPushButton>

using race::draw::kListBreak;

namespace {

const QString kTitle = QStringLiteral("Losování startovních čísel");
const QString kExit = QStringLiteral("Exit");
const QString kConfirm = QStringLiteral("Potvrdit");

// Creates a child button with the given object name, geometry and font; the parent owns it through
// Qt's object tree.
QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &text,
                        const QRect &geometry, const QFont &font)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(font);
    return button;
}

} // namespace

// buildControls must run before loadDrivers, because loading writes into the labels it creates.
DrawScreen::DrawScreen(QWidget *owner, race::RaceDay &day, race::RandomSource &random)
    : ui::ModalScreen(owner)
    , m_day(day)
{
    setObjectName(QStringLiteral("Generovat"));
    setWindowTitle(kTitle);
    // Client area of 8925 x 7005 twips, the unit every control geometry below uses.
    ui::SetClientSizeTw(this, 8925, 7005);
    buildControls();
    if (!loadDrivers(random))
        abortLoad();
}

DrawScreen::~DrawScreen() = default;

void DrawScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("draw_background"));

    const QColor white(255, 255, 255);
    const QFont listFont = ui::Arial(12, true);
    // The driver list on the left and the number column and drawn list on the right share the same
    // top and height, so their rows line up.
    m_driverList = draw::ListLabel::Make(this, QStringLiteral("Label1"),
                                         ui::TwRect(480, 720, 2655, 6015), listFont, white);

    m_drawButton = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("LOSOVÁNÍ"),
                              ui::TwRect(3720, 2640, 1455, 435), ui::Arial(9.75, true));
    // Yellow face in every state; a disabled button keeps it and greys its text.
    QPalette face = m_drawButton->palette();
    face.setColor(QPalette::All, QPalette::Button, QColor(255, 254, 0));
    m_drawButton->setPalette(face);
    m_exitButton = MakeButton(this, QStringLiteral("Command2"), kExit,
                              ui::TwRect(3840, 3240, 1215, 320), ui::Arial(8.25, true));
    connect(m_drawButton, &QPushButton::clicked, this, &DrawScreen::drawAll);
    connect(m_exitButton, &QPushButton::clicked, this, &DrawScreen::exitButtonPressed);

    // The spinner label shows one name at a time while a draw runs and is cleared when the draw
    // ends.
    m_spinner = ui::Label::Make(this, QStringLiteral("Label6"), QString(),
                                ui::TwRect(3600, 5500, 1695, 255), listFont, white, Qt::AlignCenter);
    // The number column reaches to where the drawn names begin (360 twips
    // instead of 255): at 255 twips " 10" to " 20" in 12 pt bold are cut off.
    m_numberColumn = draw::ListLabel::Make(this, QStringLiteral("Label5"),
                                           ui::TwRect(5520, 720, 360, 6015), listFont, white);
    m_drawnList = draw::ListLabel::Make(this, QStringLiteral("Label2"),
                                        ui::TwRect(5880, 720, 2655, 6015), listFont, white);
    // The names begin a blank's width in, so that "10" beside them does not
    // run into the name ("10Kateřina").
    m_drawnList->setContentsMargins(m_drawnList->fontMetrics().horizontalAdvance(u' '), 0, 0, 0);
}

bool DrawScreen::loadDrivers(race::RandomSource &random)
{
    // Both lists start with only the break that ListText and NumberColumnText also open with, so
    // the first name row stays level with number 1.
    m_driverList->setText(kListBreak);
    m_drawnList->setText(kListBreak);

    const race::draw::DriverList drivers = m_day.registeredDrivers();
    // The entries window takes what it can of drivers.dat and says what not.
    QString problem = drivers.ok ? QString()
                                 : drivers.error + QStringLiteral("\n\nJezdce zapíšete a opravíte v okně "
                                                                  "\u201EPřihlášky jezdců\u201C (klávesa F4).");
    // The round check runs only on a good list, so it never replaces a read error.
    if (drivers.ok) {
        problem = race::draw::CheckDrawRounds(m_day.drawRounds(), int(drivers.names.size()),
                                              m_day.configPath());
    }
    // Either problem stops the load: the message goes to the parent because this screen will not
    // open, and the false return makes the constructor abort.
    if (!problem.isEmpty()) {
        // Nothing is drawn and the race day stays as it was.
        ui::ShowMessage(parentWidget(), kTitle,
                        QStringLiteral("Losování nelze provést.\n\n") + problem, ui::BoxIcon::Stop);
        return false;
    }

    // A field that TooFewRiders finds too small only produces a warning; loading continues.
    const QString tooFew = race::draw::TooFewRiders(int(drivers.names.size()),
                                                    QStringLiteral("V seznamu přihlášených jezdců"));
    if (!tooFew.isEmpty()) {
        // The draw still runs as asked; the operator learns now, not at the
        // first heat, that the start list cannot be ridden.
        ui::ShowMessage(parentWidget(), kTitle,
                        tooFew
                            + QStringLiteral("\n\nLosovat lze i tak, jízdy ale nepůjde spustit. Doplňte "
                                             "jména do souboru \u201E%1\u201C a otevřete losování znovu.")
                                  .arg(m_day.folder().drivers()),
                        ui::BoxIcon::Warning);
    }
    // m_names keeps the listed order for the repeated-name check that runs before the draw.
    m_names = drivers.names;
    m_driverList->setText(race::draw::ListText(drivers.names));
    m_numberColumn->setText(race::draw::NumberColumnText(int(drivers.names.size())));

    // The engine gets the race day's draw length and the caller's random source.
    m_engine = std::make_unique<race::draw::DrawEngine>(drivers.names, m_day.drawRounds(), random);
    m_engine->setSpinnerStep([this](const QString &shown) {
        m_spinner->setText(shown);
        // repaint paints at once, which lets every spinner step show while drawAll is still
        // looping and has not returned to the event loop.
        m_spinner->repaint();
    });
    return true;
}

bool DrawScreen::drawDespiteRepeatedNames()
{
    // RepeatedRiders gives groups of list indices, one group per rider entered more than once;
    // when there are none, the draw goes ahead without asking.
    const QList<QList<qsizetype>> repeated = race::RepeatedRiders(m_names);
    if (repeated.isEmpty())
        return true;
    QStringList riders;
    for (const QList<qsizetype> &entries : repeated) {
        QStringList written;
        for (const qsizetype i : entries)
            written.append(QStringLiteral("\u201E%1\u201C (%2. v seznamu)").arg(m_names.at(i), QString::number(i + 1)));
        riders.append(written.join(QStringLiteral(", ")));
    }
    // OK returns true and the draw runs; Cancel returns false and nothing changes.
    return ui::AskOkCancel(this, kTitle,
                           QStringLiteral("Tentýž jezdec je v seznamu přihlášených víckrát:\n\n%1\n\nOK: losovat přesto, "
                                          "každý zápis dostane své startovní číslo.\nStorno: nelosovat; "
                                          "opravte soubor \u201E%2\u201C a otevřete losování znovu.")
                               .arg(riders.join(u'\n'), m_day.folder().drivers()),
                           ui::BoxIcon::Warning);
}

void DrawScreen::drawAll()
{
    // Declining leaves the screen as it was, so the button can be pressed again.
    if (!drawDespiteRepeatedNames())
        return;
    // The drawn list grows from its current label text, which holds only the opening break after
    // loading.
    QString drawnText = m_drawnList->text();
    // Both the rider count and finished() bound the loop.
    for (int i = 0; i < m_engine->riderCount() && !m_engine->finished(); ++i) {
        drawnText += m_engine->drawNext() + kListBreak;
        m_drawnList->setText(drawnText);
        // The start list grows on screen while the draw goes on.
        m_drawnList->repaint();
    }
    // The draw button is then disabled so a session is drawn only once, and the lower button
    // switches to confirming.
    m_drawButton->setEnabled(false);
    m_spinner->setText(QString());
    m_exitButton->setText(kConfirm);
    m_drawDone = true;
}

void DrawScreen::exitButtonPressed()
{
    // Before a draw the button only closes the screen, and nothing is stored.
    if (m_drawDone)
        confirmStartList();
    else
        hideScreen();
}

void DrawScreen::confirmStartList()
{
    QString error;
    // confirmDraw gets the names in drawn order and fills error when it fails.
    if (!m_day.confirmDraw(m_engine->drawnNames(), &error)) {
        // Nothing was stored; the drawn order stays on screen so the
        // operator can remove the cause and confirm it again.
        ui::ShowMessage(this, kTitle,
                        QStringLiteral("Startovní listina nebyla uložena, žádný soubor se "
                                       "nezměnil.\n\n%1\n\nOdstraňte příčinu a stiskněte "
                                       "znovu \u201EPotvrdit\u201C.")
                            .arg(error),
                        ui::BoxIcon::Stop);
        return;
    }
    // After a draw, the screen closes only once the start list has been stored.
    hideScreen();
}
