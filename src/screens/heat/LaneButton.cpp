/*
 * Implements the lane button. It stores each mouse event's timestamp before signalling, shows the
 * caption literally and shrinks its font to fit, and draws an optional picture face. It passes
 * Space, Select, Return and Enter on to its parent.
 */
#include "screens/heat/LaneButton.h"

#include "ui/Twips.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

LaneButton::LaneButton(QWidget *parent)
    : QPushButton(parent)
{
    // With no focus and no default role, keys go to the screen, and a dialog's Enter never presses
    // a lane.
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    setDefault(false);
}

void LaneButton::setCaptionFont(const QFont &font)
{
    m_captionFont = font;
    fitCaption();
}

void LaneButton::setCaption(const QString &caption)
{
    // An unchanged caption returns early, which skips both the text reset and the font refit.
    if (caption == m_caption)
        return;
    m_caption = caption;
    QString shown = caption;
    // Doubling each "&" keeps QPushButton from taking it as a mnemonic marker.
    shown.replace(u'&', QStringLiteral("&&"));
    setText(shown);
    fitCaption();
}

void LaneButton::fitCaption()
{
    QFont font = m_captionFont;
    const int room = width() - ui::Px(8);
    // Tries sizes from the caption font's own size downward in steps of ui::Pt(0.75) and keeps the
    // first whose text fits the width less ui::Px(8). The loop runs only while the size is above
    // ui::Pt(6.0), so a caption that never fits keeps the smallest size tried.
    for (double points = font.pointSizeF(); points > ui::Pt(6.0); points -= ui::Pt(0.75)) {
        font.setPointSizeF(points);
        if (QFontMetrics(font).horizontalAdvance(m_caption) <= room)
            break;
    }
    if (font != this->font())
        setFont(font);
}

void LaneButton::setFace(const QPixmap &face)
{
    m_face = face;
    update();
}

void LaneButton::mousePressEvent(QMouseEvent *event)
{
    // The timestamp is stored before emitting, so a mouseDown handler reads this press's time.
    m_eventTimestamp = event->timestamp();
    emit mouseDown();
    // The handler may have hidden or disabled the button (START hides itself).
    if (!isVisible() || !isEnabled()) {
        // Accepting the event without calling the base handler keeps a hidden or disabled button
        // from going down.
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void LaneButton::mouseReleaseEvent(QMouseEvent *event)
{
    m_eventTimestamp = event->timestamp();
    QPushButton::mouseReleaseEvent(event);   // emits clicked() for a completed press
    emit mouseUp();
}

namespace {

bool ClicksAButton(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

void LaneButton::keyPressEvent(QKeyEvent *event)
{
    if (ClicksAButton(event)) {
        event->ignore();   // goes on to the screen, which gives it no meaning
        return;
    }
    QPushButton::keyPressEvent(event);
}

void LaneButton::keyReleaseEvent(QKeyEvent *event)
{
    if (ClicksAButton(event)) {
        event->ignore();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void LaneButton::paintEvent(QPaintEvent *event)
{
    if (m_face.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A pressed button draws its face shifted ui::Px(1) right and down.
    const QRect area = isDown() ? rect().translated(ui::Px(1), ui::Px(1)) : rect();
    painter.drawPixmap(area, m_face);
}
