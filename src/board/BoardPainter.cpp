/*
 * Paints the spectators' board from a BoardContent into a rectangle. LayOut splits the area into
 * one poster for the empty, draw and winner phases, or else into a headline band, an optional
 * banner and a table whose rows share one height. Paint draws the poster, banner and table from
 * that layout; PaintHeadline draws the band on its own, with the title, lap, optional champion and
 * a clock placed by ClockIn. Every text is fitted to its box by FittedFont, which first narrows
 * the font's stretch and only then its pixel size. ChangedArea compares two contents under one
 * layout and returns just the region to repaint, or the whole area when the frame or the column
 * widths differ.
 */
#include "board/BoardPainter.h"

#include "board/TextPictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace board {

namespace {

const QColor kDarkBlue(0, 28, 84);
const QColor kStripe(12, 20, 44);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 221, 0);
const QColor kGrey(170, 180, 200);
const QColor kRed(200, 0, 0);
// Row inks for finished and retired riders; in the champion phase the first row is yellow whatever
// its state.
const QColor kFinished(140, 255, 140);
const QColor kRetired(255, 130, 110);

// FittedFont narrows the stretch down to this percentage, and only then starts shrinking the pixel
// size.
constexpr int kNarrowestStretch = 62;

QFont BoardFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    // Sizes derived from a very small area can round down to 0, so at least 1 pixel is kept.
    font.setPixelSize(std::max(1, pixels));
    font.setBold(bold);
    return font;
}

