#include "web/RequestReader.h"

#include <QRegularExpression>
#include <QString>

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/rfc7230.hpp>

#include <algorithm>
#include <new>
#include <string_view>
#include <tuple>

namespace web {

namespace http = boost::beast::http;

namespace {

// What the parser's storage has taken so far.
struct Budget {
    std::size_t used = 0;
};

// Thrown where the parser would store more than a head may take.
struct OverBudget : std::bad_alloc {
    const char *what() const noexcept override { return "a request head over its storage"; }
};

// The parser's allocator: its storage counted, and capped.
template<class T>
struct BudgetAllocator {
    using value_type = T;

    explicit BudgetAllocator(Budget *budget) noexcept : budget(budget) {}
    template<class U>
    BudgetAllocator(const BudgetAllocator<U> &other) noexcept : budget(other.budget)
    {
    }

    T *allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes > std::size_t(kMaxHeadStorage) - budget->used)
            throw OverBudget();
        T *storage = std::allocator<T>().allocate(n);
        budget->used += bytes;
        return storage;
    }
    void deallocate(T *storage, std::size_t n) noexcept
    {
        budget->used -= n * sizeof(T);
        std::allocator<T>().deallocate(storage, n);
    }

    template<class U>
    bool operator==(const BudgetAllocator<U> &other) const noexcept
    {
        return budget == other.budget;
    }
    template<class U>
    bool operator!=(const BudgetAllocator<U> &other) const noexcept
    {
        return budget != other.budget;
    }

    Budget *budget;
};

using HeadParser = http::request_parser<http::empty_body, BudgetAllocator<char>>;

std::string_view View(const QByteArray &bytes, qsizetype size)
{
    return {bytes.constData(), size_t(size)};
}

// Beast joins folded header lines into one, as HTTP allows; the page
// refuses them instead, as it always has.
bool Folded(std::string_view head)
{
    return head.find("\n ") != std::string_view::npos || head.find("\n\t") != std::string_view::npos;
}

// Beast refuses every version but 1.0 and 1.1 alike: a request line that is
// whole and well formed but for another version (HTTP/2.0) is told which
// versions are served, anything else that it is malformed.
int VersionRefusal(const QByteArray &bytes)
{
    static const QRegularExpression otherVersion(QStringLiteral("^\\S+ \\S+ HTTP/\\d\\.\\d$"));
    const qsizetype end = bytes.indexOf("\r\n");
    return end >= 0 && otherVersion.match(QString::fromLatin1(bytes.left(end))).hasMatch() ? 505 : 400;
}

bool AsksForWebSocket(boost::beast::string_view upgrade)
{
    for (const auto &protocol : http::token_list{upgrade}) {
        if (boost::beast::iequals(protocol, "websocket"))
            return true;
    }
    return false;
}

} // namespace

struct RequestReader::Parser {
    explicit Parser(qsizetype headerLimit)
        : parser(std::piecewise_construct, std::make_tuple(), std::make_tuple(BudgetAllocator<char>(&budget)))
    {
        parser.header_limit(std::uint32_t(headerLimit));
        // No body is ever read: one announced fails the head.
        parser.body_limit(std::uint64_t(0));
    }

    // The request line's length without its line end, once it is read:
    // Beast takes it only with single spaces and an eight-byte version.
    qsizetype requestLine() const
    {
        const auto &message = parser.get();
        return qsizetype(message.method_string().size() + 1 + message.target().size() + 1 + 8);
    }

    Budget budget;   // before the parser, which draws on it to the end
    HeadParser parser;
};

namespace {

// The head could not end within its limit and its request line has not
// been read: the line alone, read by a parser of its own held to the line's
// limit, says whether the line is too long (414), is itself at fault, or is
// fine and the headers are too long (431).
int LongHeadRefusal(const QByteArray &bytes)
{
    RequestReader::Parser line(kMaxRequestLine + 2);
    boost::beast::error_code error;
    std::size_t taken = 0;
    try {
        taken = line.parser.put(
            boost::asio::const_buffer(bytes.constData(), size_t(std::min<qsizetype>(bytes.size(), kMaxRequestLine + 2))),
            error);
    } catch (const OverBudget &) {
        return 431;
    }
    if (error == http::error::header_limit)
        return 414;
    if (taken == 0 && error && error != http::error::need_more)
        return error == http::error::bad_version ? VersionRefusal(bytes) : 400;
    return 431;
}

} // namespace

RequestReader::RequestReader()
    : m_parser(std::make_unique<Parser>(kMaxHead))
{
}

RequestReader::~RequestReader() = default;

qsizetype RequestReader::held() const
{
    return qsizetype(m_parser->budget.used);
}

RequestReader::Result RequestReader::refuse(int status)
{
    m_refusal = status;
    return Result::Refused;
}

RequestReader::Result RequestReader::read(const QByteArray &bytes)
{
    if (m_refusal)
        return Result::Refused;
    HeadParser &parser = m_parser->parser;
    if (parser.is_header_done())
        return Result::Complete;
    boost::beast::error_code error;
    std::size_t taken = 0;
    try {
        taken = parser.put(boost::asio::const_buffer(bytes.constData() + m_consumed, size_t(bytes.size() - m_consumed)),
                           error);
    } catch (const OverBudget &) {
        return refuse(431);
    }
    m_consumed += qsizetype(taken);

    if (error == http::error::need_more) {
        if (m_consumed == 0)
            return Result::NeedMore;
        // The request line is in: it is held to its own limit now, and what
        // follows to what is left of the head's.
        const qsizetype line = m_parser->requestLine();
        if (line > kMaxRequestLine)
            return refuse(414);
        if (m_consumed - line - 2 > kMaxHeaderBytes)
            return refuse(431);
        parser.header_limit(std::uint32_t(std::max<qsizetype>(1, kMaxHead - m_consumed)));
        return Result::NeedMore;
    }
    if (error == http::error::header_limit) {
        if (m_consumed == 0)
            return refuse(LongHeadRefusal(bytes));
        return refuse(m_parser->requestLine() > kMaxRequestLine ? 414 : 431);
    }
    if (error == http::error::body_limit)
        return refuse(Folded(View(bytes, m_consumed)) ? 400 : 413);
    if (error == http::error::bad_version)
        return refuse(VersionRefusal(bytes));
    if (error || !parser.is_header_done())
        return refuse(400);

    const auto &message = parser.get();
    const qsizetype line = m_parser->requestLine();
    if (line > kMaxRequestLine)
        return refuse(414);
    if (m_consumed - line - 4 > kMaxHeaderBytes)
        return refuse(431);
    if (Folded(View(bytes, m_consumed)))
        return refuse(400);
    // A body announced in any way is refused before it is read.
    if (message.count(http::field::transfer_encoding) > 0 || parser.chunked())
        return refuse(413);
    if (message.count(http::field::upgrade) > 0)
        return refuse(AsksForWebSocket(message[http::field::upgrade]) ? 404 : 400);
    if (message.method() == http::verb::connect)
        return refuse(405);
    const auto method = message.method_string();
    const auto target = message.target();
    m_request.method = QByteArray(method.data(), qsizetype(method.size()));
    m_request.target = QByteArray(target.data(), qsizetype(target.size()));
    m_request.closeAfter = message.version() != 11 || !parser.keep_alive();
    return Result::Complete;
}

} // namespace web
