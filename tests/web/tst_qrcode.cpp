// The QR code of the page's address: the picture holds exactly the modules
// libqrencode computes, sharp, with its quiet zone and finder patterns.

#include "web/QrCode.h"

#include <QTest>
#include <qrencode.h>

#include <memory>

using web::kQrModulePixels;
using web::kQrQuietModules;

namespace {

// The colour of module (column, row) of the picture, counted from the
// picture's corner (quiet zone included); -1 when its pixels differ.
int Module(const QImage &image, int column, int row)
{
    const QRgb first = image.pixel(column * kQrModulePixels, row * kQrModulePixels);
    for (int y = 0; y < kQrModulePixels; ++y) {
        for (int x = 0; x < kQrModulePixels; ++x) {
            if (image.pixel(column * kQrModulePixels + x, row * kQrModulePixels + y) != first)
                return -1;
        }
    }
    if (first == qRgb(0, 0, 0))
        return 1;
    return first == qRgb(255, 255, 255) ? 0 : -1;
}

// A finder pattern's 7 x 7 modules with its top-left corner at (column, row)
// of the code: dark ring, light ring, dark 3 x 3 centre.
bool IsFinder(const QImage &image, int column, int row)
{
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
            const int dark = ring == 2 ? 0 : 1;
            if (Module(image, kQrQuietModules + column + x, kQrQuietModules + row + y) != dark)
                return false;
        }
    }
    return true;
}

} // namespace

class TestQrCode : public QObject
{
    Q_OBJECT

private slots:
    void picture_holdsTheCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short address") << QStringLiteral("http://10.0.0.5:80/");
        QTest::newRow("longest IPv4 address") << QStringLiteral("http://192.168.100.200:65535/");
        QTest::newRow("host name") << QStringLiteral("http://zavodni-notebook-trat-zeva:8080/");
        QTest::newRow("non-ASCII") << QStringLiteral("Jízda Grand Prix ZEVA, Žďár");
    }
    void picture_holdsTheCode()
    {
        QFETCH(QString, text);
        const QImage image = web::QrCodeImage(text);
        QVERIFY(!image.isNull());
        QCOMPARE(image.width(), image.height());

        const QByteArray utf8 = text.toUtf8();
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
        QVERIFY(code);
        const int modules = code->width;
        const int side = modules + 2 * kQrQuietModules;
        QCOMPARE(image.width(), side * kQrModulePixels);

        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column) {
                const int x = column - kQrQuietModules, y = row - kQrQuietModules;
                const bool inCode = x >= 0 && y >= 0 && x < modules && y < modules;
                const int dark = inCode ? (code->data[y * modules + x] & 1) : 0;
                QVERIFY2(Module(image, column, row) == dark,
                         qPrintable(QStringLiteral("module %1,%2").arg(column).arg(row)));
            }
        }
        // Finder patterns in three corners, none in the fourth: the right way round.
        QVERIFY(IsFinder(image, 0, 0));
        QVERIFY(IsFinder(image, modules - 7, 0));
        QVERIFY(IsFinder(image, 0, modules - 7));
        QVERIFY(!IsFinder(image, modules - 7, modules - 7));
    }

    void uncodable_givesNoPicture_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("longer than a QR code holds") << QString(4000, u'x');
    }
    void uncodable_givesNoPicture()
    {
        QFETCH(QString, text);
        QVERIFY(web::QrCodeImage(text).isNull());
    }
};

QTEST_GUILESS_MAIN(TestQrCode)
#include "tst_qrcode.moc"
