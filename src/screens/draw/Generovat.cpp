/*
 * Draw screen built on the shared Module1 state. Form_Load reads drivers.dat, checks DrawRounds
 * against the field, sets RiderCount and creates a DrawEngine fed from the static RandomSource.
 * Command1_Click draws every rider and writes each name into RiderNames from index 1.
 * Command2_Click writes the confirmation files from RiderNames and zeroes the matching ScoreTable
 * rows before hiding the screen. It only confirms after Command1_Click has switched its caption to
 * Potvrdit.
 */
#include "screens/draw/Generovat.h"

#include "race/Module1.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"
#include "screens/draw/ListLabel.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Losování startovních čísel");
const QString kExit = QStringLiteral("Exit");
const QString kConfirm = QStringLiteral("Potvrdit");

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

// A function-local static, created on first use with the clock-seeded source; assigning to the
// returned reference changes the source for later loads.
draw::RandomSource &Generovat::RandomSource()
{
    static draw::RandomSource source = draw::ClockSeededRandom;
    return source;
}

Generovat::Generovat(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("Generovat"));
    setWindowTitle(kTitle);
    ui::SetClientSizeTw(this, 8925, 7005);
    buildControls();
    // If Form_Load fails, the screen aborts its load and is not shown.
    if (!Form_Load())
        abortLoad();
}

Generovat::~Generovat() = default;

void Generovat::buildControls()
{
    ui::AddBackground(this, QStringLiteral("draw_background"));

    const QColor white(255, 255, 255);
    const QFont listFont = ui::Arial(12, true);
    m_label1 = draw::ListLabel::Make(this, QStringLiteral("Label1"), ui::TwRect(480, 720, 2655, 6015),
                                     listFont, white);

    m_command1 = MakeButton(this, QStringLiteral("Command1"), QStringLiteral("LOSOVÁNÍ"),
                            ui::TwRect(3720, 2640, 1455, 435), ui::Arial(9.75, true));
    // Yellow face in every state; a disabled button keeps it and greys its text.
    QPalette face = m_command1->palette();
    face.setColor(QPalette::All, QPalette::Button, QColor(255, 254, 0));
    m_command1->setPalette(face);
    m_command2 = MakeButton(this, QStringLiteral("Command2"), kExit,
                            ui::TwRect(3840, 3240, 1215, 320), ui::Arial(8.25, true));
    connect(m_command1, &QPushButton::clicked, this, &Generovat::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &Generovat::Command2_Click);

    m_label6 = ui::Label::Make(this, QStringLiteral("Label6"), QString(),
                               ui::TwRect(3600, 5500, 1695, 255), listFont, white, Qt::AlignCenter);
    // The number column reaches to where the drawn names begin (360 twips
    // instead of 255): at 255 twips " 10" to " 20" in 12 pt bold are cut off.
    m_label5 = draw::ListLabel::Make(this, QStringLiteral("Label5"), ui::TwRect(5520, 720, 360, 6015),
                                     listFont, white);
    m_label2 = draw::ListLabel::Make(this, QStringLiteral("Label2"), ui::TwRect(5880, 720, 2655, 6015),
                                     listFont, white);
}

bool Generovat::Form_Load()
{
    using namespace Module1;
    // Both lists begin with the break that ListText also opens with, which keeps the rows level
    // with the number column.
    m_label1->setText(draw::kListBreak);
    m_label2->setText(draw::kListBreak);

    const QString driversPath = race::DataPath(QStringLiteral("drivers.dat"));
    const draw::DriverList drivers = draw::ReadDrivers(driversPath);
    // drivers.error is the problem when reading failed; on a good read it is replaced by the
    // draw-length check, which names the config path taken from the command-line arguments.
    QString problem = drivers.error;
    if (drivers.ok) {
        problem = draw::CheckDrawRounds(DrawRounds, int(drivers.names.size()),
                                        race::ConfigPath(QCoreApplication::arguments()));
    }
    if (!problem.isEmpty()) {
        // Nothing is drawn and the race state stays as it was.
        ui::ShowMessage(parentWidget(), kTitle,
                        QStringLiteral("Losování nelze provést.\n\n") + problem, ui::BoxIcon::Stop);
        return false;
    }

    m_label1->setText(draw::ListText(drivers.names));
    // RiderCount fits 16 bits because ReadDrivers never returns more than 20 names.
    RiderCount = std::int16_t(drivers.names.size());
    m_label5->setText(draw::NumberColumnText(RiderCount));

    m_engine = std::make_unique<draw::DrawEngine>(drivers.names, DrawRounds);
    // setRandomSource takes its argument by value, so the engine keeps the source as it is now;
    // later changes to RandomSource() reach only engines made afterwards.
    m_engine->setRandomSource(RandomSource());
    m_engine->setSpinnerStep([this](const QString &shown) {
        m_label6->setText(shown);
        m_label6->repaint();
    });
    return true;
}

void Generovat::Command1_Click()
{
    using namespace Module1;
    const int count = RiderCount;
    QString drawnList = m_label2->text();
    // i runs from 1 to RiderCount, so the i-th name drawn lands in RiderNames[i] as start number
    // i; finished() ends the loop early if the engine runs out.
    for (int i = 1; i <= count && !m_engine->finished(); ++i) {
        const QString name = m_engine->drawNext();
        drawnList += name + draw::kListBreak;
        m_label2->setText(drawnList);
        // The start list grows on screen while the draw goes on.
        m_label2->repaint();
        RiderNames[size_t(i)] = name;
    }
    m_command1->setEnabled(false);
    m_label6->setText(QString());
    m_command2->setText(kConfirm);
}

void Generovat::Command2_Click()
{
    using namespace Module1;
    // The caption shows the state: it reads Potvrdit only after Command1_Click has run, and before
    // that the button just closes the screen.
    if (m_command2->text() == kConfirm) {
        QStringList names;
        for (int i = 1; i <= RiderCount; ++i)
            names.append(RiderNames[size_t(i)]);
        QString error;
        // On failure the error is shown, the screen stays open and ScoreTable is left untouched.
        if (!race::WriteFiles(draw::ConfirmationFiles(names), &error)) {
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
        // The in-memory scores are zeroed only after the files are written, matching the six zeros
        // per rider in table.dat.
        for (int i = 1; i <= RiderCount; ++i) {
            for (int column = 1; column <= 6; ++column)
                ScoreTable[size_t(i)][size_t(column)] = 0;
        }
    }
    hideScreen();
}
