#pragma once
// An answer of the page server as it goes on the wire: HTTP/1.1 with its
// length always said, and the refusals the page gives with their short Czech
// texts.

#include <QByteArray>
#include <QList>
#include <utility>

namespace web {

struct Answer {
    int status = 200;
    QByteArray type;   // Content-Type
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;   // further header fields
};

// The answer's bytes; with close, the visitor is told the connection ends.
QByteArray Serialized(const Answer &answer, bool close);

// What the page says when it refuses a request with status.
Answer Refusal(int status);

} // namespace web
