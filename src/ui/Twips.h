#pragma once
// Layout in twips: 1 twip is 1/15 of a logical pixel (1440 per inch at 96 dpi).

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace ui {

inline int Tw(int twips)
{
    return (twips * 2 + (twips >= 0 ? 15 : -15)) / 30;  // twips / 15, rounded
}

inline QRect TwRect(int left, int top, int width, int height)
{
    return QRect(Tw(left), Tw(top), Tw(width), Tw(height));
}

inline void PlaceTw(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(TwRect(left, top, width, height));
}

// Client area of a screen, in twips.
inline void SetClientSizeTw(QWidget *w, int width, int height)
{
    w->setFixedSize(Tw(width), Tw(height));
}

inline QFont Arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace ui
