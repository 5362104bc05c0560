/*
 * Turns one parsed request into an Answer. The method is checked first, then the path of the
 * decoded target, so a query string plays no part: "/stav.json?x=1" still gets the board.
 */
#include "web/PageRoutes.h"

#include <QUrl>

namespace web {

namespace {

const QByteArray kHtml = QByteArrayLiteral("text/html; charset=utf-8");
const QByteArray kJson = QByteArrayLiteral("application/json; charset=utf-8");

// The page's own script and style are inline; it may fetch only from here.
const QByteArray kPagePolicy = QByteArrayLiteral(
    "default-src 'none'; script-src 'unsafe-inline'; style-src 'unsafe-inline'; "
    "connect-src 'self'; img-src 'none'; base-uri 'none'; form-action 'none'");

// Every 200 answer carries these headers, so neither the page nor its JSON is cached, sniffed or
// sent on as a referrer.
Answer Content(const QByteArray &type, const QByteArray &body)
{
    return {200, type, body,
            {{QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store")},
             {QByteArrayLiteral("X-Content-Type-Options"), QByteArrayLiteral("nosniff")},
             {QByteArrayLiteral("Referrer-Policy"), QByteArrayLiteral("no-referrer")}}};
}

} // namespace

Answer PageAnswer(const Request &request, const QByteArray &page, const std::function<QByteArray()> &state)
{
    if (request.method != "GET")
        return Refusal(405);
    const QString path = QUrl::fromEncoded(request.target).path();
    if (path == QLatin1String("/")) {
        Answer answer = Content(kHtml, page);
        // Only the HTML gets the policy; the JSON is never run as a page.
        answer.headers.append({QByteArrayLiteral("Content-Security-Policy"), kPagePolicy});
        return answer;
    }
    if (path == QLatin1String("/stav.json"))
        return Content(kJson, state());
    return Refusal(404);
}

} // namespace web
