#pragma once
// The QR code of a text (the page's address), as a picture for the board.

#include <QImage>
#include <QString>

namespace web {

// Pixels per module of the QR code picture and the modules of white border
// around the code that a reader needs.
inline constexpr int kQrModulePixels = 8;
inline constexpr int kQrQuietModules = 4;

// Black modules on white with the quiet zone, every module a square of
// kQrModulePixels, so that it stays sharp when shown at a whole multiple.
// A null image when the text cannot be encoded (empty or too long).
QImage QrCodeImage(const QString &text);

} // namespace web
