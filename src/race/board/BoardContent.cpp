/*
 * Names each board phase and row state for JSON, compares two contents, and writes and reads a
 * BoardContent as one compact JSON object. toJson puts every field under its own key, with the
 * phase and each row state written as names from PhaseName and RowStateName. fromJson maps those
 * names back by trying every value listed in kPhases and kStates. It fills a fresh value and
 * copies it into *content only after every check has passed, so a failed read leaves the caller's
 * content untouched. sameTable leaves out seq, clock and lap; sameShown adds clock and lap back,
 * so only seq is ignored.
 */
#include "race/board/BoardContent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace race {

namespace {

// Must list every BoardPhase: a phase missing here would still be written by toJson but rejected
// by fromJson.
const BoardPhase kPhases[] = {BoardPhase::Empty,     BoardPhase::Lineup,   BoardPhase::Running,
                              BoardPhase::HeatResult, BoardPhase::Standings, BoardPhase::Champion,
                              BoardPhase::Draw,      BoardPhase::StartList, BoardPhase::Winner};
// Must list every row state for the same reason as kPhases.
const BoardRow::State kStates[] = {BoardRow::State::Normal, BoardRow::State::Finished,
                                   BoardRow::State::Retired};

QJsonArray Strings(const QStringList &list)
{
    QJsonArray array;
    for (const QString &text : list)
        array.append(text);
    return array;
}

// A missing key gives an undefined value, which fails the array check. On a non-string item,
// earlier items are already appended when false returns; fromJson then discards the whole read
// value.
bool ReadStrings(const QJsonValue &value, QStringList *list)
{
    if (!value.isArray())
        return false;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return false;
        list->append(item.toString());
    }
    return true;
}

} // namespace

QString PhaseName(BoardPhase phase)
{
    switch (phase) {
    case BoardPhase::Empty:
        return QStringLiteral("empty");
    case BoardPhase::Lineup:
        return QStringLiteral("lineup");
    case BoardPhase::Running:
        return QStringLiteral("running");
    case BoardPhase::HeatResult:
        return QStringLiteral("heatResult");
    case BoardPhase::Standings:
        return QStringLiteral("standings");
    case BoardPhase::Champion:
        return QStringLiteral("champion");
    case BoardPhase::Draw:
        return QStringLiteral("draw");
    case BoardPhase::StartList:
        return QStringLiteral("startList");
    case BoardPhase::Winner:
        return QStringLiteral("winner");
    }
    // Reached only by a value outside the enum; such a phase is written as "" and is not read
    // back.
    return QString();
}

QString RowStateName(BoardRow::State state)
{
    switch (state) {
    case BoardRow::State::Normal:
        // Normal is written as "", so a row whose state is "" or missing reads back as Normal.
        return QString();
    case BoardRow::State::Finished:
        return QStringLiteral("finished");
    case BoardRow::State::Retired:
        return QStringLiteral("retired");
    }
    return QString();
}

bool BoardContent::sameTable(const BoardContent &other) const
{
    // Everything but seq, clock and lap, so a clock tick alone leaves the table equal.
    return phase == other.phase && heat == other.heat && title == other.title && date == other.date
           && notice == other.notice && banner == other.banner
           && champion == other.champion
           && championWord == other.championWord && columns == other.columns && rows == other.rows;
}

bool BoardContent::sameShown(const BoardContent &other) const
{
    return sameTable(other) && clock == other.clock && lap == other.lap;
}

QByteArray BoardContent::toJson() const
{
    QJsonArray rowArray;
    for (const BoardRow &row : rows)
        rowArray.append(QJsonObject{{QStringLiteral("cells"), Strings(row.cells)},
                                    {QStringLiteral("state"), RowStateName(row.state)}});
    const QJsonObject object{
        {QStringLiteral("seq"), seq},
        {QStringLiteral("phase"), PhaseName(phase)},
        {QStringLiteral("heat"), heat},
        {QStringLiteral("title"), title},
        {QStringLiteral("date"), date},
        {QStringLiteral("notice"), notice},
        {QStringLiteral("clock"), clock},
        {QStringLiteral("lap"), lap},
        {QStringLiteral("banner"), banner},
        {QStringLiteral("champion"), champion},
        {QStringLiteral("championWord"), championWord},
        {QStringLiteral("columns"), Strings(columns)},
        {QStringLiteral("rows"), rowArray},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool BoardContent::fromJson(const QByteArray &json, BoardContent *content)
{
    QJsonParseError error;
    // Malformed JSON and documents whose top level is not an object are both rejected.
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    BoardContent read;
    // seq is the one scalar field that must be present and numeric; the other scalars fall back to
    // 0 or "" when missing.
    if (!object.value(QStringLiteral("seq")).isDouble())
        return false;
    read.seq = object.value(QStringLiteral("seq")).toInteger();
    const QString phase = object.value(QStringLiteral("phase")).toString();
    bool known = false;
    // Every candidate is tried without a break; the names are distinct, so at most one matches.
    for (BoardPhase candidate : kPhases) {
        if (PhaseName(candidate) == phase) {
            read.phase = candidate;
            known = true;
        }
    }
    if (!known)
        return false;
    read.heat = object.value(QStringLiteral("heat")).toInt();
    read.title = object.value(QStringLiteral("title")).toString();
    read.date = object.value(QStringLiteral("date")).toString();
    read.notice = object.value(QStringLiteral("notice")).toString();
    read.clock = object.value(QStringLiteral("clock")).toString();
    read.lap = object.value(QStringLiteral("lap")).toString();
    read.banner = object.value(QStringLiteral("banner")).toString();
    read.champion = object.value(QStringLiteral("champion")).toString();
    read.championWord = object.value(QStringLiteral("championWord")).toString();
    // columns must be an array of strings, even an empty one.
    if (!ReadStrings(object.value(QStringLiteral("columns")), &read.columns))
        return false;
    // A missing or non-array rows value reads as an empty array, so the content is accepted with
    // no rows.
    for (const QJsonValue &value : object.value(QStringLiteral("rows")).toArray()) {
        BoardRow row;
        // A row that is not an object reads as an empty object; its missing cells then fail the
        // read.
        if (!ReadStrings(value.toObject().value(QStringLiteral("cells")), &row.cells))
            return false;
        const QString state = value.toObject().value(QStringLiteral("state")).toString();
        bool stateKnown = false;
        for (BoardRow::State candidate : kStates) {
            if (RowStateName(candidate) == state) {
                row.state = candidate;
                stateKnown = true;
            }
        }
        if (!stateKnown)
            return false;
        read.rows.append(row);
    }
    *content = read;
    return true;
}

} // namespace race
