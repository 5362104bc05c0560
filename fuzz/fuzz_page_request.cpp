// The spectators' page's request path on arbitrary bytes, as a visitor's
// connection brings them in pieces: every piece is read as the server reads
// it, and what comes out is whole answers, one per request, or a refusal
// that ends the connection; never more held than one head, never a request
// left waiting with no room to finish it.
#include "web/Exchange.h"
#include "web/PageRoutes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// What one answer must look like: a status line and a head, its length said.
void CheckAnswer(const QByteArray &bytes)
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    if (!bytes.startsWith("HTTP/1.1 ") || headEnd < 0 || !bytes.contains("\r\nContent-Length: "))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the size of the pieces the bytes arrive in.
    const qsizetype piece = 1 + qsizetype(data[0]) * 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qsizetype total = qsizetype(size - 1);
    const QByteArray page = QByteArrayLiteral("<!DOCTYPE html>");
    int stateAsked = 0;
    web::Exchange exchange([&](const web::Request &request) {
        return web::PageAnswer(request, page, [&] {
            ++stateAsked;
            return QByteArrayLiteral("{}");
        });
    });
    qsizetype at = 0;
    for (;;) {
        const qsizetype taking = std::min({piece, total - at, exchange.room()});
        exchange.take(bytes + at, taking);
        at += taking;
        if (exchange.held() > web::kMaxHead + web::kMaxHeadStorage)
            __builtin_trap();
        bool closed = false;
        while (const std::optional<web::Exchange::Reply> reply = exchange.next()) {
            CheckAnswer(reply->bytes);
            if (reply->close) {
                closed = true;
                break;
            }
        }
        if (closed || at == total)
            break;
        // A head that fills all the room must have been answered or refused.
        if (exchange.room() == 0)
            __builtin_trap();
    }
    (void)stateAsked;
    return 0;
}
