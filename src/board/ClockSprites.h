#pragma once
// Draws the heat clock from pictures of its characters made once: text this
// large is otherwise drawn as outlines at every tick of the clock (fifty a
// second), which would keep the program busy while the operator counts laps.

#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QPixmap>

class QPainter;
class QRect;

namespace board {

class ClockSprites
{
public:
    // text right-aligned and centred vertically in box, in font and colour.
    // Characters without a picture yet get one; any change of font, colour
    // or device pixel ratio makes them all anew.
    void draw(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
              const QColor &colour, qreal pixelRatio);

private:
    const QPixmap &sprite(QChar c);

    QFont m_font;
    QColor m_colour;
    qreal m_ratio = 0;
    int m_height = 0;
    QHash<QChar, QPixmap> m_sprites;
};

} // namespace board
