/*
 * Converts the layout's twip boxes and RGB triples into Qt rectangles and colours.
 */
#include "screens/heat/HeatLayout.h"

#include "ui/Twips.h"

namespace heatlayout {

QRect Rect(const Box &box)
{
    return ui::TwRect(box.left, box.top, box.width, box.height);
}

QColor Colour(const Rgb &rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace heatlayout
