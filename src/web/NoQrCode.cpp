#include "web/QrCode.h"

// Built without libqrencode (and so without the page): no code is drawn.

namespace web {

QImage QrCodeImage(const QString &)
{
    return {};
}

} // namespace web
