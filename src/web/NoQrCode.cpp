#include "web/QrCode.h"

// Built without libqrencode: no code is drawn, and the board shows the
// page's address alone.

namespace web {

QImage QrCodeImage(const QString &)
{
    return {};
}

} // namespace web
