/*
 * A label that paints its list text itself, line by line. ListLines splits the stored text, and
 * each line is drawn in its own row one font line high, elided when too wide.
 */
#include "screens/draw/ListLabel.h"

#include "race/draw/ListText.h"

#include <QPainter>
#include <QStyle>

namespace draw {

ListLabel::ListLabel(QWidget *parent)
    : ui::Label(parent)
{
    // paintEvent forces top alignment and uses only the horizontal part of this alignment.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

ListLabel *ListLabel::Make(QWidget *parent, const QString &objectName, const QRect &geometry,
                           const QFont &font, const QColor &colour)
{
    auto *label = new ListLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

void ListLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect area = contentsRect();
    const int lineHeight = fontMetrics().lineSpacing();
    // Single-line flags keep any leftover control character from wrapping a row onto a second
    // line.
    const int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine;
    int y = area.top();
    for (const QString &line : race::draw::ListLines(text())) {
        // Lines that would start at or below the bottom of the contents area are not drawn.
        if (y >= area.bottom())
            break;
        const QRect row(area.left(), y, area.width(), lineHeight);
        // A name too long for the column ends with "…" rather than being cut.
        style()->drawItemText(&painter, row, flags, palette(), isEnabled(),
                              fontMetrics().elidedText(line, Qt::ElideRight, row.width()), foregroundRole());
        y += lineHeight;
    }
}

} // namespace draw
