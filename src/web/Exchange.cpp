/*
 * Buffers one connection's bytes and answers its requests in order. take() copies at most room(),
 * so the buffer never passes kMaxHead; next() reads it with a fresh RequestReader and, once a head
 * is whole, drops those bytes, replaces the reader and asks the responder. A refusal or a closing
 * request ends the exchange.
 */
#include "web/Exchange.h"

#include <algorithm>

namespace web {

Exchange::Exchange(Responder responder)
    : m_responder(std::move(responder)), m_reader(std::make_unique<RequestReader>())
{
}

Exchange::~Exchange() = default;

void Exchange::take(const char *data, qsizetype size)
{
    if (m_closed)
        return;
    const qsizetype taken = std::min(size, room());
    // Grown to one head at most, never past it as appending would.
    if (m_pending.size() + taken > m_pending.capacity())
        m_pending.reserve(std::min<qsizetype>(kMaxHead, std::max<qsizetype>(2 * (m_pending.size() + taken), 4096)));
    m_pending.append(data, taken);
}

std::optional<Exchange::Reply> Exchange::next()
{
    if (m_closed || m_pending.isEmpty())
        return std::nullopt;
    switch (m_reader->read(m_pending)) {
    case RequestReader::Result::NeedMore:
        return std::nullopt;
    case RequestReader::Result::Refused: {
        const int status = m_reader->refusal();
        m_closed = true;
        // All held bytes go, since nothing more is read after a refusal.
        drop(m_pending.size());
        m_reader = std::make_unique<RequestReader>();
        return Reply{Serialized(Refusal(status), true), true, true};
    }
    case RequestReader::Result::Complete:
        break;
    }
    const Request request = m_reader->request();
    // Only the answered request's bytes go; those after it wait for the next call.
    drop(m_reader->length());
    m_reader = std::make_unique<RequestReader>();
    m_closed = request.closeAfter;
    return Reply{Serialized(m_responder(request), request.closeAfter), request.closeAfter, false};
}

void Exchange::drop(qsizetype length)
{
    m_pending.remove(0, length);
    if (m_pending.isEmpty())
        m_pending = QByteArray();   // a quiet connection holds no buffer
}

} // namespace web
