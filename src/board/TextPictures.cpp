#include "board/TextPictures.h"

#include <QPainter>

namespace board {

namespace {

// More than twenty riders' rows and the heads in all their states: a full
// cache is dropped and made again rather than managed.
constexpr qsizetype kMostPictures = 600;

} // namespace

void TextPictures::draw(QPainter &painter, const QRect &box, const QString &key, qreal pixelRatio,
                        const std::function<void(QPainter &, const QRect &)> &paint)
{
    const QString fullKey = key + QStringLiteral("\x1f%1x%2@%3").arg(box.width()).arg(box.height()).arg(pixelRatio);
    auto it = m_pictures.constFind(fullKey);
    if (it == m_pictures.constEnd()) {
        if (m_pictures.size() >= kMostPictures)
            m_pictures.clear();
        QPixmap picture(box.size() * pixelRatio);
        picture.setDevicePixelRatio(pixelRatio);
        picture.fill(Qt::transparent);
        QPainter inner(&picture);
        inner.setRenderHint(QPainter::TextAntialiasing);
        paint(inner, QRect(QPoint(0, 0), box.size()));
        inner.end();
        it = m_pictures.insert(fullKey, picture);
    }
    painter.drawPixmap(box.topLeft(), *it);
}

} // namespace board
