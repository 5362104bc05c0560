/*
 * Provides the labels and picture boxes the screens are built from, and the fitting step that
 * narrows and then shrinks a label's font until its text fits, eliding the text with a tooltip
 * when no allowed font is narrow enough. Label paints the elided text itself only while fitting
 * has marked it elided; PictureBox turns a left press and release inside it into a click.
 */
#include "ui/Controls.h"

#include "ui/Artwork.h"
#include "ui/Twips.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace ui {

namespace {

constexpr int kNarrowestStretch = 62;  // percent of the normal width

} // namespace

void ShrinkFontToFit(QLabel *label, double designedMinPoints)
{
    // The floor is the larger of the designed minimum and kReadablePoints, passed through Pt.
    const double minPoints = Pt(qMax(designedMinPoints, kReadablePoints));
    const QString text = label->text();
    const qreal room = label->contentsRect().width();
    // Work starts from the label's current font, so a call never widens or enlarges a font that an
    // earlier call narrowed.
    QFont font = label->font();
    const auto tooWide = [&] { return QFontMetricsF(font).horizontalAdvance(text) > room; };
    // Narrower letters first, which keep their height and read better than
    // a smaller size; then a smaller size.
    int stretch = font.stretch() == QFont::AnyStretch ? QFont::Unstretched : font.stretch();
    // Stretch falls one percent at a time, from 100 down to 62.
    while (tooWide() && stretch > kNarrowestStretch)
        font.setStretch(--stretch);
    // Size falls 0.25 points at a time and never below the floor: 9.75 points with a floor of 6
    // takes at most 15 steps.
    while (tooWide() && font.pointSizeF() > minPoints)
        font.setPointSizeF(qMax(minPoints, font.pointSizeF() - 0.25));
    if (font != label->font())
        label->setFont(font);
    const bool elided = tooWide();
    if (auto *own = qobject_cast<Label *>(label))
        own->setElided(elided);
    // The tooltip holds the full text only while the text is cut; a text that fits clears it.
    label->setToolTip(elided ? text : QString());
}

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    // Plain text keeps a rider name from being read as markup, and the translucent background lets
    // the backdrop show through.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

Label *Label::Make(QWidget *parent, const QString &objectName, const QString &text,
                   const QRect &geometry, const QFont &font, const QColor &colour,
                   Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    label->setObjectName(objectName);
    label->setText(text);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(alignment);
    return label;
}

void Label::setElided(bool on)
{
    // Repaints only when the state changes.
    if (m_elided == on)
        return;
    m_elided = on;
    update();
}

QString Label::shownText() const
{
    if (!m_elided)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void Label::paintEvent(QPaintEvent *event)
{
    if (!m_elided) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    if (isEnabled())
        emit doubleClicked();
}

PictureBox::PictureBox(QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
    setCursor(PictureCursor());
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    setPixmap(picture);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // A click needs a left press and a left release inside the box while it is enabled, so
    // dragging off the box cancels it.
    if (wasPressed && isEnabled() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui
