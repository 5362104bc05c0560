#pragma once
// Paints the board's content into a rectangle of any size: a headline band
// with the heat clock and lap, the last-lap banner or the champion, and the
// table whose rows share the height left; or a poster of a few large lines
// (the race's name, the day and the draw; the champion's name). Sizes follow the rectangle's
// height and the number of rows; a name too wide for its column is drawn
// narrower, then smaller, never cut.

#include "race/board/BoardContent.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRegion>

class QPainter;

namespace board {

struct BoardLayout {
    QRect poster;     // the draw's poster or the champion's moment: the whole board
    QRect headline;   // title, lap, clock; empty on a poster
    QRect banner;     // "POSLEDNÍ KOLO" or the champion; empty when none
    bool championInHeadline = false;   // the champion beside the title instead
    QRect table;      // column heads and rows
    int rowHeight = 0;
    int namePixels = 0;   // the font size of a row's text before any narrowing
};

// Rows the table is laid out for at least: a short table keeps the size of a
// full heat's rather than growing huge.
inline constexpr int kLeastRows = 10;

// font made narrower (down to about six tenths), then smaller, until text
// is no wider than width.
QFont FittedFont(const QString &text, QFont font, int width);

BoardLayout LayOut(const race::BoardContent &content, const QRect &area);
// What has to be painted anew in area when after replaces before: the rows
// that differ, the clock when it moved on, the headline when the lap did;
// everything when more changed (the title, the number of rows, a column's
// width).
QRegion ChangedArea(const race::BoardContent &before, const race::BoardContent &after, const QRect &area);
class TextPictures;

// Everything but the headline band: the banner and the table, or the
// poster; the table's texts from pictures when given.
void Paint(QPainter &painter, const race::BoardContent &content, const BoardLayout &layout,
           TextPictures *pictures = nullptr);
// Where the headline band shows the heat clock, in what font and colours.
struct ClockPlace {
    QRect box;
    QFont font;
    QColor colour;
    QColor background;
};
ClockPlace ClockIn(const QRect &band);

// The headline band alone; without its clock, for a window that draws the
// clock itself at every tick.
void PaintHeadline(QPainter &painter, const race::BoardContent &content, const QRect &band,
                   bool withChampion, bool withClock);

} // namespace board
