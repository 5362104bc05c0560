/*
 * Shows the start list from the race state as a modal screen: two columns of ten number and name
 * labels, filled from the global rider count and names, with an OK button that only hides it.
 */
#include "screens/results/WinListina.h"

#include "race/Module1.h"
#include "screens/results/ScreenParts.h"
#include "ui/Artwork.h"
#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QPushButton>

WinListina::WinListina(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("WinListina"));
    setWindowTitle(QStringLiteral("Startovní listina"));
    ui::SetClientSizeTw(this, 7335, 5055);
    ui::AddBackground(this, QStringLiteral("startlist_background"));

    const QColor white(255, 255, 255);
    const QFont font = ui::Arial(12, true);
    for (int k = 0; k < 20; ++k) {
        // Entries 0 to 9 go on the left and 10 to 19 on the right, at top 840 + 360 * (k % 10), so
        // entry 13 sits at 1920.
        const int top = 840 + 360 * (k % 10);
        const bool leftColumn = k < 10;
        const QString index = u'_' + QString::number(k);
        m_label2[size_t(k)] = ui::Label::Make(this, QStringLiteral("Label2") + index, QString(),
                                              ui::TwRect(leftColumn ? 240 : 4200, top, 375, 255),
                                              font, white, Qt::AlignRight | Qt::AlignVCenter);
        m_label3[size_t(k)] = ui::Label::Make(this, QStringLiteral("Label3") + index, QString(),
                                              ui::TwRect(leftColumn ? 1320 : 5280, top, 1695, 255),
                                              font, white, Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_command1 = results::MakeButton(this, QStringLiteral("Command1"), QStringLiteral("OK"),
                                     ui::TwRect(2760, 4680, 1815, 320), ui::Arial(8.25, true));
    connect(m_command1, &QPushButton::clicked, this, &WinListina::Command1_Click);

    // Form_Load
    using namespace Module1;
    // A negative count shows no rider, and the count never exceeds kMaxRiders.
    const int count = qBound(0, int(RiderCount), kMaxRiders);
    for (int i = 1; i <= count; ++i) {
        m_label2[size_t(i - 1)]->setText(QString::number(i) + u'.');
        // RiderNames is read from index 1, so rider i fills label i - 1: rider 1 fills label 0.
        m_label3[size_t(i - 1)]->setText(RiderNames[size_t(i)]);
        ui::ShrinkFontToFit(m_label3[size_t(i - 1)], 7.0);
    }
    // Labels from the count up are hidden; with a count of 20 or more, none are.
    for (int k = count; k < 20; ++k) {
        m_label2[size_t(k)]->hide();
        m_label3[size_t(k)]->hide();
    }
}

void WinListina::Command1_Click()
{
    hideScreen();
}
