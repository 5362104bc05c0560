#include "web/GuardedTcpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace web {

GuardedTcpServer::GuardedTcpServer(int maxOpen, int idleMs, QObject *parent)
    : QTcpServer(parent), m_maxOpen(maxOpen), m_idleMs(idleMs)
{
}

void GuardedTcpServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    if (m_open >= m_maxOpen) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    // Quiet: nothing received and nothing sent for idleMs. The server closes
    // a connection by deleting its socket once it is disconnected.
    auto *quiet = new QTimer(socket);
    quiet->setSingleShot(true);
    quiet->setInterval(m_idleMs);
    connect(quiet, &QTimer::timeout, socket, &QAbstractSocket::disconnectFromHost);
    connect(socket, &QIODevice::readyRead, quiet, qOverload<>(&QTimer::start));
    connect(socket, &QIODevice::bytesWritten, quiet, qOverload<>(&QTimer::start));
    quiet->start();
    addPendingConnection(socket);
}

} // namespace web
