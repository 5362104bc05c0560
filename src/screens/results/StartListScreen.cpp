/*
 * Shows the start list as a modal screen: the constructor lays out twenty number and name labels
 * in two columns of ten, adds the OK button and a print control for the start list sheet, then
 * fills the labels from the race day's rider names and hides the unused ones. Closing only hides
 * the screen.
 */
#include "screens/results/StartListScreen.h"

#include "race/RaceDay.h"
#include "screens/results/PrintControl.h"
#include "screens/results/ResultButton.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>

StartListScreen::StartListScreen(QWidget *owner, const race::RaceDay &day)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("WinListina"));
    setWindowTitle(QStringLiteral("Startovní listina"));
    ui::SetClientSizeTw(this, 7335, 5055);
    ui::AddBackground(this, QStringLiteral("startlist_background"));

    const QColor white(255, 255, 255);
    const QFont font = ui::Arial(12, true);
    for (int k = 0; k < kEntries; ++k) {
        // Entries 0 to 9 fill the left column and 10 to 19 the right, each column restarting at
        // the top: entry 13 gets top 840 + 360 * 3 = 1920 in the right column.
        const int top = 840 + 360 * (k % 10);
        const bool leftColumn = k < 10;
        const QString index = u'_' + QString::number(k);
        m_numberLabels[size_t(k)] = ui::Label::Make(
            this, QStringLiteral("Label2") + index, QString(),
            ui::TwRect(leftColumn ? 240 : 4200, top, 375, 255), font, white,
            Qt::AlignRight | Qt::AlignVCenter);
        m_nameLabels[size_t(k)] = ui::Label::Make(
            this, QStringLiteral("Label3") + index, QString(),
            ui::TwRect(leftColumn ? 1320 : 5280, top, 1695, 255), font, white,
            Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_okButton = results::MakeResultButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                           ui::TwRect(2760, 4680, 1815, 320), ui::Arial(8.25, true));
    connect(m_okButton, &QPushButton::clicked, this, &StartListScreen::closeStartList);
    // Right of OK, below the framed photograph.
    results::AddPrintControl(this, ui::TwRect(6240, 4710, 855, 255), day, {print::SheetKind::StartList, 0});

    const QStringList names = day.riderNames();
    for (int k = 0; k < kEntries; ++k) {
        const size_t i = size_t(k);
        // Riders past the twentieth are not shown, and slots past the last rider are hidden rather
        // than left blank.
        if (k >= names.size()) {
            m_numberLabels[i]->hide();
            m_nameLabels[i]->hide();
            continue;
        }
        m_numberLabels[i]->setText(QString::number(k + 1) + u'.');
        m_nameLabels[i]->setText(names.at(k));
        ui::ShrinkFontToFit(m_nameLabels[i], 7.0);
    }
}

void StartListScreen::closeStartList()
{
    hideScreen();
}
