/*
 * HeatResultsScreen shows one heat's places, names, times, gaps and points in a grid of ten rows
 * of labels. The constructor builds every row first, then adds the print control, then fills the
 * rows from the day's result file. A file that cannot be read is reported against the owner and
 * aborts the load. A warning from the file is shown, but the rows are still filled. Return, Enter,
 * Escape and OK all hide the screen.
 */
#include "screens/results/HeatResultsScreen.h"

#include "race/RaceDay.h"
#include "race/results/HeatResultFile.h"
#include "screens/results/PrintControl.h"
#include "screens/results/ResultButton.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/Twips.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

// The rows start at 9.75 points. Long names and times may shrink down to 6 points.
constexpr double kRowPoints = 9.75;
constexpr double kSmallestRowPoints = 6.0;

int RowTop(int k)
{
    // The row tops are 360 twips apart. For example, k = 9 gives 4200, and that row ends at 4455,
    // above the OK button at 4680.
    return 960 + 360 * k;
}

} // namespace

// The screen has room for exactly ten rows, matching kRows. A different maximum in race would fail
// to compile here rather than overflow the label arrays.
static_assert(race::kMaxHeatResultRows == 10, "one row of the screen per rider of a heat");

HeatResultsScreen::HeatResultsScreen(QWidget *owner, const race::RaceDay &day, int heat)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("VJizdaX"));
    setWindowTitle(QStringLiteral("   Výsledky jízdy"));
    ui::SetClientSizeTw(this, 6870, 5100);
    // The controls have to exist before fillRows, because fillRows only sets text on labels and
    // hides them.
    buildControls();
    // Right of OK, under the points column.
    results::AddPrintControl(this, ui::TwRect(5520, 4710, 855, 255), day, {print::SheetKind::Heat, heat});
    fillRows(day, heat);
}

void HeatResultsScreen::buildControls()
{
    ui::AddBackground(this, QStringLiteral("results_background"));

    const QColor white(255, 255, 255);
    // The title set here is a placeholder. fillRows replaces it and the window title with
    // HeatTitle(heat).
    m_titleLabel = ui::Label::Make(this, QStringLiteral("Label1"), QStringLiteral("Výsledky 1. jízdy"),
                                   ui::TwRect(360, 120, 4935, 495), ui::Arial(20.25, true), white,
                                   Qt::AlignCenter);

    const QFont rowFont = ui::Arial(kRowPoints, true);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    for (int k = 0; k < kRows; ++k) {
        const auto make = [this, k, &rowFont, &white](const char *control, const QString &text,
                                                        int x, int width, Qt::Alignment align) {
            // The object names carry the row index from 0. For example, the name label of the
            // fifth row is "Label3_4".
            return ui::Label::Make(this, QString::fromLatin1(control) + u'_' + QString::number(k),
                                   text, ui::TwRect(x, RowTop(k), width, 255), rowFont, white, align);
        };
        const size_t i = size_t(k);
        m_positionLabels[i] = make("Label2", QString::number(k + 1) + u'.', 360, 255, right);
        m_nameLabels[i] = make("Label3", QString(), 720, 1455, left);
        m_timeLabels[i] = make("Label4", QString(), 2280, 1935, right);
        m_gapLabels[i] = make("Label6", QString(), 4320, 1095, right);
        m_pointsLabels[i] = make("Label5", QString(), 5520, 855, right);
    }

    m_okButton = results::MakeResultButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                           ui::TwRect(2400, 4680, 2175, 320), ui::Arial(8.25, true));
    connect(m_okButton, &QPushButton::clicked, this, &HeatResultsScreen::closeResults);
}

void HeatResultsScreen::fillRows(const race::RaceDay &day, int heat)
{
    const QString title = race::HeatTitle(heat);
    setWindowTitle(title);
    m_titleLabel->setText(title);

    QString warning;
    // The read result may still be ok when warning is not empty.
    const race::HeatResultRead file = day.heatResult(heat, &warning);
    if (!file.ok) {
        // The error is shown on the parent, because this screen is never shown after abortLoad.
        ui::ShowMessage(parentWidget(), title,
                        file.error + QStringLiteral("\nVýsledky jízdy nelze zobrazit."),
                        ui::BoxIcon::Stop);
        abortLoad();
        return;
    }

    const race::HeatResult &result = file.result;
    if (!warning.isEmpty())
        ui::ShowMessage(parentWidget(), title, warning, ui::BoxIcon::Warning);

    // Rows without a rider keep only their empty gap cell.
    const qsizetype count = result.records.size();
    // Rows from count up to kRows have no rider. With count = 7, rows 7, 8 and 9 lose their
    // position, name, time and points labels.
    for (qsizetype k = count; k < kRows; ++k) {
        const size_t i = size_t(k);
        m_positionLabels[i]->hide();
        m_nameLabels[i]->hide();
        m_timeLabels[i]->hide();
        m_pointsLabels[i]->hide();
    }

    // ResultRows gets the records in place order, so row k's points follow from position k + 1.
    const QList<race::ResultRowTexts> rows = race::ResultRows(result.records);
    for (qsizetype k = 0; k < count; ++k) {
        const size_t i = size_t(k);
        m_nameLabels[i]->setText(result.records.at(k).name);
        m_timeLabels[i]->setText(rows.at(k).time);
        m_gapLabels[i]->setText(rows.at(k).gap);
        m_pointsLabels[i]->setText(rows.at(k).points);
        // Only the name and time cells can outgrow their column, so only these two shrink.
        ui::ShrinkFontToFit(m_nameLabels[i], kSmallestRowPoints);
        ui::ShrinkFontToFit(m_timeLabels[i], kSmallestRowPoints);
    }
}

void HeatResultsScreen::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Keypad Enter arrives with KeypadModifier, so that modifier is accepted as well. Any other
    // modifier, such as Ctrl+Enter, goes on to the base class.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            closeResults();
            return;
        }
    }
    ui::ModalScreen::keyPressEvent(event);
}

void HeatResultsScreen::closeResults()
{
    hideScreen();
}