// Draws text inside box, left, right or centred, in a font that fits it.
void DrawFitted(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
                Qt::Alignment align)
{
    painter.setFont(FittedFont(text, font, box.width()));
    // Vertical centring is always added, so callers choose only the horizontal alignment.
    painter.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

bool IsPoster(race::BoardPhase phase)
{
    // These phases fill the whole area through PaintPoster and have no headline or table;
    // ChangedArea therefore never repaints them in part.
    return phase == race::BoardPhase::Empty || phase == race::BoardPhase::Draw
           || phase == race::BoardPhase::Winner;
}

// text across box on one line, or on two split at the space nearest its
// middle when that shows it larger; never cut.
void DrawLarge(QPainter &painter, const QRect &box, const QString &text, const QFont &font)
{
    // Fonts are compared by apparent size, pixel size times stretch percentage: 100 px at stretch
    // 62 counts as 62.
    const auto shownSize = [](const QFont &fitted) { return fitted.pixelSize() * fitted.stretch() / 100.0; };
    const QFont oneLine = FittedFont(text, font, box.width());
    qsizetype split = -1;
    // Picks the space nearest the middle, keeping the earlier one on a tie. For "Jan Novák Mladší"
    // (16 characters, middle 8) the spaces at 3 and 9 lie 5 and 1 away, so it splits at 9.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ' && (split < 0 || qAbs(i - text.size() / 2) < qAbs(split - text.size() / 2)))
            split = i;
    }
    // split > 0 also passes over a leading space, which would leave an empty first line.
    if (split > 0) {
        QFont half = font;
        // Each line starts at 48% of the one-line size, since it gets only half the box's height.
        half.setPixelSize(std::max(1, font.pixelSize() * 48 / 100));
        const QString first = text.left(split), second = text.mid(split + 1);
        const QFont firstFont = FittedFont(first, half, box.width());
        const QFont secondFont = FittedFont(second, half, box.width());
        // Two lines win only when the smaller of their fitted fonts is still larger than the one
        // line; both are then drawn in that smaller font so that they match.
        const qreal twoLines = std::min(shownSize(firstFont), shownSize(secondFont));
        if (twoLines > shownSize(oneLine)) {
            const QFont both = shownSize(firstFont) < shownSize(secondFont) ? firstFont : secondFont;
            const int lineHeight = box.height() / 2;
            painter.setFont(both);
            // The first line sits against the bottom of the upper half and the second against the
            // top of the lower half, so the pair stays together in the middle.
            painter.drawText(QRect(box.left(), box.top(), box.width(), lineHeight),
                             Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, first);
            painter.drawText(QRect(box.left(), box.top() + lineHeight, box.width(), box.height() - lineHeight),
                             Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, second);
            return;
        }
    }
    painter.setFont(oneLine);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

// The draw's poster (the race's name, the day, the draw) or the champion's
// moment (his name large under "Vítěz Grand Prix ZEVA").
void PaintPoster(QPainter &painter, const race::BoardContent &content, const QRect &area)
{
    painter.fillRect(area, Qt::black);
    const int h = area.height();
    const int side = area.width() * 3 / 100;
    // Lines are placed in thousandths of the height, inside a 3% margin on each side: with h =
    // 1000, line(200, 200) spans y 200 to 400.
    const auto line = [&](int topPermille, int heightPermille) {
        return QRect(area.left() + side, area.top() + h * topPermille / 1000, area.width() - 2 * side,
                     h * heightPermille / 1000);
    };
    if (content.phase == race::BoardPhase::Winner) {
        painter.setPen(kWhite);
        DrawFitted(painter, line(170, 130), content.title, BoardFont(h * 100 / 1000, true), Qt::AlignHCenter);
        const QRect band(area.left(), area.top() + h * 360 / 1000, area.width(), h * 380 / 1000);
        painter.fillRect(band, kDarkBlue);
        painter.setPen(kYellow);
        DrawLarge(painter, band.adjusted(side, h / 50, -side, -h / 50), content.champion,
                  BoardFont(h * 230 / 1000, true));
        return;
    }
    const bool draw = content.phase == race::BoardPhase::Draw;
    painter.setPen(kWhite);
    // The draw's poster puts the title at 200‰ of the height, the empty one lower, at 380‰.
    DrawFitted(painter, line(draw ? 200 : 380, 200), content.title, BoardFont(h * 160 / 1000, true),
               Qt::AlignHCenter);
    if (!content.date.isEmpty()) {
        painter.setPen(kGrey);
        DrawFitted(painter, line(420, 100), content.date, BoardFont(h * 75 / 1000, false), Qt::AlignHCenter);
    }
    if (!content.notice.isEmpty()) {
        const QRect band(area.left(), area.top() + h * 600 / 1000, area.width(), h * 160 / 1000);
        painter.fillRect(band, kDarkBlue);
        painter.setPen(kYellow);
        DrawFitted(painter, band.adjusted(side, 0, -side, 0), content.notice, BoardFont(h * 95 / 1000, true),
                   Qt::AlignHCenter);
    }
}

QString ChampionText(const race::BoardContent &content)
{
    return content.championWord + QStringLiteral(": ") + content.champion;
}

// A cell's text, from its picture when there are pictures.
void DrawCell(QPainter &painter, const QRect &box, const QString &text, const QFont &font,
              Qt::Alignment align, TextPictures *pictures)
{
    if (!pictures) {
        DrawFitted(painter, box, text, font, align);
        return;
    }
    // The ink is passed into the picture's drawing and is part of its key, because the same text
    // in another colour is another picture.
    const QColor ink = painter.pen().color();
    // The key holds what decides the drawn pixels besides the box and pixel ratio: text, font, ink
    // and alignment, joined by U+001F.
    const QString key = QStringList{text, font.key(), ink.name(), QString::number(int(align))}.join(u'\x1f');
    pictures->draw(painter, box, key, painter.device()->devicePixelRatioF(),
                   [&](QPainter &inner, const QRect &at) {
                       inner.setPen(ink);
                       DrawFitted(inner, at, text, font, align);
                   });
}

bool IsNameColumn(const QString &head)
{
    // Columns are told apart by their head text: the name column is the only one left aligned and
    // the one that takes the leftover width.
    return head == QStringLiteral("Jezdec");
}

bool IsRightAligned(const QString &head)
{
    return head != QStringLiteral("Jezdec");
}

// Widths of the columns: each but the name's as wide as its widest text,
// the name's whatever is left.
QList<int> ColumnWidths(const race::BoardContent &content, const QRect &table, int rowPixels,
                        int headPixels, int gap)
{
    // Row texts are measured bold at the row size and heads regular at the head size, the same
    // fonts Paint draws them in.
    const QFontMetricsF rowMetrics(BoardFont(rowPixels, true));
    const QFontMetricsF headMetrics(BoardFont(headPixels, false));
    QList<int> widths;
    int used = 0;
    int nameColumn = -1;
    for (qsizetype c = 0; c < content.columns.size(); ++c) {
        if (IsNameColumn(content.columns.at(c))) {
            nameColumn = int(c);
            widths.append(0);
            continue;
        }
        qreal widest = headMetrics.horizontalAdvance(content.columns.at(c));
        for (const race::BoardRow &row : content.rows)
            widest = std::max(widest, rowMetrics.horizontalAdvance(row.cells.value(c)));
        widths.append(int(std::ceil(widest)));
        used += widths.last();
    }
    // One gap before each column and one after the last. With a table 1000 wide, four columns, a
    // gap of 10 and 300 used by the other three, the name gets 1000 − 300 − 50 = 650, and never
    // less than one gap.
    const int gaps = int(content.columns.size() + 1) * gap;
    if (nameColumn >= 0)
        widths[nameColumn] = std::max(gap, table.width() - used - gaps);
    return widths;
}

// The table's column heads and columns.
struct TableParts {
    int headHeight = 0;
    int headPixels = 0;
    int gap = 0;
    QList<int> widths;
};

TableParts PartsOf(const race::BoardContent &content, const BoardLayout &layout)
{
    TableParts parts;
    const QRect &table = layout.table;
    // The heads take what the rows leave, with rows counted as at least kLeastRows. Example: a
    // table 800 high with 12 rows and 25 for heads gives rowHeight 775 / 12 = 64 and headHeight
    // 800 − 768 = 32.
    parts.headHeight = table.height() - layout.rowHeight * std::max<int>(kLeastRows, int(content.rows.size()));
    parts.headPixels = std::max(1, std::min(parts.headHeight, table.height()) * 80 / 100);
    // The gap between columns is a third of the row text's pixel size, and at least 2.
    parts.gap = std::max(2, layout.namePixels / 3);
    parts.widths = ColumnWidths(content, table, layout.namePixels, parts.headPixels, parts.gap);
    return parts;
}

} // namespace

