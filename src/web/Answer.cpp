/*
 * Turns an Answer into HTTP/1.1 response bytes and makes the plain-text refusals. Serialized
 * writes the status line, the extra headers, Content-Type and Content-Length, an optional
 * Connection: close, a blank line and the body. Refusal pairs a status with its short Czech text,
 * adding Allow: GET for 405.
 */
#include "web/Answer.h"

namespace web {

namespace {

QByteArray Reason(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("OK");
    case 400: return QByteArrayLiteral("Bad Request");
    case 404: return QByteArrayLiteral("Not Found");
    case 405: return QByteArrayLiteral("Method Not Allowed");
    case 413: return QByteArrayLiteral("Payload Too Large");
    case 414: return QByteArrayLiteral("URI Too Long");
    case 431: return QByteArrayLiteral("Request Header Fields Too Large");
    // Any status not listed, 505 among them, gets the 505 reason phrase.
    default: return QByteArrayLiteral("HTTP Version Not Supported");
    }
}

QByteArray Explanation(int status)
{
    switch (status) {
    case 404: return QByteArrayLiteral("Nenalezeno\n");
    // A 405 goes out with an empty body, Content-Length 0.
    case 405: return QByteArray();
    case 413: return QByteArrayLiteral("Stránka přijímá jen požadavky bez obsahu.\n");
    case 414: return QByteArrayLiteral("Příliš dlouhá adresa.\n");
    case 431: return QByteArrayLiteral("Příliš dlouhé hlavičky.\n");
    case 505: return QByteArrayLiteral("Jen HTTP/1.0 a HTTP/1.1.\n");
    // Every other status, 400 among them, gets the general bad-request text.
    default: return QByteArrayLiteral("Chybný požadavek.\n");
    }
}

} // namespace

QByteArray Serialized(const Answer &answer, bool close)
{
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + Reason(answer.status) + "\r\n";
    for (const auto &[name, value] : answer.headers)
        bytes += name + ": " + value + "\r\n";
    // Content-Length is the body's byte count, so the visitor finds where this answer ends while
    // the connection stays open.
    bytes += "Content-Type: " + answer.type + "\r\nContent-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    if (close)
        bytes += "Connection: close\r\n";
    return bytes + "\r\n" + answer.body;
}

Answer Refusal(int status)
{
    Answer answer{status, QByteArrayLiteral("text/plain; charset=utf-8"), Explanation(status), {}};
    if (status == 405)
        answer.headers.append({QByteArrayLiteral("Allow"), QByteArrayLiteral("GET")});
    return answer;
}

} // namespace web
