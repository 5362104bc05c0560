/*
 * These are shared helpers for the result screens: a background picture, a push button without
 * auto-default, and shrinking a label's font until its text fits. ShrinkFontToFit narrows the
 * letters first, down to 75 percent width, and only then lowers the point size by 0.25 steps down
 * to a floor.
 */
#include "screens/results/ScreenParts.h"

#include "ui/Artwork.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

namespace results {

namespace {

constexpr int kNarrowestStretch = 75;  // percent of the normal width

} // namespace

QLabel *AddBackground(QWidget *screen, const QString &art)
{
    auto *background = new QLabel(screen);
    background->setObjectName(QStringLiteral("Background"));
    // The background takes the screen's size at the time of the call, so the screen must be sized
    // first. lower() puts it beneath the controls that are added later.
    background->setGeometry(screen->rect());
    background->setPixmap(ui::ArtPixmap(art, screen->size()));
    background->lower();
    return background;
}

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption,
                        const QRect &geometry, const QFont &font)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

void ShrinkFontToFit(QLabel *label, double minPoints)
{
    const QString text = label->text();
    const qreal room = label->contentsRect().width();
    QFont font = label->font();
    const auto tooWide = [&] { return QFontMetricsF(font).horizontalAdvance(text) > room; };
    // Narrower letters first, which keep their height and read better than
    // a smaller size; then a smaller size.
    int stretch = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
    // The stretch falls by one percent per step, from 100 down to at most 75, and stops as soon as
    // the text fits.
    while (tooWide() && stretch > kNarrowestStretch)
        font.setStretch(--stretch);
    while (tooWide() && font.pointSizeF() > minPoints)
        font.setPointSizeF(qMax(minPoints, font.pointSizeF() - 0.25));
    // The font is set only when it changed, so text that already fits leaves the label untouched.
    if (font != label->font())
        label->setFont(font);
}

} // namespace results
