#pragma once
// Opens and closes the spectators' board: at start with --board, and with F2
// on any of the program's windows. Installed on the application as an event
// filter, it takes F2 alone and lets every other key through untouched, so
// the screens' own keys (the heat screen's lane keys above all) work as
// without it. On one screen it also moves the open board aside when an
// operator's window is shown under it.

#include <QImage>
#include <QObject>
#include <QString>

class BoardFeed;
class BoardWindow;

class BoardSwitch : public QObject
{
    Q_OBJECT
public:
    explicit BoardSwitch(const BoardFeed &feed, QObject *parent = nullptr);
    ~BoardSwitch() override;

    bool isOpen() const;
    void open();
    void close();
    void toggle();
    // The board window, made when first opened; null until then.
    BoardWindow *window() const { return m_window; }
    // Kept for the board whenever it is opened.
    void setPageAddress(const QString &url, const QImage &qr, const QString &where = QString());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const BoardFeed &m_feed;
    BoardWindow *m_window = nullptr;
    QString m_pageUrl;
    QImage m_pageQr;
    QString m_pageWhere;
};
