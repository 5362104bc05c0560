#pragma once
// The race day's results as one self-contained UTF-8 web page (no outside
// resources, readable on a phone): the start list, every ridden heat with its
// lap times, the standings and the champion. Names are text, never markup.

#include "race/results/ResultsModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace race {

QByteArray ResultsHtml(const RaceResults &results);

// The pieces of such a page, for other pages of the same look: the page up to
// its heading (title as text), a table and the cells of one of its rows. A
// table of the look "cards" shows its rows as cards on a phone, each cell
// labelled by its data-label.
QString HtmlPageStart(const QString &title);
QString HtmlTable(const QStringList &header, const QStringList &bodyRows, const QString &look = {});
QString HtmlRow(const QStringList &texts);

} // namespace race
