#pragma once
// The spectators' board: a window that paints the feed's content in
// proportion to its own size, readable from afar (light text on black and
// dark blue). It never takes the keyboard: the operator's screens keep it.
// With a second screen it covers that screen without a frame; otherwise it
// is an ordinary window beside the operator's main screen, which can be
// dragged to a projector.

#include "board/ClockSprites.h"
#include "board/TextPictures.h"
#include "race/board/BoardContent.h"

#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

class BoardFeed;
namespace board {
struct BoardLayout;
}

class BoardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BoardWindow(const BoardFeed &feed, QWidget *parent = nullptr);

    // Shows the board: over the whole of the second screen when there is
    // one, else as an ordinary window of its last size beside the
    // operator's screens.
    void open();
    // On the operator's one screen: moves the board off the operator's
    // windows (the main screen) when it covers them, keeping it on the
    // screen.
    void keepClear();

    // The phone page's address and its QR code, shown in a corner; nothing
    // while the address is empty.
    // where, when given, says under the address where the page listens.
    void setPageAddress(const QString &url, const QImage &qr, const QString &where = QString());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void contentChanged();
    QRect boardArea() const;   // the window but the phone page's strip
    QRect pageStrip() const;
    void paintHeadline(QPainter &painter, const race::BoardContent &content,
                       const board::BoardLayout &layout);
    void paintPage(QPainter &painter, const QRect &pageStrip);

    const BoardFeed &m_feed;
    QString m_pageUrl;
    QImage m_pageQr;
    QString m_pageWhere;
    race::BoardContent m_shown;   // what the window was last told to show
    // Changes are painted together a moment later, away from the press that
    // made them: spectators do not see 40 ms, the operator's screen might.
    QRegion m_toPaint;
    QTimer m_paintSoon;
    QString m_headlineKey;   // what the headline's picture shows
    QPixmap m_headline;
    board::ClockSprites m_clockSprites;
    board::TextPictures m_textPictures;
};
