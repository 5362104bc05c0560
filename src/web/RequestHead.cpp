/*
 * Reads a request's raw head for the page server's guard. Scan runs each time bytes arrive and
 * resumes from the HeadScan it left, until the head ends at a blank line or breaks a limit. Judge
 * then reads the whole head once and says whether the guard answers it itself. Reason and
 * Explanation give that answer's status line and text.
 */
#include "web/RequestHead.h"

#include <QList>

#include <algorithm>
#include <cstring>

namespace web {

// Unlisted statuses, 505 among them, get the last phrase.
QByteArray Reason(int status)
{
    switch (status) {
    case 400: return QByteArrayLiteral("Bad Request");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 413: return QByteArrayLiteral("Payload Too Large");
    case 414: return QByteArrayLiteral("URI Too Long");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    default: return QByteArrayLiteral("HTTP Version Not Supported");
    }
}

// 405 has no text; 400 and any unlisted status get the last one.
QByteArray Explanation(int status)
{
    switch (status) {
    case 404: return QByteArrayLiteral("Nenalezeno\n");
    case 405: return QByteArray();
    case 413: return QByteArrayLiteral("Stránka přijímá jen požadavky bez obsahu.\n");
    case 414: return QByteArrayLiteral("Příliš dlouhá adresa.\n");
    case 431: return QByteArrayLiteral("Příliš dlouhé hlavičky.\n");
    case 505: return QByteArrayLiteral("Jen HTTP/1.0 a HTTP/1.1.\n");
    default: return QByteArrayLiteral("Chybný požadavek.\n");
    }
}

// Bytes already looked at are not read again: scanned is where memchr resumes, and lineStart stays
// at an unfinished line's start so its length counts bytes from earlier calls.
void Scan(const QByteArray &head, HeadScan &scan)
{
    while (scan.scanned < head.size()) {
        const char *from = head.constData() + scan.scanned;
        const auto *end = static_cast<const char *>(std::memchr(from, '\n', size_t(head.size() - scan.scanned)));
        if (!end) {
            scan.scanned = head.size();
            break;
        }
        const qsizetype lineEnd = end - head.constData() + 1;
        const qsizetype lineLength = lineEnd - scan.lineStart;
        const bool blank = lineLength == 1 || (lineLength == 2 && head.at(scan.lineStart) == '\r');
        scan.scanned = lineEnd;
        if (scan.requestLine < 0) {
            // Blank lines before a request are allowed, a few.
            if (!blank) {
                scan.requestLine = scan.lineStart;
                // Lengths include the line end: 8192 bytes of request line plus CR LF pass.
                if (lineLength > kMaxRequestLine + 2) {
                    scan.refusal = 414;
                    return;
                }
            } else if (lineEnd > 16) {
                scan.refusal = 400;
                return;
            }
        } else if (blank) {
            scan.length = lineEnd;
            return;
        } else {
            // Header lines count with their line ends; the request line and the closing blank line
            // do not.
            scan.headerBytes += lineLength;
            if (scan.headerBytes > kMaxHeaderBytes) {
                scan.refusal = 431;
                return;
            }
        }
        scan.lineStart = lineEnd;
    }
    // A line not yet ended that is already too long (its carriage return
    // may be in).
    const qsizetype partial = head.size() - scan.lineStart;
    if (scan.requestLine < 0 && partial > kMaxRequestLine + 1)
        scan.refusal = 414;
    else if (scan.requestLine >= 0 && scan.headerBytes + partial > kMaxHeaderBytes + 1)
        scan.refusal = 431;
}

namespace {

bool HasToken(const QByteArray &value, const char *token)
{
    const QList<QByteArray> parts = value.split(',');
    return std::any_of(parts.cbegin(), parts.cend(), [token](const QByteArray &part) {
        return part.trimmed().compare(token, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

HeadVerdict Judge(const QByteArray &head)
{
    HeadVerdict verdict;
    QList<QByteArray> lines = head.split('\n');
    while (!lines.isEmpty() && lines.constFirst().trimmed().isEmpty())
        lines.removeFirst();
    if (lines.isEmpty())
        return {400, true};
    // Single spaces only: "GET  / HTTP/1.1" splits into four parts and gets 400.
    const QList<QByteArray> request = lines.takeFirst().trimmed().split(' ');
    if (request.size() != 3 || request.at(0).isEmpty() || request.at(1).isEmpty()
        || !request.at(2).startsWith("HTTP/"))
        return {400, true};
    const QByteArray &version = request.at(2);
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return {505, true};
    verdict.closeAfter = version == "HTTP/1.0";
    bool upgrade = false, webSocket = false, body = false;
    for (const QByteArray &line : std::as_const(lines)) {
        if (line.trimmed().isEmpty())
            break;
        if (line.startsWith(' ') || line.startsWith('\t'))
            return {400, true};   // folded lines are long gone from HTTP
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return {400, true};
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            // Digits only; an all-zero value such as "000" announces no body, and any other value
            // does.
            bool number = !value.isEmpty();
            for (char c : value)
                number = number && c >= '0' && c <= '9';
            if (!number)
                return {400, true};
            body = body || value.count('0') != value.size();
        } else if (name == "transfer-encoding") {
            body = true;
        } else if (name == "upgrade") {
            upgrade = true;
            webSocket = webSocket || HasToken(value, "websocket");
        } else if (name == "connection" && HasToken(value, "close")) {
            verdict.closeAfter = true;
        }
    }
    // When several headers are at fault, a body is refused before an upgrade, and an upgrade
    // before CONNECT.
    if (body)
        return {413, true};
    // A WebSocket upgrade gets 404, any other upgrade 400.
    if (upgrade)
        return {webSocket ? 404 : 400, true};
    if (request.at(0) == "CONNECT")
        return {405, true};
    return verdict;
}

} // namespace web
