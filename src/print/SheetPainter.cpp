/*
 * Lays sheets out on A4 pages and paints them, either into a given paged device or into a PDF held
 * in memory. SheetLayout first plans which rows go on which page, shrinking the body type of a
 * one-page sheet until it fits. It then paints each page: the frame with title, date and page
 * number, the highlight on the first page, the column titles, the rows with their notes, and the
 * footnotes on the last page. PaintSheets plans every sheet before painting, so that page numbers
 * count across the whole document.
 */
#include "print/SheetPainter.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace print {

namespace {

constexpr double kMarginMm = 15.0;
constexpr double kHeaderMm = 24.0;     // from the top of the page to the table
constexpr double kFooterMm = 10.0;     // room for "strana X/Y"
constexpr double kCellPaddingMm = 1.5;
constexpr double kNoteGapMm = 3.0;     // between two lap times
constexpr double kBodyPoints = 11.0;
constexpr double kNotePoints = 8.5;
constexpr double kSmallestPoints = 6.0;

QFont SheetFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QString DateText(const QDate &date)
{
    return QStringLiteral("%1. %2. %3").arg(date.day()).arg(date.month()).arg(date.year());
}

// Paints one sheet page after page on a painter already begun.
class SheetLayout
{
public:
    SheetLayout(QPainter &painter, QPagedPaintDevice *device)
        : m_painter(painter)
        , m_device(device)
        , m_pxPerMm(device->logicalDpiY() / 25.4)
        , m_page(0, 0, device->width(), device->height())
    {
    }

    // The rows of the sheet page by page, the body's type size chosen so
    // that a one-page sheet fits its page.
    QList<QList<int>> planPages(const Sheet &sheet)
    {
        m_bodyPoints = kBodyPoints;
        QList<QList<int>> pages = plan(sheet);
        // The type shrinks in steps of 0.25 pt until the sheet fits one page or reaches 6 pt. From
        // 11 pt that is at most 20 new plans, and a long sheet still takes several pages at 6 pt.
        while (sheet.onePage && pages.size() > 1 && m_bodyPoints > kSmallestPoints) {
            m_bodyPoints = qMax(kSmallestPoints, m_bodyPoints - 0.25);
            pages = plan(sheet);
        }
        return pages;
    }

    // Paints the sheet; newPage says whether a page has to be begun first.
    // Its pages are numbered from firstPage on, of allPages in the document.
    bool paint(const Sheet &sheet, const QDate &date, bool newPage, int firstPage, int allPages)
    {
        const QList<QList<int>> pages = planPages(sheet);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            // The first page of the first sheet is the device's current page; every later page,
            // including the first page of each later sheet, begins a new one.
            if ((newPage || p > 0) && !m_device->newPage())
                return false;
            paintFrame(sheet.title, date, firstPage + int(p), allPages);
            double y = mm(kHeaderMm);
            if (p == 0 && !sheet.highlight.isEmpty())
                y = paintHighlight(sheet, y);
            // Column titles go on every page that has rows, and on the single page of a sheet with
            // no rows. A page added only for footnotes gets none.
            if (!sheet.columns.isEmpty() && (!pages.at(p).isEmpty() || sheet.rows.isEmpty()))
                y = paintColumnTitles(sheet, y);
            for (int row : pages.at(p))
                y = paintRow(sheet, row, y);
            if (p == pages.size() - 1)
                paintFootnotes(sheet, y);
        }
        return true;
    }

private:
    double mm(double value) const { return value * m_pxPerMm; }
    double lineHeight(const QFont &font, double factor) const
    {
        // Heights come from the device's own font metrics, so they are in the same units as mm().
        return QFontMetricsF(font, m_device).height() * factor;
    }
    double rowHeight() const { return lineHeight(SheetFont(m_bodyPoints), 1.45); }
    double noteLineHeight() const { return lineHeight(SheetFont(kNotePoints), 1.25); }
    double footnotesHeight(const Sheet &sheet) const
    {
        return sheet.footnotes.isEmpty() ? 0.0 : mm(3) + sheet.footnotes.size() * noteLineHeight();
    }

    // The left edges and widths of the columns across the page.
    QList<QPair<double, double>> columnSpans(const Sheet &sheet) const
    {
        double fixed = 0;
        int flexible = 0;
        for (const SheetColumn &column : sheet.columns) {
            fixed += mm(column.widthMm);
            flexible += column.widthMm <= 0 ? 1 : 0;
        }
        // Columns of width 0 share equally what the fixed ones leave. On a 180 mm page, a heat's
        // fixed columns 16+14+38+24+14+13 = 119 mm leave 61 mm for the name. If the fixed ones
        // exceed the page, the flexible ones get 0.
        const double rest = flexible > 0 ? qMax(0.0, m_page.width() - fixed) / flexible : 0.0;
        QList<QPair<double, double>> spans;
        double x = 0;
        for (const SheetColumn &column : sheet.columns) {
            const double width = column.widthMm <= 0 ? rest : mm(column.widthMm);
            spans.append({x, width});
            x += width;
        }
        return spans;
    }

