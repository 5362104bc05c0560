#include "board/BoardSwitch.h"

#include "board/BoardWindow.h"

#include <QKeyEvent>
#include <QWidget>

BoardSwitch::BoardSwitch(const BoardFeed &feed, QObject *parent)
    : QObject(parent)
    , m_feed(feed)
{
}

BoardSwitch::~BoardSwitch()
{
    delete m_window;
}

bool BoardSwitch::isOpen() const
{
    return m_window && m_window->isVisible();
}

void BoardSwitch::open()
{
    if (!m_window) {
        m_window = new BoardWindow(m_feed);
        m_window->setPageAddress(m_pageUrl, m_pageQr, m_pageWhere);
    }
    m_window->open();
}

void BoardSwitch::close()
{
    if (m_window)
        m_window->hide();
}

void BoardSwitch::toggle()
{
    isOpen() ? close() : open();
}

void BoardSwitch::setPageAddress(const QString &url, const QImage &qr, const QString &where)
{
    m_pageWhere = where;
    m_pageUrl = url;
    m_pageQr = qr;
    if (m_window)
        m_window->setPageAddress(url, qr, where);
}

bool BoardSwitch::eventFilter(QObject *watched, QEvent *event)
{
    // F2 is taken at the first object it reaches (the window, for a key
    // typed), so it never reaches a screen and toggles the board once.
    if (event->type() == QEvent::Show) {
        // An operator's window shown under the board on the one screen (the
        // main screen after --board opened the board first): the board
        // steps aside.
        const auto *shown = qobject_cast<QWidget *>(watched);
        if (m_window && shown && shown != m_window && shown->isWindow() && !shown->parentWidget()
            && m_window->isVisible())
            m_window->keepClear();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F2 || key->modifiers() != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        toggle();
    return true;
}

