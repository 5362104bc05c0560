#pragma once
// Lays the printed sheets out on paper: A4, every page with the header
// ("Grand Prix ZEVA", the sheet's title, the date) and "strana X/Y" counted
// within the whole document. Works on any paged device: a printer, its preview, a PDF.
// Names are painted as text, never read as markup.

#include "print/ResultSheets.h"

#include <QByteArray>
#include <QDate>
#include <QList>

class QPagedPaintDevice;

namespace print {

// A4 portrait with the sheets' margins; called before painting begins.
void SetUpA4(QPagedPaintDevice *device);

// Paints the sheets one after another, each from a new page. False when the
// device cannot be painted on.
bool PaintSheets(QPagedPaintDevice *device, const QList<Sheet> &sheets, const QDate &date);

// The sheets as one PDF document; empty when it could not be made.
QByteArray SheetsPdf(const QList<Sheet> &sheets, const QDate &date);

} // namespace print
