#include "ui/Artwork.h"

#include "ui/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPainter>
#ifndef GPZ_ART_PICTURES
#include <QSvgRenderer>
#endif

namespace ui {

namespace {

constexpr qint64 kKeptPixels = 64 * 1024;   // 256 KB at four bytes a pixel

Q_LOGGING_CATEGORY(lcPictures, "gp_zeva.pictures", QtInfoMsg)

// A whole-screen picture behind the controls. Only the parts of it under the
// controls that changed are drawn again, one rectangle at a time: a picture
// drawn under a clip of one rectangle is copied straight, where the clip of
// all the rectangles together sends the copy line by line through Qt's helper
// threads, and a lap press would wait for them to be woken.
class Backdrop : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QPixmap picture = pixmap();
        if (picture.isNull()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        const qreal ratio = picture.devicePixelRatio();
        for (const QRect &area : event->region()) {
            painter.setClipRect(area);
            painter.drawPixmap(QRectF(area), picture,
                               QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
        }
    }
};

qreal DeviceRatio()
{
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// The working folder's images come first, so pictures put beside a race day
// win over the installed ones.
QStringList PictureFolders()
{
    return {QStringLiteral("images"),
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/gp-zeva/images")};
}

#ifdef GPZ_ART_PICTURES
// Built without Qt Svg: each piece of artwork comes as two pictures rendered
// from its source when the program was built, at its designed size (@1) and
// at twice that (@2). The one of exactly the pixels asked for is drawn as it
// is, else the larger one is scaled smoothly.
QString ArtPicture(const QString &name, int times)
{
    return QStringLiteral(":/assets/%1@%2.png").arg(name).arg(times);
}

bool HasArt(const QString &name)
{
    return QFile::exists(ArtPicture(name, 1));
}

void DrawArt(const QString &name, QPainter &painter, QSizeF logical)
{
    const QSize pixels = (logical * painter.device()->devicePixelRatioF()).toSize();
    QImage picture(ArtPicture(name, 1));
    if (picture.size() != pixels)
        picture.load(ArtPicture(name, 2));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), logical), picture);
}
#else
bool HasArt(const QString &name)
{
    return QSvgRenderer(QStringLiteral(":/assets/%1.svg").arg(name)).isValid();
}

void DrawArt(const QString &name, QPainter &painter, QSizeF logical)
{
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    renderer.render(&painter, QRectF(QPointF(0, 0), logical));
}
#endif

} // namespace

QPixmap ArtPixmap(const QString &name, QSize size)
{
    static QHash<QString, QPixmap> cache;
    // Drawn at the display's own pixels, so a scaled screen or a high-density
    // display shows sharp artwork rather than a small picture stretched.
    const qreal ratio = DeviceRatio();
    const QString key = name + u'@' + QString::number(size.width()) + u'x'
                        + QString::number(size.height()) + u'*' + QString::number(ratio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    const QSize logical = size.isValid() && !size.isEmpty() ? size : QSize(1, 1);
    QPixmap pixmap(logical * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(QColor(40, 40, 48));
    if (HasArt(name)) {
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        DrawArt(name, painter, QSizeF(logical));
    }
    // Faces and icons are kept; a whole-screen background is drawn afresh when
    // its screen opens, so a closed screen leaves no picture behind.
    if (qint64(pixmap.width()) * pixmap.height() <= kKeptPixels)
        cache.insert(key, pixmap);
    return pixmap;
}

QPixmap RuntimePicture(const QString &file, const QPixmap &fallback)
{
    for (const QString &folder : PictureFolders()) {
        const QString path = QDir::cleanPath(folder + QDir::separator() + file);
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        qCDebug(lcPictures).noquote() << "picture" << QFileInfo(path).absoluteFilePath();
        if (Scale() == 1.0 && fallback.devicePixelRatio() == 1.0)
            return QPixmap::fromImage(image);
        // A scaled screen gets the picture at the pixels it is shown with.
        QPixmap shown = QPixmap::fromImage(image.scaled(fallback.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
        shown.setDevicePixelRatio(fallback.devicePixelRatio());
        return shown;
    }
    return fallback;
}

QLabel *AddBackground(QWidget *screen, const QString &art)
{
    auto *background = new Backdrop(screen);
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
        if (!HasArt(QStringLiteral("cursor")))
            return QCursor(Qt::PointingHandCursor);
        return QCursor(ArtPixmap(QStringLiteral("cursor"), QSize(32, 32)), 4, 2);
    }();
    return cursor;
}

} // namespace ui