QRegion ChangedArea(const race::BoardContent &before, const race::BoardContent &after, const QRect &area)
{
    // A poster, or any difference in phase, title, banner, champion, columns or row count, alters
    // the layout or its fixed texts, so the whole area is repainted.
    const bool sameFrame = before.phase == after.phase && !IsPoster(after.phase) && before.title == after.title
                           && before.banner == after.banner && before.champion == after.champion
                           && before.columns == after.columns && before.rows.size() == after.rows.size();
    if (!sameFrame)
        return QRegion(area);
    const BoardLayout layout = LayOut(after, area);
    QRegion changed;
    // The lap shares the headline with the title, so a lap change repaints the whole band; a clock
    // change alone repaints only the clock's box, the one PaintHeadline draws into.
    if (before.lap != after.lap)
        changed += layout.headline;
    else if (before.clock != after.clock)
        changed += ClockIn(layout.headline).box;
    if (before.rows == after.rows)
        return changed;
    const TableParts parts = PartsOf(after, layout);
    // A changed cell that alters any column's width moves the other columns sideways, so
    // everything is repainted.
    if (parts.widths != PartsOf(before, layout).widths)
        return QRegion(area);
    // Only the rows that differ are added, each as a full-width strip below the heads.
    for (qsizetype r = 0; r < after.rows.size(); ++r) {
        if (before.rows.at(r) != after.rows.at(r))
            changed += QRect(layout.table.left(), layout.table.top() + parts.headHeight + int(r) * layout.rowHeight,
                             layout.table.width(), layout.rowHeight);
    }
    return changed;
}

