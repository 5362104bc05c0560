#pragma once
// A label of the draw screen that shows a list, one entry per line.
//
// The lists keep their text with LF CR between the lines, as the draw screen
// builds it. QLabel does not show that as one clean entry per line: Qt's
// text engine turns each CR into a blank at the start of the next line
// (others take it as a second break), so the names would drift away from
// the start numbers beside them. This label
// keeps text() exactly as set and paints the lines itself: every line break,
// whatever its characters, starts one new line, and every line is one font
// line high, so two lists side by side in the same font stay aligned.

#include "ui/Controls.h"

namespace draw {

class ListLabel : public ui::Label
{
    Q_OBJECT
public:
    explicit ListLabel(QWidget *parent = nullptr);

    static ListLabel *Make(QWidget *parent, const QString &objectName, const QRect &geometry,
                           const QFont &font, const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace draw
