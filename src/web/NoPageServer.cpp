#include "web/PageServer.h"

#include "race/board/BoardBuilders.h"
#include "race/board/BoardContent.h"
#include "web/PageAddress.h"

// Built without the page: it never starts, and says why in words
// the operator can act on; the race goes on without it.

namespace web {

// What the page's shared state would be; nothing is ever served here.
struct PageServer::Shared {
};

PageServer::PageServer(QObject *parent)
    : PageServer(Limits(), parent)
{
}

PageServer::PageServer(Limits limits, QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>()), m_limits(limits)
{
}

PageServer::~PageServer() = default;

bool PageServer::start(quint16 port, QString *error)
{
    return start(QHostAddress::Any, port, error);
}

bool PageServer::start(const QHostAddress &, quint16, QString *error)
{
    if (error)
        *error = QStringLiteral("Stránka pro diváky na telefonech není v této verzi programu k dispozici "
                                "(program byl sestaven bez ní).");
    return false;
}

QString PageServer::pageAddress() const
{
    return PageAddress(m_address, m_port);
}

void PageServer::setState(const QByteArray &) {}

void PageServer::publish(const race::BoardContent &) {}

QByteArray PageServer::emptyState()
{
    return race::BoardIdle().toJson();
}

} // namespace web
