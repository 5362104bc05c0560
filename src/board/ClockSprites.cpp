/*
 * Keeps one picture per clock character, made in the last font, colour, pixel ratio and box height
 * that draw was given; draw throws them all away when any of these differ, then lays the pictures
 * side by side flush with the box's right edge.
 */
#include "board/ClockSprites.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace board {

const QPixmap &ClockSprites::sprite(QChar c)
{
    auto it = m_sprites.find(c);
    if (it != m_sprites.end())
        return *it;
    const QFontMetricsF metrics(m_font);
    const qreal width = metrics.horizontalAdvance(c);
    QPixmap pixmap(QSize(int(std::ceil(width * m_ratio)), int(std::ceil(m_height * m_ratio))));
    pixmap.setDevicePixelRatio(m_ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_colour);
    // Baseline (height + ascent − descent) / 2 centres the ascent-to-descent span: height 100,
    // ascent 80, descent 20 gives baseline 80, glyph from 0 to 100.
    painter.drawText(QPointF(0, (m_height + metrics.ascent() - metrics.descent()) / 2.0), QString(c));
    painter.end();
    return *m_sprites.insert(c, pixmap);
}

void ClockSprites::draw(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                        const QColor &colour, qreal pixelRatio)
{
    if (font != m_font || colour != m_colour || pixelRatio != m_ratio || box.height() != m_height) {
        m_font = font;
        m_colour = colour;
        m_ratio = pixelRatio;
        m_height = box.height();
        m_sprites.clear();
    }
    qreal width = 0;
    for (QChar c : text)
        width += sprite(c).width() / m_ratio;
    // Pixmap widths are device pixels, so dividing by the ratio gives logical widths; right() + 1
    // is the box's outer edge.
    qreal x = box.right() + 1 - width;
    for (QChar c : text) {
        const QPixmap &picture = sprite(c);
        painter.drawPixmap(QPointF(x, box.top()), picture);
        x += picture.width() / m_ratio;
    }
}

} // namespace board
