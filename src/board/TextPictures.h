#pragma once
// Pictures of the board's texts, each made once and drawn again while it is
// shown: letters this large are otherwise drawn as outlines at every repaint,
// and a lap press changes one or two cells of the table, not all of them.

#include <QHash>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;
class QRect;

namespace board {

class TextPictures
{
public:
    // The picture of what paint draws into a box of box's size, under key
    // (which has to name everything paint depends on), drawn at box.
    void draw(QPainter &painter, const QRect &box, const QString &key, qreal pixelRatio,
              const std::function<void(QPainter &, const QRect &)> &paint);

private:
    QHash<QString, QPixmap> m_pictures;
};

} // namespace board
