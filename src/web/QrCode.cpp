/*
 * Encodes a text's UTF-8 bytes with libqrencode in 8-bit mode, then paints each dark module as a
 * black square on a white image whose margin is the quiet zone.
 */
#include "web/QrCode.h"

#include <qrencode.h>

#include <memory>

namespace web {

QImage QrCodeImage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return {};
    // Version 0 lets the library choose the smallest symbol that fits; the unique_ptr frees the
    // code on every return.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    const int modules = code->width;
    // A 21-module code: (21 + 2 × 4) × 8 = 232 pixels a side.
    const int side = (modules + 2 * kQrQuietModules) * kQrModulePixels;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRgb dark = qRgb(0, 0, 0);
    for (int row = 0; row < modules; ++row) {
        for (int column = 0; column < modules; ++column) {
            // The lowest bit of each module's byte says dark.
            if (!(code->data[row * modules + column] & 1))
                continue;
            const int x0 = (column + kQrQuietModules) * kQrModulePixels;
            const int y0 = (row + kQrQuietModules) * kQrModulePixels;
            for (int y = y0; y < y0 + kQrModulePixels; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                std::fill(line + x0, line + x0 + kQrModulePixels, dark);
            }
        }
    }
    return image;
}

} // namespace web
