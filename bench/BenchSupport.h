#pragma once
// Shared by the benchmark programs: race folders made with the program's own
// logic, the operator's press order, and simple statistics.

#include <QList>
#include <QString>
#include <QStringList>

namespace bench {

// Twenty rider names in registration order.
QStringList TwentyNames();

// Writes a race folder at dir (created when missing): gp_zeva.dat (laps,
// the folder itself as DataDir, drawRounds), drivers.dat with the twenty
// names and the twenty-rider line-up file from the demo. With startList, also
// roster.dat and an empty table.dat; then heats 1..confirmedHeats are run
// and confirmed as the heat screen does. With 7, the race is then decided
// and a drawn run-off ridden too. Returns false with a message.
bool MakeRaceFolder(const QString &dir, int laps, int drawRounds, bool startList,
                    int confirmedHeats, QString *error, const QStringList &names = TwentyNames());

// The config path inside a folder made by MakeRaceFolder.
QString ConfigIn(const QString &dir);

// The order in which the lanes 1..lanes cross the line in lap `lap` of heat
// `heat`: a fixed shuffle, different in every lap, so the running order moves.
QList<int> CrossingOrder(int heat, int lap, int lanes);

// Statistics of a sample (sorted copy taken).
double Median(QList<double> values);
double Percentile(QList<double> values, double p);   // nearest rank, p in 0..100

} // namespace bench
