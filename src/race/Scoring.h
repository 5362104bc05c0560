#pragma once
// Scoring: the points of a place and what a confirmed heat adds to the score
// table.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace race {

// One place of a confirmed heat as it is stored.
struct ResultSlot {
    QString name;
    std::int16_t rider = 0;
    double value = 0.0;  // seconds for a finisher, lap for a retiree
    bool finisher = false;
};

// One rider's row of the score table.
struct ScoreRow {
    int points = 0;          // 10, 7, 5, 3, 1 for places 1 to 5 of heats 1 to 6
    int heatsRidden = 0;     // confirmed heats, the run-off included
    // Place in the rider's first to fourth heat ridden, in the order the heats
    // were confirmed; 0 while not ridden.
    std::array<int, 4> places{};

    bool operator==(const ScoreRow &) const = default;
};

inline constexpr int kMaxHeatsPerRider = 4;

// Points of a place (1-based): 10, 7, 5, 3, 1, then 0.
int PointsForPlace(int place);

// Why a score row cannot come from confirmed heats, in Czech: heats ridden
// outside 0 to 4, a place outside 1 to 10 for a heat ridden or one given for
// a heat not ridden, points below 0 or above 10 for every heat ridden.
// Empty when the row is possible.
QString ScoreRowProblem(const ScoreRow &row);
// The column of the row's first problem, 1 (points) to 6 (fourth place).
int ScoreRowProblemColumn(const ScoreRow &row);

// Adds a confirmed heat, its result slots in place order, to the score rows
// (row i - 1 belongs to start number i): points (none in the run-off, heat 7),
// one more heat ridden and the place in the rider's next place column.
// Returns false with a Czech message, the rows unchanged, when a start number
// has no row or a rider would get a fifth heat. names only name riders in
// the message.
bool AddHeatToScores(QList<ScoreRow> *scores, const QStringList &names,
                     const QList<ResultSlot> &places, int heat, QString *error);

} // namespace race
