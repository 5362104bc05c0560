/*
 * AddPrintControl gives a result screen a white "Tisk" label and a Ctrl+P shortcut, and both open
 * the print preview for one sheet request. The label and the shortcut are children of the screen.
 * Both connections use the screen as their context, so they end when the screen is destroyed.
 */
#include "screens/results/PrintControl.h"

#include "print/SheetPreview.h"
#include "screens/heat/ClickLabel.h"
#include "ui/Twips.h"

#include <QKeySequence>
#include <QShortcut>

namespace results {

void AddPrintControl(QWidget *screen, const QRect &geometry, const race::RaceDay &day,
                     const print::SheetRequest &request)
{
    auto *label = new ClickLabel(screen);
    label->setObjectName(QStringLiteral("LabelTisk"));
    label->setText(QStringLiteral("Tisk"));
    label->setGeometry(geometry);
    label->setFont(ui::Arial(9.75, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 255, 255));
    label->setPalette(palette);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    label->setToolTip(QStringLiteral("Vytisknout nebo uložit jako PDF (Ctrl+P)"));

    // The request is copied into the lambda, but day is captured by reference, which is why day
    // has to outlive the screen.
    const auto preview = [screen, &day, request] { print::ShowSheetPreview(screen, day, request); };
    QObject::connect(label, &ClickLabel::clicked, screen, preview);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), screen);
    QObject::connect(shortcut, &QShortcut::activated, screen, preview);
}

} // namespace results
