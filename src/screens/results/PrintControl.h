#pragma once
// The way a result screen prints its sheet: a small white "Tisk" label and
// Ctrl+P, both opening the print preview of the sheet.

#include "print/ResultSheets.h"

#include <QRect>

class QWidget;
namespace race {
class RaceDay;
} // namespace race

namespace results {

// Adds the label at geometry and the shortcut to screen; day has to outlive
// the screen.
void AddPrintControl(QWidget *screen, const QRect &geometry, const race::RaceDay &day,
                     const print::SheetRequest &request);

} // namespace results
