#pragma once
// A request's head as the page server's guard reads it, before Qt's HTTP
// server sees anything: where the head ends, whether its line and header
// lines keep within their limits, and what the guard itself answers.

#include <QByteArray>

namespace web {

// The longest request line (method, path and version) and the most header
// bytes (every header line with its line end) a request may have.
constexpr int kMaxRequestLine = 8 * 1024;
constexpr int kMaxHeaderBytes = 32 * 1024;

// The reason phrase and the short Czech text of a status the guard answers.
QByteArray Reason(int status);
QByteArray Explanation(int status);

// Where a request's head stands after the bytes read so far.
struct HeadScan {
    qsizetype scanned = 0;        // bytes looked at
    qsizetype lineStart = 0;      // where the line being read begins
    qsizetype requestLine = -1;   // where the request line begins, once found
    qsizetype headerBytes = 0;    // header lines so far
    qsizetype length = 0;         // the whole head, once complete
    int refusal = 0;              // the status the head is refused with
};

// Looks at the bytes of head not yet looked at: complete (length set),
// refused (refusal set), or not yet either.
void Scan(const QByteArray &head, HeadScan &scan);

// What a complete head asks for, as far as the guard is concerned.
struct HeadVerdict {
    int refusal = 0;          // answered here with this status, then closed
    bool closeAfter = false;  // closed once answered
};

HeadVerdict Judge(const QByteArray &head);

} // namespace web