    // Where the note of a row starts: under the name column.
    double noteLeft(const Sheet &sheet) const
    {
        const auto spans = columnSpans(sheet);
        for (qsizetype c = 0; c < sheet.columns.size(); ++c) {
            // The first flexible column is taken; with none, the note starts at the left padding.
            if (sheet.columns.at(c).widthMm <= 0)
                return spans.at(c).first + mm(kCellPaddingMm);
        }
        return mm(kCellPaddingMm);
    }

    // Lays the note's pieces out in lines; paints them when top >= 0.
    // Returns the number of lines used.
    int flowNote(const Sheet &sheet, const QList<NotePiece> &note, double top) const
    {
        if (note.isEmpty())
            return 0;
        const double left = noteLeft(sheet);
        const double right = m_page.width() - mm(kCellPaddingMm);
        double x = left;
        int lines = 1;
        for (const NotePiece &piece : note) {
            const QFont font = SheetFont(kNotePoints, piece.emphasised);
            const double width = QFontMetricsF(font, m_device).horizontalAdvance(piece.text);
            // A piece wraps only when it is not first on its line, so a piece wider than the line
            // stays alone on its own line.
            if (x > left && x + width > right) {
                x = left;
                ++lines;
            }
            // A negative top only measures: heightOf passes -1 to count lines without painting.
            if (top >= 0) {
                m_painter.setFont(font);
                const QRectF box(x, top + (lines - 1) * noteLineHeight(), width + mm(1), noteLineHeight());
                m_painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, piece.text);
            }
            x += width + mm(kNoteGapMm);
        }
        return lines;
    }

    double heightOf(const Sheet &sheet, int row) const
    {
        return rowHeight() + flowNote(sheet, sheet.rows.at(row).note, -1) * noteLineHeight();
    }

    // The rows of each page; every sheet has at least one page.
    QList<QList<int>> plan(const Sheet &sheet) const
    {
        double top = mm(kHeaderMm);
        if (!sheet.highlight.isEmpty())
            top += highlightHeight(sheet);
        const double titles = sheet.columns.isEmpty() ? 0.0 : rowHeight();
        const double bottom = m_page.height() - mm(kFooterMm);
        // The plan starts with one empty page, so a sheet with no rows still has a page.
        QList<QList<int>> pages{{}};
        double y = top + titles;
        for (int row = 0; row < sheet.rows.size(); ++row) {
            const double height = heightOf(sheet, row);
            // A row goes to a new page only when the current page already has rows, so a row
            // taller than the page is still placed.
            if (y + height > bottom && !pages.last().isEmpty()) {
                pages.append(QList<int>());
                // Later pages have no highlight: their rows start right under the header and the
                // column titles.
                y = mm(kHeaderMm) + titles;
            }
            pages.last().append(row);
            y += height;
        }
        // When the footnotes no longer fit under the last row, an empty page is added to carry
        // them.
        if (y + footnotesHeight(sheet) > bottom && !pages.last().isEmpty())
            pages.append(QList<int>());
        return pages;
    }

    void paintFrame(const QString &title, const QDate &date, int page, int pages)
    {
        m_painter.setPen(Qt::black);
        const QFont small = SheetFont(10);
        const double top = lineHeight(small, 1.0);
        m_painter.setFont(SheetFont(10, true));
        m_painter.drawText(QRectF(0, 0, m_page.width(), top), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Grand Prix ZEVA"));
        m_painter.setFont(small);
        m_painter.drawText(QRectF(0, 0, m_page.width(), top), Qt::AlignRight | Qt::AlignVCenter,
                           DateText(date));
        m_painter.setFont(SheetFont(18, true));
        // The title box ends at 18 mm, single-line and centred; the rule below it is at 20 mm, 4
        // mm above where the table starts.
        m_painter.drawText(QRectF(0, top + mm(2), m_page.width(), mm(kHeaderMm - 8) - top),
                           Qt::AlignCenter | Qt::TextSingleLine, title);
        m_painter.drawLine(QPointF(0, mm(kHeaderMm - 4)), QPointF(m_page.width(), mm(kHeaderMm - 4)));
        m_painter.setFont(SheetFont(9));
        // The page number sits in the bottom 7 mm of the 10 mm footer and counts across the whole
        // document.
        m_painter.drawText(QRectF(0, m_page.height() - mm(kFooterMm - 3), m_page.width(), mm(kFooterMm - 3)),
                           Qt::AlignHCenter | Qt::AlignBottom,
                           QStringLiteral("strana %1/%2").arg(page).arg(pages));
    }

    // Paints text in the box, made smaller when it would not fit whole.
    void paintFitted(const QRectF &box, Qt::Alignment alignment, const QString &text, QFont font)
    {
        const double width = QFontMetricsF(font, m_device).horizontalAdvance(text);
        // Too-wide text is scaled by the ratio of box to text width, never below 6 pt. Text 80 mm
        // wide in a 40 mm box at 11 pt would drop to 5.5 pt, is held at 6 pt, and TextDontClip
        // lets it run past the box.
        if (width > box.width() && width > 0)
            font.setPointSizeF(qMax(kSmallestPoints, font.pointSizeF() * box.width() / width));
        m_painter.setFont(font);
        m_painter.drawText(box, alignment | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }

    void paintCells(const Sheet &sheet, const QStringList &cells, double y, bool bold)
    {
        const auto spans = columnSpans(sheet);
        const double padding = mm(kCellPaddingMm);
        // Only cells that have a column are painted; columns without a cell stay blank.
        for (qsizetype c = 0; c < sheet.columns.size() && c < cells.size(); ++c) {
            const QRectF box(spans.at(c).first + padding, y, spans.at(c).second - 2 * padding, rowHeight());
            paintFitted(box, sheet.columns.at(c).alignment, cells.at(c), SheetFont(m_bodyPoints, bold));
        }
    }

    double paintColumnTitles(const Sheet &sheet, double y)
    {
        m_painter.fillRect(QRectF(0, y, m_page.width(), rowHeight()), QColor(224, 224, 224));
        QStringList titles;
        for (const SheetColumn &column : sheet.columns)
            titles << column.title;
        paintCells(sheet, titles, y, true);
        return y + rowHeight();
    }

    double paintRow(const Sheet &sheet, int row, double y)
    {
        const double height = heightOf(sheet, row);
        // Odd rows are shaded over their full height, note included.
        if (row % 2 == 1)
            m_painter.fillRect(QRectF(0, y, m_page.width(), height), QColor(242, 242, 242));
        paintCells(sheet, sheet.rows.at(row).cells, y, false);
        // The note starts 1 mm above the bottom of the row's line, inside the row's spacing.
        flowNote(sheet, sheet.rows.at(row).note, y + rowHeight() - mm(1));
        return y + height;
    }

    double highlightHeight(const Sheet &sheet) const
    {
        // The band is 60 mm, plus 12 mm for the note line; plan and paintHighlight both take it
        // from here, so the planned and painted heights agree.
        return mm(60) + (sheet.highlightNote.isEmpty() ? 0.0 : mm(12));
    }

    double paintHighlight(const Sheet &sheet, double y)
    {
        // The name fills the lower 30 mm of the band at 36 pt, shrunk to the page width when too
        // long.
        paintFitted(QRectF(0, y + mm(30), m_page.width(), mm(30)), Qt::AlignHCenter, sheet.highlight,
                    SheetFont(36, true));
        if (!sheet.highlightNote.isEmpty())
            paintFitted(QRectF(0, y + mm(60), m_page.width(), mm(12)), Qt::AlignHCenter, sheet.highlightNote,
                        SheetFont(14));
        return y + highlightHeight(sheet);
    }

    void paintFootnotes(const Sheet &sheet, double y)
    {
        y += mm(3);
        for (const QString &line : sheet.footnotes) {
            paintFitted(QRectF(0, y, m_page.width(), noteLineHeight()), Qt::AlignLeft, line,
                        SheetFont(kNotePoints));
            y += noteLineHeight();
        }
    }

    QPainter &m_painter;
    QPagedPaintDevice *m_device;
    double m_pxPerMm;
    QRectF m_page;
    double m_bodyPoints = kBodyPoints;   // of the sheet being painted
};

} // namespace

