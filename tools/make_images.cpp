// Renders one SVG source to a picture file:
//   gpz_make_images SOURCE.svg TARGET.jpg        the JPEG the program loads at
//                                                run time, at the SVG's size
//   gpz_make_images SOURCE.svg TARGET.png SIZE   a square PNG of SIZE pixels
//                                                with transparency (icons)

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const bool png = args.size() == 4;
    int side = 0;
    if (png) {
        bool ok = false;
        side = args.at(3).toInt(&ok);
        if (!ok || side < 1 || side > 4096)
            side = 0;
    }
    if ((args.size() != 3 && !png) || (png && side == 0)) {
        std::fprintf(stderr, "usage: gpz_make_images SOURCE.svg TARGET.jpg\n"
                             "       gpz_make_images SOURCE.svg TARGET.png SIZE\n");
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a valid SVG: %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QImage image(png ? QSize(side, side) : renderer.defaultSize(),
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
