#pragma once
// The tests' browser: one request to the page server over a real socket,
// answered while the event loop runs (a server in the test's own thread
// answers too).

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>

namespace webtest {

struct Answer {
    int status = 0;   // 0: no answer
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return {};
    }
};

// A request without a body: one with a body is refused before its method.
inline Answer Ask(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url)
{
    network.setProxy(QNetworkProxy::NoProxy);
    const QNetworkRequest request(url);
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(60000))   // a bound only
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeaderPairs()};
}

} // namespace webtest