void SetUpA4(QPagedPaintDevice *device)
{
    // 15 mm on every side leaves 180 by 267 mm of the 210 by 297 mm A4 page, which the layout
    // takes as its page.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                      QPageLayout::Millimeter));
}

bool PaintSheets(QPagedPaintDevice *device, const QList<Sheet> &sheets, const QDate &date)
{
    QPainter painter;
    if (!painter.begin(device))
        return false;
    SheetLayout layout(painter, device);
    // A page counts within the whole document, so a printed stack can be
    // put back in order.
    QList<int> firstPages;
    // Each sheet is planned twice, here to count and again inside paint. The plans agree because
    // planPages starts again from 11 pt each time and depends only on the sheet and the device.
    int allPages = 0;
    for (const Sheet &sheet : sheets) {
        // Sheets of 1, 2 and 1 pages get first pages 1, 2 and 4, all of 4.
        firstPages.append(allPages + 1);
        allPages += int(layout.planPages(sheet).size());
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (!layout.paint(sheets.at(i), date, i > 0, firstPages.at(i), allPages))
            return false;
    }
    // The result of end() decides success, so a device that fails on finishing gives false.
    return painter.end();
}

QByteArray SheetsPdf(const QList<Sheet> &sheets, const QDate &date)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        // 300 dpi fixes the device units in which every millimetre above is measured.
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Grand Prix ZEVA – výsledky"));
        writer.setCreator(QStringLiteral("gp_zeva"));
        SetUpA4(&writer);
        if (!PaintSheets(&writer, sheets, date))
            return {};
    }
    return bytes;
}

} // namespace print
