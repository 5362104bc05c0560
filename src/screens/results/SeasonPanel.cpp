/*
 * SeasonPanel shows the season standings under the champion artwork. It holds either a message,
 * when the season is not shown, or a title, a read-only table and optional notes on names. The
 * table has three fixed columns, for position, rider and points, followed by one column per season
 * day. Each cell is filled from the rows and days of SeasonStandings.
 */
#include "screens/results/SeasonPanel.h"

#include "race/season/SeasonStandings.h"
#include "ui/Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace results {

namespace {

QTableWidgetItem *Cell(const QString &text, Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // With only ItemIsEnabled set, a cell can be neither selected nor edited.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QTableWidget *StandingsTable(QWidget *parent, const race::season::SeasonStandings &standings)
{
    const qsizetype dayCount = standings.days.size();
    // The column count is 3 + dayCount. For example, four days give seven columns, and the day
    // columns start at index 3.
    auto *table = new QTableWidget(int(standings.rows.size()), int(3 + dayCount), parent);
    table->setObjectName(QStringLiteral("seasonTable"));
    table->setFont(ui::Arial(9, false));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(ui::Px(18));
    QStringList headings{QStringLiteral("Poř."), QStringLiteral("Jezdec"), QStringLiteral("Body")};
    for (const race::season::SeasonDay &day : standings.days)
        headings.append(race::season::DayHeading(day));
    table->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < standings.rows.size(); ++row) {
        const race::season::SeasonRow &rider = standings.rows.at(row);
        table->setItem(row, 0, Cell(rider.positionText, Qt::AlignRight));
        table->setItem(row, 1, Cell(rider.name, Qt::AlignLeft));
        table->setItem(row, 2, Cell(QString::number(rider.points), Qt::AlignRight));
        for (qsizetype day = 0; day < dayCount; ++day)
            table->setItem(row, int(3 + day), Cell(race::season::DayPlaceText(standings, rider, day), Qt::AlignCenter));
    }
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every column fits its contents, except the rider column, which takes whatever width is left.
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    return table;
}

QLabel *PlainLabel(QWidget *parent, const QString &text, const QFont &font)
{
    auto *label = new QLabel(parent);
    // Plain text keeps names and error messages from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    label->setText(text);
    return label;
}

} // namespace

SeasonPanel::SeasonPanel(QWidget *parent, const race::season::DaySeason &season)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("seasonPanel"));
    setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(ui::Px(6), ui::Px(4), ui::Px(6), ui::Px(6));
    layout->setSpacing(ui::Px(4));
    if (!season.shown()) {
        QLabel *message = PlainLabel(this, QStringLiteral("Pořadí sezóny nelze ukázat.\n") + season.error,
                                     ui::Arial(9, false));
        message->setObjectName(QStringLiteral("seasonMessage"));
        message->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        // The message takes all the height, and the return means that no title or table is built.
        layout->addWidget(message, 1);
        return;
    }
    QLabel *title = PlainLabel(this, QStringLiteral("Pořadí sezóny %1").arg(season.standings.title),
                               ui::Arial(11, true));
    title->setObjectName(QStringLiteral("seasonTitle"));
    layout->addWidget(title);
    // The stretch factor of 1 gives the table the height left over by the title and the notes, and
    // the table scrolls beyond that.
    layout->addWidget(StandingsTable(this, season.standings), 1);
    const QStringList &notes = season.standings.nameWarnings;
    // The notes label is added only when there are name warnings.
    if (!notes.isEmpty()) {
        QLabel *note = PlainLabel(this, notes.join(u'\n'), ui::Arial(8, false));
        note->setObjectName(QStringLiteral("seasonNotes"));
        layout->addWidget(note);
    }
}

} // namespace results
