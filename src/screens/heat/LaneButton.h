#pragma once
// A push button that reports the three steps of a mouse press in the order the
// heat screen needs them: mouseDown (any mouse button), then clicked (left
// button released over the button), then mouseUp (any mouse button). Qt's own
// released() comes before clicked(), which would put the decoration after a
// finishing press in the wrong state. The button takes no keyboard focus, and
// Space or Enter sent to it all the same press nothing: a press comes from the
// mouse (or from the screen's own lane keys) and counts once.

#include <QPixmap>
#include <QPushButton>

class LaneButton : public QPushButton
{
    Q_OBJECT
public:
    explicit LaneButton(QWidget *parent = nullptr);

    // The font of the caption. A caption too wide for the button is drawn
    // smaller, so a long name is still read whole.
    void setCaptionFont(const QFont &font);

    // The text shown, taken literally (an "&" in a name is no shortcut).
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    // A picture face instead of the coloured one.
    void setFace(const QPixmap &face);

    // The window system's timestamp of the mouse event now being handled
    // (the press during mouseDown, the release during clicked and mouseUp).
    quint64 eventTimestamp() const { return m_eventTimestamp; }

signals:
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void fitCaption();

    quint64 m_eventTimestamp = 0;
    QFont m_captionFont;
    QString m_caption;
    QPixmap m_face;
};
