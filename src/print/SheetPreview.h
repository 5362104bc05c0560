#pragma once
// The print preview of one sheet, opened from a result screen: the operator
// prints it from there or saves it as a PDF.

#include "print/ResultSheets.h"

#include <QList>

class QWidget;
namespace race {
class RaceDay;
} // namespace race

namespace print {

// Builds the sheet from the race day as it stands and shows its preview
// modally over parent.
void ShowSheetPreview(QWidget *parent, const race::RaceDay &day, const SheetRequest &request);

// Test support: with print previews stood in for (race::TestStandIns()) no
// preview is shown; the sheet asked for is logged with the title it got
// instead.
struct PreviewedSheet {
    SheetRequest request;
    QString title;
};
QList<PreviewedSheet> &PreviewedSheets();

} // namespace print
