// A screen's background picture drawn again in parts, as the screen does when
// a few of its controls change: every part shows the picture as a whole paint
// does, and nothing outside the parts is drawn.

#include "ui/Artwork.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegion>
#include <QTest>

class BackdropTest : public QObject
{
    Q_OBJECT

private slots:
    void partsShowThePictureAsAWholePaintDoes_data();
    void partsShowThePictureAsAWholePaintDoes();
};

void BackdropTest::partsShowThePictureAsAWholePaintDoes_data()
{
    QTest::addColumn<QRegion>("parts");
    QTest::newRow("one part") << QRegion(40, 30, 120, 90);
    QTest::newRow("parts far apart")
        << (QRegion(10, 20, 50, 30) + QRegion(200, 150, 120, 100) + QRegion(30, 200, 40, 90));
    QTest::newRow("parts touching") << (QRegion(0, 0, 400, 10) + QRegion(100, 10, 30, 200));
    QTest::newRow("the whole screen") << QRegion(0, 0, 400, 300);
}

void BackdropTest::partsShowThePictureAsAWholePaintDoes()
{
    QFETCH(QRegion, parts);
    QWidget screen;
    screen.resize(400, 300);
    QLabel *backdrop = ui::AddBackground(&screen, QStringLiteral("heat_background"));
    const QPixmap picture = backdrop->pixmap();
    QVERIFY(!picture.isNull());
    // The reference: Qt's own label with the same picture, painted whole.
    QLabel plain;
    plain.resize(screen.size());
    plain.setPixmap(picture);

    const qreal ratio = picture.devicePixelRatio();
    const auto blank = [&] {
        QImage image(screen.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        return image;
    };
    QImage whole = blank();
    plain.render(&whole);
    QImage drawn = blank();
    // The parts land where they are on the screen.
    backdrop->render(&drawn, parts.boundingRect().topLeft(), parts);

    const QRgb black = qRgb(0, 0, 0);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const bool inside = parts.contains(QPoint(int(x / ratio), int(y / ratio)));
            const QRgb expected = inside ? whole.pixel(x, y) : black;
            if (drawn.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 (%3 the parts) is %4, expected %5")
                                     .arg(x).arg(y)
                                     .arg(inside ? QStringLiteral("inside") : QStringLiteral("outside"))
                                     .arg(drawn.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

QTEST_MAIN(BackdropTest)
#include "tst_backdrop.moc"
