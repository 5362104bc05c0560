#include "screens/heat/LaneButton.h"

#include <QMouseEvent>
#include <QPainter>

LaneButton::LaneButton(QWidget *parent)
    : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
}

void LaneButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    QString shown = caption;
    shown.replace(u'&', QStringLiteral("&&"));
    setText(shown);
}

void LaneButton::setFace(const QPixmap &face)
{
    m_face = face;
    update();
}

void LaneButton::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown();
    // The handler may have hidden or disabled the button (START hides itself).
    if (!isVisible() || !isEnabled()) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void LaneButton::mouseReleaseEvent(QMouseEvent *event)
{
    QPushButton::mouseReleaseEvent(event);   // emits clicked() for a completed press
    emit mouseUp();
}

void LaneButton::paintEvent(QPaintEvent *event)
{
    if (m_face.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = isDown() ? rect().translated(1, 1) : rect();
    painter.drawPixmap(area, m_face);
}
