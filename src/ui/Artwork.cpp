#include "ui/Artwork.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

namespace ui {

namespace {

constexpr qint64 kKeptPixels = 64 * 1024;   // 256 KB at four bytes a pixel

} // namespace

QPixmap ArtPixmap(const QString &name, QSize size)
{
    static QHash<QString, QPixmap> cache;
    const QString key = name + u'@' + QString::number(size.width()) + u'x'
                        + QString::number(size.height());
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    QPixmap pixmap(size.isValid() && !size.isEmpty() ? size : QSize(1, 1));
    pixmap.fill(QColor(40, 40, 48));
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    if (renderer.isValid()) {
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter);
    }
    // Faces and icons are kept; a whole-screen background is drawn afresh when
    // its screen opens, so a closed screen leaves no picture behind.
    if (qint64(pixmap.width()) * pixmap.height() <= kKeptPixels)
        cache.insert(key, pixmap);
    return pixmap;
}

QPixmap RuntimePicture(const QString &file, const QPixmap &fallback)
{
    const QString path = QStringLiteral("images") + QDir::separator() + file;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        return fallback;
    return QPixmap::fromImage(image);
}

QLabel *AddBackground(QWidget *screen, const QString &art)
{
    auto *background = new QLabel(screen);
    background->setObjectName(QStringLiteral("Background"));
    background->setGeometry(screen->rect());
    background->setPixmap(ArtPixmap(art, screen->size()));
    background->lower();
    return background;
}

QIcon WindowIcon()
{
    static const QIcon icon(ArtPixmap(QStringLiteral("window_icon"), QSize(32, 32)));
    return icon;
}

QCursor PictureCursor()
{
    static const QCursor cursor = [] {
        QSvgRenderer renderer(QStringLiteral(":/assets/cursor.svg"));
        if (!renderer.isValid())
            return QCursor(Qt::PointingHandCursor);
        return QCursor(ArtPixmap(QStringLiteral("cursor"), QSize(32, 32)), 4, 2);
    }();
    return cursor;
}

} // namespace ui
