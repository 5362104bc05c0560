#pragma once
// The texts of the draw screen's three lists (registered drivers, start
// numbers, drawn names): one entry per line, the first line left empty.

#include <QString>
#include <QStringList>

namespace race::draw {

// A line break inside the lists: LF followed by CR.
inline const QString kListBreak = QStringLiteral("\n\r");

// The text of a list: one line break first, then every line followed by a
// line break.
QString ListText(const QStringList &lines);
// The number column: " 1", " 2" ... " count" as list text.
QString NumberColumnText(int count);
// The lines of a list text as they are shown: LF CR, CR LF, a lone LF and a
// lone CR each end one line; a final break gives no further line.
QStringList ListLines(const QString &text);

} // namespace race::draw
