#pragma once
// Layout in twips: 1 twip is 1/15 of a logical pixel (1440 per inch at 96 dpi),
// times the screens' scale factor. The factor is 1 (the designed size) unless
// the program was started with --scale; it is set once at start-up, before
// any screen exists, and every position, size and font of the screens goes
// through these helpers, so that a larger screen keeps its proportions.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cmath>

namespace ui {

namespace detail {
inline double g_scale = 1.0;
} // namespace detail

// How many times larger than designed the screens are drawn.
inline double Scale()
{
    return detail::g_scale;
}

// Sets the factor for every screen made from now on.
inline void SetScale(double factor)
{
    detail::g_scale = factor;
}

inline int Tw(int twips)
{
    if (detail::g_scale == 1.0)
        return (twips * 2 + (twips >= 0 ? 15 : -15)) / 30;  // twips / 15, rounded
    return int(std::lround(twips * detail::g_scale / 15.0));
}

// A size the screens give in logical pixels (a line's thickness, a margin),
// scaled; never less than one pixel when it was at least one.
inline int Px(int pixels)
{
    if (detail::g_scale == 1.0 || pixels == 0)
        return pixels;
    const int scaled = int(std::lround(pixels * detail::g_scale));
    return pixels > 0 ? qMax(1, scaled) : qMin(-1, scaled);
}

// A font size in points, scaled.
inline double Pt(double points)
{
    return points * detail::g_scale;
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

// Arial at the designed size in points, scaled.
inline QFont Arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(Pt(points));
    font.setBold(bold);
    return font;
}

} // namespace ui