QFont FittedFont(const QString &text, QFont font, int width)
{
    const auto advance = [&] { return QFontMetricsF(font).horizontalAdvance(text); };
    const auto tooWide = [&] { return advance() > width; };
    const qreal natural = advance();
    if (natural <= width)
        return font;
    // The width goes nearly in proportion to the stretch: start close to
    // the one that fits rather than trying every step.
    int stretch = std::max(kNarrowestStretch, int(QFont::Unstretched * width / natural) + 2);
    font.setStretch(stretch);
    while (tooWide() && stretch > kNarrowestStretch)
        font.setStretch(--stretch);
    // At the narrowest stretch, the pixel size shrinks instead, but not below 4; the font is
    // returned even if it is still too wide.
    while (tooWide() && font.pixelSize() > 4)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

BoardLayout LayOut(const race::BoardContent &content, const QRect &area)
{
    BoardLayout layout;
    // Only the poster rectangle is set; Paint relies on it being non-empty to tell a poster from a
    // table.
    if (IsPoster(content.phase)) {
        layout.poster = area;
        return layout;
    }
    const int h = area.height();
    const int rows = std::max<int>(kLeastRows, int(content.rows.size()));
    // A full table of twenty leaves the headline a thinner band and the
    // champion a place in it rather than a banner of his own.
    const bool fullTable = rows > kLeastRows;
    const int margin = h * 4 / 1000;
    const int headline = h * (fullTable ? 70 : 100) / 1000;
    layout.headline = QRect(area.left(), area.top(), area.width(), headline);
    int top = area.top() + headline + margin;
    layout.championInHeadline = fullTable && !content.champion.isEmpty();
    // A banner shows its own text, or the champion when the headline does not carry him.
    if (!content.banner.isEmpty() || (!content.champion.isEmpty() && !layout.championInHeadline)) {
        const int banner = h * 110 / 1000;
        layout.banner = QRect(area.left(), top, area.width(), banner);
        top += banner + margin;
    }
    // The + 1 makes up for QRect::bottom() lying one pixel above top + height.
    layout.table = QRect(area.left(), top, area.width(), area.bottom() - margin - top + 1);
    const int heads = content.columns.isEmpty() ? 0 : h * 25 / 1000;
    // Rows divide what the heads leave (2.5% of the height when there are columns); the row text's
    // pixel size equals the row height, and DrawFitted only ever makes it smaller.
    layout.rowHeight = (layout.table.height() - heads) / rows;
    layout.namePixels = layout.rowHeight;
    return layout;
}

ClockPlace ClockIn(const QRect &band)
{
    const int pad = band.height() / 4;
    const QRect inner = band.adjusted(pad, 0, -pad, 0);
    ClockPlace place;
    place.font = BoardFont(band.height() * 78 / 100, true);
    // The box is as wide as "00:00:00" in the clock font and pinned to the padded right edge, so
    // the same box serves every time shown.
    const int width = int(QFontMetricsF(place.font).horizontalAdvance(QStringLiteral("00:00:00")));
    place.box = QRect(inner.right() - width, inner.top(), width, inner.height());
    place.colour = kYellow;
    place.background = kDarkBlue;
    return place;
}

void PaintHeadline(QPainter &painter, const race::BoardContent &content, const QRect &band,
                   bool withChampion, bool withClock)
{
    painter.fillRect(band, kDarkBlue);
    const int pixels = band.height() * 78 / 100;
    const int pad = band.height() / 4;
    const QRect inner = band.adjusted(pad, 0, -pad, 0);
    const ClockPlace clock = ClockIn(band);
    // The lap gets a fifth of the inner width, right-aligned just left of the clock's box.
    const int lapWidth = inner.width() / 5;
    painter.setPen(clock.colour);
    if (withClock && !content.clock.isEmpty())
        DrawFitted(painter, clock.box, content.clock, clock.font, Qt::AlignRight);
    painter.setPen(kWhite);
    const int lapRight = clock.box.left() - pad;
    if (!content.lap.isEmpty())
        DrawFitted(painter, QRect(lapRight - lapWidth, inner.top(), lapWidth, inner.height()),
                   content.lap, BoardFont(pixels, true), Qt::AlignRight);
    // The title runs to the right edge only when there is neither lap nor clock text; otherwise it
    // stops a pad before the lap's box.
    int titleRight = content.lap.isEmpty() && content.clock.isEmpty() ? inner.right()
                                                                      : lapRight - lapWidth - pad;
    if (withChampion) {
        // The champion takes the right half from the band's centre, and the title then ends a pad
        // before it.
        const QRect half(inner.center().x(), inner.top(), inner.right() - inner.center().x(), inner.height());
        painter.setPen(kYellow);
        DrawFitted(painter, half, ChampionText(content), BoardFont(pixels, true), Qt::AlignRight);
        painter.setPen(kWhite);
        titleRight = half.left() - pad;
    }
    DrawFitted(painter, QRect(inner.left(), inner.top(), titleRight - inner.left(), inner.height()),
               content.title, BoardFont(pixels, true), Qt::AlignLeft);
}

void Paint(QPainter &painter, const race::BoardContent &content, const BoardLayout &layout,
           TextPictures *pictures)
{
    if (!layout.poster.isEmpty()) {
        PaintPoster(painter, content, layout.poster);
        return;
    }
    if (!layout.banner.isEmpty()) {
        // A banner with no text of its own is the champion's, yellow on dark blue; otherwise the
        // banner's text is white on red.
        const bool champion = content.banner.isEmpty();
        painter.fillRect(layout.banner, champion ? kDarkBlue : kRed);
        painter.setPen(champion ? kYellow : kWhite);
        const QString text = champion ? ChampionText(content) : content.banner;
        DrawFitted(painter, layout.banner.adjusted(layout.banner.height() / 4, 0, -layout.banner.height() / 4, 0),
                   text, BoardFont(layout.banner.height() * 80 / 100, true), Qt::AlignHCenter);
    }
    // Without columns there is no table to draw, neither heads nor rows.
    if (content.columns.isEmpty())
        return;

    const QRect &table = layout.table;
    const int rowPixels = layout.namePixels;
    const TableParts parts = PartsOf(content, layout);
    const int headHeight = parts.headHeight, headPixels = parts.headPixels, gap = parts.gap;
    const QList<int> &widths = parts.widths;

    const auto cellBox = [&](qsizetype c, int top, int height) {
        // Each column starts one gap in from the table's left, plus every earlier width and gap,
        // matching the gaps ColumnWidths reserved.
        int left = table.left() + gap;
        for (qsizetype i = 0; i < c; ++i)
            left += widths.at(i) + gap;
        return QRect(left, top, widths.at(c), height);
    };
    painter.setPen(kGrey);
    for (qsizetype c = 0; c < content.columns.size(); ++c)
        DrawCell(painter, cellBox(c, table.top(), headHeight), content.columns.at(c),
                 BoardFont(headPixels, false),
                 IsRightAligned(content.columns.at(c)) ? Qt::AlignRight : Qt::AlignLeft, pictures);

    int top = table.top() + headHeight;
    for (qsizetype r = 0; r < content.rows.size(); ++r) {
        const race::BoardRow &row = content.rows.at(r);
        const QRect line(table.left(), top, table.width(), layout.rowHeight);
        // Odd rows get a darker stripe, drawn before their text.
        if (r % 2 == 1)
            painter.fillRect(line, kStripe);
        QColor ink = kWhite;
        if (row.state == race::BoardRow::State::Finished)
            ink = kFinished;
        else if (row.state == race::BoardRow::State::Retired)
            ink = kRetired;
        // The champion phase's first row is yellow, overriding the finished or retired ink.
        if (content.phase == race::BoardPhase::Champion && r == 0)
            ink = kYellow;
        painter.setPen(ink);
        for (qsizetype c = 0; c < content.columns.size(); ++c)
            DrawCell(painter, cellBox(c, top, layout.rowHeight), row.cells.value(c),
                     BoardFont(rowPixels, true),
                     IsRightAligned(content.columns.at(c)) ? Qt::AlignRight : Qt::AlignLeft, pictures);
        top += layout.rowHeight;
    }
}

} // namespace board
