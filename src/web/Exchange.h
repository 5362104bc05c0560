#pragma once
// One visitor's side of the page: the bytes a connection brought, read one
// request at a time, and the answer to each, apart from the socket they came
// on (the guarded server feeds it; the fuzzer too). No more than one
// request's head is ever held, and no body is ever read.

#include "web/Answer.h"
#include "web/RequestReader.h"

#include <functional>
#include <memory>
#include <optional>

namespace web {

// What the page answers a request that got through.
using Responder = std::function<Answer(const Request &)>;

class Exchange
{
public:
    explicit Exchange(Responder responder);
    ~Exchange();

    // How many more bytes may be taken now: the rest of one head.
    qsizetype room() const { return kMaxHead - m_pending.size(); }
    // Takes bytes the visitor sent, at most room().
    void take(const char *data, qsizetype size);

    struct Reply {
        QByteArray bytes;
        bool close = false;     // the connection ends after it
        bool refusal = false;   // the request was refused
    };
    // The answer to the request at the front of what was taken, once its
    // head is whole; after a reply that closes, nothing more.
    std::optional<Reply> next();

    // Bytes of a request not yet answered are held.
    bool midRequest() const { return !m_pending.isEmpty(); }
    // What is held for the visitor: its bytes and what the parser keeps.
    qsizetype held() const { return m_pending.capacity() + m_reader->held(); }

private:
    void drop(qsizetype length);

    Responder m_responder;
    QByteArray m_pending;   // taken, not yet answered
    std::unique_ptr<RequestReader> m_reader;
    bool m_closed = false;
};

} // namespace web
