#pragma once
// What the spectators' page allows its visitors (GuardedTcpServer keeps to it).

namespace web {

// The longest request line (method, path and version) and the most header
// bytes (every header line with its line end) a request may have.
constexpr int kMaxRequestLine = 8 * 1024;
constexpr int kMaxHeaderBytes = 32 * 1024;

// What the page's visitors are allowed.
struct VisitorLimits {
    int maxConnections = 300;   // open at once, from all addresses
    int idleMs = 60000;         // a connection quiet this long is closed
    int maxPerAddress = 8;      // open at once from one address
    int requestMs = 10000;      // a request arrives whole this soon after its first byte

    // Every limit at least 1.
    bool valid() const { return maxConnections > 0 && idleMs > 0 && maxPerAddress > 0 && requestMs > 0; }
};

} // namespace web
