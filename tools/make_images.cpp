// Renders one SVG source to a picture file:
//   gpz_make_images SOURCE.svg TARGET.jpg        the JPEG the program loads at
//                                                run time, at the SVG's size
//   gpz_make_images SOURCE.svg TARGET.png SIZE   a square PNG of SIZE pixels
//                                                with transparency (icons)
//   gpz_make_images SOURCE.svg TARGET.ico        a Windows icon holding the
//                                                sizes Windows asks for
//   gpz_make_images SOURCE.svg TARGET.png @N     a PNG with transparency at N
//                                                times the SVG's size (built-in
//                                                artwork of a build without Qt Svg)

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QImage Render(QSvgRenderer &renderer, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    return image;
}

// An .ico file: its directory, then each size as a PNG (read by every Windows
// since Vista).
bool WriteIcon(QSvgRenderer &renderer, const QString &target)
{
    const int sides[] = {16, 24, 32, 48, 64, 128, 256};
    QList<QByteArray> pngs;
    for (const int side : sides) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!Render(renderer, side).save(&buffer, "PNG"))
            return false;
        pngs << bytes;
    }
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(pngs.size());
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (qsizetype i = 0; i < pngs.size(); ++i) {
        const quint8 side = quint8(sides[i] % 256);  // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(pngs.at(i).size()) << offset;
        offset += quint32(pngs.at(i).size());
    }
    for (const QByteArray &png : pngs)
        out.writeRawData(png.constData(), int(png.size()));
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool png = args.size() == 4;
    int side = 0;
    int times = 0;
    if (png && args.at(3).startsWith(u'@')) {
        bool ok = false;
        times = args.at(3).mid(1).toInt(&ok);
        if (!ok || times < 1 || times > 8)
            times = 0;
        side = times;   // checked below like a size
    } else if (png) {
        bool ok = false;
        side = args.at(3).toInt(&ok);
        if (!ok || side < 1 || side > 4096)
            side = 0;
    }
    if ((args.size() != 3 && !png) || (png && side == 0)) {
        std::fprintf(stderr, "usage: gpz_make_images SOURCE.svg TARGET.jpg\n"
                             "       gpz_make_images SOURCE.svg TARGET.png SIZE\n"
                             "       gpz_make_images SOURCE.svg TARGET.png @TIMES\n"
                             "       gpz_make_images SOURCE.svg TARGET.ico\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a valid SVG: %s\n", qPrintable(args.at(1)));
        return 1;
    }
    if (args.size() == 3 && args.at(2).endsWith(QStringLiteral(".ico"))) {
        QDir().mkpath(QFileInfo(args.at(2)).absolutePath());
        if (WriteIcon(renderer, args.at(2)))
            return 0;
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    const QSize size = times ? renderer.defaultSize() * times : png ? QSize(side, side) : renderer.defaultSize();
    QImage image(size,
                 png ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(png ? Qt::transparent : Qt::black);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        renderer.render(&painter);
    }
    QDir().mkpath(QFileInfo(args.at(2)).absolutePath());
    if (!image.save(args.at(2), png ? "PNG" : "JPEG", png ? -1 : 92)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
