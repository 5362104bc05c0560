/*
 * Shows one heat's results as a modal screen: the constructor builds a heading and the result
 * rows, then reads the current heat's result file and fills one row per record with name, time,
 * gap and points. A file that cannot be read shows a stop message and aborts the load; a file with
 * problems is still shown after a warning. The OK button only hides the screen.
 */
#include "screens/results/VJizdaX.h"

#include "race/Module1.h"
#include "race/RaceFiles.h"
#include "race/TextFile.h"
#include "screens/results/HeatResultFile.h"
#include "screens/results/ScreenParts.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QPushButton>

namespace {

constexpr double kRowPoints = 9.75;
constexpr double kSmallestRowPoints = 6.0;

// Top of row k, counted from 0: row 0 sits at 960 and row 3 at 960 + 1080 = 2040, in the units
// TwRect takes.
int RowTop(int k)
{
    return 960 + 360 * k;
}

} // namespace

VJizdaX::VJizdaX(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("VJizdaX"));
    setWindowTitle(QStringLiteral("   Výsledky jízdy"));
    ui::SetClientSizeTw(this, 6870, 5100);
    buildControls();
    fillRows();
}

void VJizdaX::buildControls()
{
    ui::AddBackground(this, QStringLiteral("results_background"));

    const QColor white(255, 255, 255);
    m_label1 = ui::Label::Make(this, QStringLiteral("Label1"), QStringLiteral("Výsledky 1. jízdy"),
                               ui::TwRect(360, 120, 4935, 495), ui::Arial(20.25, true), white,
                               Qt::AlignCenter);

    const QFont rowFont = ui::Arial(kRowPoints, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Every row gets its place number k + 1 here, so filling only needs the name, time, gap and
    // points.
    for (int k = 0; k < results::kMaxResultRows; ++k) {
        const auto name = [k](const char *control) {
            return QString::fromLatin1(control) + u'_' + QString::number(k);
        };
        const size_t i = size_t(k);
        m_label2[i] = ui::Label::Make(this, name("Label2"), QString::number(k + 1) + u'.',
                                      ui::TwRect(360, RowTop(k), 255, 255), rowFont, white, right);
        m_label3[i] = ui::Label::Make(this, name("Label3"), QString(),
                                      ui::TwRect(720, RowTop(k), 1455, 255), rowFont, white, left);
        m_label4[i] = ui::Label::Make(this, name("Label4"), QString(),
                                      ui::TwRect(2280, RowTop(k), 1935, 255), rowFont, white, right);
        m_label6[i] = ui::Label::Make(this, name("Label6"), QString(),
                                      ui::TwRect(4320, RowTop(k), 1095, 255), rowFont, white, right);
        m_label5[i] = ui::Label::Make(this, name("Label5"), QString(),
                                      ui::TwRect(5520, RowTop(k), 855, 255), rowFont, white, right);
    }

    m_command1 = results::MakeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                     ui::TwRect(2400, 4680, 2175, 320), ui::Arial(8.25, true));
    connect(m_command1, &QPushButton::clicked, this, &VJizdaX::Command1_Click);
}

void VJizdaX::fillRows()
{
    using namespace Module1;
    // The title comes from the current heat and replaces both the window title and the heading set
    // in buildControls.
    const QString title = results::HeatTitle(CurrentHeat);
    setWindowTitle(title);
    m_label1->setText(title);

    const QString path = race::DataPath(race::HeatFileName(CurrentHeat));
    const race::ReadResult file = race::ReadLines(path);
    // On a read failure abortLoad is called and nothing is filled, so no row gets a name.
    if (!file.ok) {
        ui::ShowMessage(parentWidget(), title,
                        file.error + QStringLiteral("\nVýsledky jízdy nelze zobrazit."),
                        ui::BoxIcon::Stop);
        abortLoad();
        return;
    }

    // Records are parsed with the lap count of the race state; a warning about them is shown but
    // does not stop the rows from being filled.
    const results::HeatResult heat = results::ReadHeatRecords(file.lines, LapCount);
    const QString warning = results::HeatResultWarning(heat, path);
    if (!warning.isEmpty())
        ui::ShowMessage(parentWidget(), title, warning, ui::BoxIcon::Warning);

    const qsizetype count = heat.records.size();
    // Rows from the record count up are hidden: with 4 records, indexes 4 onward.
    for (qsizetype k = count; k < results::kMaxResultRows; ++k) {
        const size_t i = size_t(k);
        m_label2[i]->hide();
        m_label3[i]->hide();
        m_label4[i]->hide();
        m_label5[i]->hide();
    }

    // The texts are taken at the same index as the records, so rows must hold one entry for each
    // record.
    const QList<results::ResultRowTexts> rows = results::ResultRows(heat.records);
    for (qsizetype k = 0; k < count; ++k) {
        const size_t i = size_t(k);
        m_label3[i]->setText(heat.records.at(k).name);
        m_label4[i]->setText(rows.at(k).time);
        m_label6[i]->setText(rows.at(k).gap);
        m_label5[i]->setText(rows.at(k).points);
        // Only the name and time may shrink; gap and points keep the row font.
        ui::ShrinkFontToFit(m_label3[i], kSmallestRowPoints);
        ui::ShrinkFontToFit(m_label4[i], kSmallestRowPoints);
    }
}

void VJizdaX::Command1_Click()
{
    hideScreen();
}
