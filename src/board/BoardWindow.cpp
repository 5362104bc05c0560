#include "board/BoardWindow.h"

#include "board/BoardFeed.h"
#include "board/BoardPainter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace {

// The screen the board belongs on: any but the one the operator's screens
// are on (the primary); none when there is only one.
QScreen *SecondScreen()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            return screen;
    }
    return nullptr;
}

// The operator's screens on the display: the program's visible windows that
// no other window owns (the main screen; a screen shown alone), the board
// aside. Their outline and the width of a window frame around them.
struct OperatorArea {
    QRect outline;
    QMargins frame;
};

OperatorArea OperatorWindows(const QWidget *board)
{
    OperatorArea area;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window == board || !window->isVisible() || window->parentWidget() || !window->isWindow()
            || (window->windowType() != Qt::Window && window->windowType() != Qt::Dialog))
            continue;
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        area.outline |= frame;
        area.frame = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                              frame.right() - inner.right(), frame.bottom() - inner.bottom());
    }
    return area;
}

// The largest window of the board's proportions (16:9), no larger than
// wanted, that fits in room together with its frame.
QSize FittingSize(const QSize &wanted, const QRect &room, const QMargins &frame)
{
    const QSize inner = room.marginsRemoved(frame).size();
    if (inner.width() <= 0 || inner.height() <= 0)
        return QSize();
    return QSize(16, 9).scaled(wanted.boundedTo(inner), Qt::KeepAspectRatio);
}

// Where the board goes on the operator's one screen: in the largest free
// strip above, below, left or right of the operator's windows, centred in
// it. Empty when none is of any use.
QRect BesideOperator(const QSize &wanted, const QRect &free, const OperatorArea &operatorArea)
{
    constexpr int kGap = 8;
    constexpr int kLeastWidth = 240;
    const QRect op = operatorArea.outline.adjusted(-kGap, -kGap, kGap, kGap);
    const QRect strips[] = {
        QRect(QPoint(free.left(), free.top()), QPoint(free.right(), op.top() - 1)),      // above
        QRect(QPoint(free.left(), op.bottom() + 1), QPoint(free.right(), free.bottom())), // below
        QRect(QPoint(free.left(), free.top()), QPoint(op.left() - 1, free.bottom())),     // left
        QRect(QPoint(op.right() + 1, free.top()), QPoint(free.right(), free.bottom())),   // right
    };
    QRect best;
    for (const QRect &strip : strips) {
        if (!strip.isValid())
            continue;
        const QSize size = FittingSize(wanted, strip, operatorArea.frame);
        if (size.isEmpty() || size.width() < kLeastWidth || size.width() * size.height() <= best.width() * best.height())
            continue;
        const QRect inner = strip.marginsRemoved(operatorArea.frame);
        best = QRect(QPoint(0, 0), size);
        best.moveCenter(inner.center());
    }
    return best;
}

} // namespace

