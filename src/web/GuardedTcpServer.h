#pragma once
// The page server's listening socket, which keeps its visitors from starving
// the program: at most maxOpen connections at once (more are closed as they
// arrive), and a connection that has been quiet for idleMs is closed, since a
// phone that leaves the track's Wi-Fi never says goodbye. Every connection is
// a file descriptor, and the race's own files need some too.

#include <QTcpServer>

namespace web {

class GuardedTcpServer : public QTcpServer
{
    Q_OBJECT
public:
    GuardedTcpServer(int maxOpen, int idleMs, QObject *parent = nullptr);

    int openConnections() const { return m_open; }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    int m_maxOpen;
    int m_idleMs;
    int m_open = 0;
};

} // namespace web
