/*
 * Champion shows the name held in RankOrder[1] of Module1 in large yellow letters over the
 * champion artwork, with one button that hides the screen. The name is looked up once, in the
 * constructor, and is shown only when the rank points to a rider from 1 to kMaxRiders; otherwise
 * the label stays empty. The label's font then shrinks toward 14 points until the name fits.
 */
#include "screens/results/Champion.h"

#include "race/Module1.h"
#include "screens/results/ScreenParts.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>

Champion::Champion(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("Champion"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA Champion"));
    ui::SetClientSizeTw(this, 9465, 5040);
    ui::AddBackground(this, QStringLiteral("champion_background"));

    m_label1 = ui::Label::Make(this, QStringLiteral("Label1"), QString(),
                               ui::TwRect(3480, 1350, 4455, 900), ui::Arial(36, true),
                               QColor(255, 255, 0), Qt::AlignCenter);
    // MS Sans Serif is not available here; Arial (Liberation Sans) has the
    // closest shapes and widths among the fonts the program can count on.
    m_command1 = results::MakeButton(this, QStringLiteral("Command1"), QStringLiteral("Gratulujeme !"),
                                     ui::TwRect(480, 3900, 1335, 300), ui::Arial(8.25, true));
    connect(m_command1, &QPushButton::clicked, this, &Champion::Command1_Click);

    // Form_Load
    using namespace Module1;
    const int first = RankOrder[1];
    // An out-of-range or zero rank leaves the label empty, so the index into RiderNames never goes
    // out of bounds.
    if (first >= 1 && first <= kMaxRiders)
        m_label1->setText(RiderNames[size_t(first)]);
    ui::ShrinkFontToFit(m_label1, 14.0);
}

void Champion::Command1_Click()
{
    hideScreen();
}
