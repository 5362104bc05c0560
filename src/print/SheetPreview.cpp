/*
 * Turns the race day's results into one sheet and shows it in a modal print preview. When the
 * printPreviews flag is set, it only logs the sheet in g_previewed, which PreviewedSheets hands
 * out.
 */
#include "print/SheetPreview.h"

#include "print/SheetPainter.h"
#include "race/Outside.h"
#include "race/results/ResultsModel.h"

#include <QDate>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace print {

namespace {

QList<PreviewedSheet> g_previewed;

} // namespace

void ShowSheetPreview(QWidget *parent, const race::RaceDay &day, const SheetRequest &request)
{
    const Sheet sheet = MakeSheet(race::BuildRaceResults(day), request);
    // With the flag set, no dialog opens: the request and the title the sheet got are appended for
    // PreviewedSheets to read.
    if (race::TestStandIns().printPreviews) {
        g_previewed.append({request, sheet.title});
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    SetUpA4(&printer);
    printer.setDocName(sheet.title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(QStringLiteral("Tisk: ") + sheet.title);
    const QDate date = QDate::currentDate();
    // Capturing sheet and date by reference holds because exec() blocks until the dialog closes.
    // The date is taken once, so every repaint shows the same day.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet, &date](QPrinter *target) { PaintSheets(target, {sheet}, date); });
    preview.exec();
}

QList<PreviewedSheet> &PreviewedSheets()
{
    return g_previewed;
}

} // namespace print
