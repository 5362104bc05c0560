#pragma once
// A request's head as the page reads it: Boost.Beast's HTTP parser, fed the
// connection's bytes as they come, held to the page's limits, and what the
// page makes of a whole head: a request to answer, or a refusal. The parser
// never reads a body: a request that has one is refused as soon as its head
// is in.

#include "web/VisitorLimits.h"

#include <QByteArray>

#include <memory>

namespace web {

// The longest head: the request line, the header lines and the blank line.
constexpr int kMaxHead = kMaxRequestLine + 2 + kMaxHeaderBytes + 2;
// The most the parser may keep of one head (its fields as it stores them,
// each with its own bookkeeping): a head of a great many tiny header lines
// would otherwise cost many times its size.
constexpr int kMaxHeadStorage = 64 * 1024;

// What a whole head asks for, once the page has let it through.
struct Request {
    QByteArray method;
    QByteArray target;
    bool closeAfter = false;   // HTTP/1.0 or "Connection: close"
};

class RequestReader
{
public:
    enum class Result {
        NeedMore,   // the head is not yet whole
        Complete,   // request() is to be answered; the head was length() bytes
        Refused,    // to be answered with refusal(), then closed
    };

    RequestReader();
    ~RequestReader();
    RequestReader(const RequestReader &) = delete;
    RequestReader &operator=(const RequestReader &) = delete;

    // Reads the head at the front of bytes: the bytes given last time with
    // more after them (the parser takes up where it stopped).
    Result read(const QByteArray &bytes);

    const Request &request() const { return m_request; }
    qsizetype length() const { return m_consumed; }
    int refusal() const { return m_refusal; }
    // What the parser holds of the head so far.
    qsizetype held() const;

    struct Parser;   // the parser and its storage (defined with the reader)

private:
    Result refuse(int status);

    std::unique_ptr<Parser> m_parser;
    Request m_request;
    qsizetype m_consumed = 0;   // bytes the parser has taken
    int m_refusal = 0;
};

} // namespace web