BoardWindow::BoardWindow(const BoardFeed &feed, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowDoesNotAcceptFocus)
    , m_feed(feed)
{
    setObjectName(QStringLiteral("BoardWindow"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA \u2013 tabule"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The program ends with the main screen, whether the board is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    resize(960, 540);
    connect(&feed, &BoardFeed::changed, this, &BoardWindow::contentChanged);
    m_paintSoon.setSingleShot(true);
    m_paintSoon.setInterval(40);
    connect(&m_paintSoon, &QTimer::timeout, this, [this] {
        update(m_toPaint);
        m_toPaint = QRegion();
    });
}

void BoardWindow::open()
{
    if (QScreen *screen = SecondScreen()) {
        // Without a window manager a full-screen request does nothing: the
        // board takes the screen's place and size itself.
        setWindowFlag(Qt::FramelessWindowHint, true);
        setScreen(screen);
        setGeometry(screen->geometry());
    } else {
        setWindowFlag(Qt::FramelessWindowHint, false);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            resize(size().boundedTo(screen->availableGeometry().size() * 0.9));
        keepClear();
    }
    show();
}

// An ordinary window, never larger than the screen's free area and never
// partly off it, beside the operator's screens rather than over them; where
// the operator has put it, it stays while it covers none of them.
void BoardWindow::keepClear()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (SecondScreen() || !screen)
        return;
    const QRect free = screen->availableGeometry();
    const OperatorArea operatorArea = OperatorWindows(this);
    const bool covers = !operatorArea.outline.isEmpty() && frameGeometry().intersects(operatorArea.outline);
    if (!covers && free.contains(frameGeometry()))
        return;
    const QRect beside = covers ? BesideOperator(size(), free, operatorArea) : QRect();
    if (!beside.isEmpty())
        setGeometry(beside);
    else
        move(free.center() - rect().center());
}

void BoardWindow::setPageAddress(const QString &url, const QImage &qr, const QString &where)
{
    m_pageWhere = where;
    m_pageUrl = url;
    m_pageQr = qr;
    update();
}

// Only what changed is painted again: a lap press changes a row or two.
void BoardWindow::contentChanged()
{
    const QRect area = boardArea();
    m_toPaint += board::ChangedArea(m_shown, m_feed.content(), area);
    m_shown = m_feed.content();
    if (!m_paintSoon.isActive())
        m_paintSoon.start();
}

QRect BoardWindow::boardArea() const
{
    QRect area = rect();
    if (!m_pageUrl.isEmpty())
        area.setRight(pageStrip().left() - 1);
    return area;
}

QRect BoardWindow::pageStrip() const
{
    const QRect area = rect();
    return QRect(area.right() - area.height() / 5 + 1, area.top(), area.height() / 5, area.height());
}

void BoardWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const race::BoardContent &content = m_feed.content();
    const board::BoardLayout layout = board::LayOut(content, boardArea());
    if (layout.headline.isEmpty()) {
        // A poster: no headline, no clock.
        painter.fillRect(rect(), Qt::black);
        board::Paint(painter, content, layout, &m_textPictures);
        if (!m_pageUrl.isEmpty())
            paintPage(painter, pageStrip());
        return;
    }
    const board::ClockPlace clock = board::ClockIn(layout.headline);
    if (clock.box.contains(event->rect())) {
        // A tick of the clock: the clock alone, fifty times a second.
        painter.fillRect(clock.box, clock.background);
        m_clockSprites.draw(painter, clock.box, content.clock, clock.font, clock.colour, devicePixelRatioF());
        return;
    }
    if (!layout.headline.contains(event->rect())) {
        painter.fillRect(rect(), Qt::black);
        board::Paint(painter, content, layout, &m_textPictures);
    }
    paintHeadline(painter, content, layout);
    if (!m_pageUrl.isEmpty())
        paintPage(painter, pageStrip());
}

// The headline from the picture of it kept while only the clock moves on,
// and the clock from its characters' pictures.
void BoardWindow::paintHeadline(QPainter &painter, const race::BoardContent &content,
                                const board::BoardLayout &layout)
{
    const qreal ratio = devicePixelRatioF();
    const QString key = QStringList{content.title, content.lap, content.champion,
                                    QString::number(layout.championInHeadline),
                                    QString::number(layout.headline.width()),
                                    QString::number(layout.headline.height()), QString::number(ratio)}
                            .join(u'\n');
    if (key != m_headlineKey) {
        m_headline = QPixmap(layout.headline.size() * ratio);
        m_headline.setDevicePixelRatio(ratio);
        QPainter band(&m_headline);
        band.setRenderHint(QPainter::TextAntialiasing);
        board::PaintHeadline(band, content, QRect(QPoint(0, 0), layout.headline.size()),
                             layout.championInHeadline, false);
        m_headlineKey = key;
    }
    painter.drawPixmap(layout.headline.topLeft(), m_headline);
    const board::ClockPlace clock = board::ClockIn(layout.headline);
    m_clockSprites.draw(painter, clock.box, content.clock, clock.font, clock.colour, ratio);
}

void BoardWindow::paintPage(QPainter &painter, const QRect &strip)
{
    // The phone page: its QR code at the bottom of the strip, the address
    // below it, on white so that phones read the code.
    const int side = strip.width() * 9 / 10;
    const int textHeight = strip.height() / 30;
    const QRect code(strip.left() + (strip.width() - side) / 2,
                     strip.bottom() - textHeight - side - textHeight / 2, side, side);
    painter.fillRect(code.adjusted(-side / 20, -side / 20, side / 20, side / 20), Qt::white);
    if (!m_pageQr.isNull())
        painter.drawImage(code, m_pageQr);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(textHeight * 8 / 10);
    const int textWidth = strip.width() - side / 10;
    painter.setFont(board::FittedFont(m_pageUrl, font, textWidth));
    painter.setPen(Qt::white);
    painter.drawText(QRect(strip.left() + side / 20, code.bottom() + side / 20, textWidth, textHeight),
                     Qt::AlignCenter | Qt::TextSingleLine, m_pageUrl);
    if (m_pageWhere.isEmpty())
        return;
    // Where it listens, smaller, above the code.
    font.setPixelSize(textHeight * 6 / 10);
    painter.setFont(board::FittedFont(m_pageWhere, font, textWidth));
    painter.drawText(QRect(strip.left() + side / 20, code.top() - side / 20 - textHeight, textWidth, textHeight),
                     Qt::AlignCenter | Qt::TextSingleLine, m_pageWhere);
}
