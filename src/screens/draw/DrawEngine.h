#pragma once
// The draw of start numbers without any widget: reading the registered
// drivers, the random start with its cyclic search for an undrawn name, the
// spinner steps that go with each draw, the list texts of the draw screen and
// the files a confirmed draw stores. The screen only shows what happens here.

#include "race/TextFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

namespace draw {

inline constexpr int kMaxDrivers = 20;
// The random start is int(r * 12) whatever the size of the field.
inline constexpr int kStartFactor = 12;
// The spinner cycles through entries 1 to 12; 13 wraps back to 1.
inline constexpr int kSpinnerWrap = 13;
// Spinner steps per draw are counted in 16 bits: DrawRounds x RiderCount
// must stay within this.
inline constexpr int kMaxSpinnerProduct = 32767;

// A line break inside the three list labels: LF followed by CR.
inline const QString kListBreak = QStringLiteral("\n\r");

// The registered drivers of drivers.dat.
struct DriverList {
    bool ok = false;
    QStringList names;  // in file order, blank lines left out, names unchanged
    QString error;      // Czech, names the file and the problem
};

// Reads drivers.dat. Lines that are empty or hold only blanks are skipped:
// such a "driver" could never be drawn. More than 20 names are refused.
DriverList ReadDrivers(const QString &path);

// Empty when drawRounds spinner cycles per rider are possible for riderCount
// riders; otherwise the Czech reason, naming the configuration file.
QString CheckDrawRounds(int drawRounds, int riderCount, const QString &configPath);

// The text of a list label: one line break first, then every line followed
// by a line break.
QString ListText(const QStringList &lines);
// The number column: " 1", " 2" ... " count" as list text.
QString NumberColumnText(int count);
// The lines of a list text as they are shown: LF CR, CR LF, a lone LF and a
// lone CR each end one line; a final break gives no further line.
QStringList ListLines(const QString &text);

// Random numbers r with 0 <= r < 1, one per draw.
using RandomSource = std::function<double()>;
// The time of day from the high-resolution clock, in nanoseconds, so that
// two draws within one millisecond still get different seeds.
std::uint64_t ClockSeed();
// The first number of a standard generator seeded with seed, in [0, 1).
double RandomFromSeed(std::uint64_t seed);
// A fresh generator seeded from the clock, and its first number: the
// default source, re-seeded before every single draw.
double ClockSeededRandom();

// One draw session: all registered drivers drawn one after another.
class DrawEngine
{
public:
    // Called once per spinner step with the text the spinner shows.
    using SpinnerStep = std::function<void(const QString &shown)>;

    // names: at most 20, none blank (as ReadDrivers gives them).
    DrawEngine(const QStringList &names, int drawRounds);

    void setRandomSource(RandomSource source) { m_random = std::move(source); }
    void setSpinnerStep(SpinnerStep step) { m_step = std::move(step); }

    int riderCount() const { return m_count; }
    bool finished() const { return m_drawn.size() >= m_count; }
    // Names in the order drawn: entry 0 got start number 1.
    const QStringList &drawnNames() const { return m_drawn; }

    // The random start for r: int(r * 12), 0 to 11.
    static int RandomStart(double r);
    // The pool entry the cyclic search starting after start lands on: the
    // first undrawn entry after start, a start above the field folded to 1.
    int searchFrom(int start) const;
    // Spinner steps of a draw that lands on pool entry x.
    int stepsFor(int x) const { return m_drawRounds * m_count + x; }

    // Draws the next start number: random start, cyclic search, spinner.
    // Returns the name drawn. Must not be called once finished().
    QString drawNext();

private:
    int m_count = 0;
    int m_drawRounds = 0;
    // Entries 1..count: the names in file order. A drawn name's entry is
    // emptied; an empty entry is never drawn. Index 0 is not used.
    std::array<QString, kMaxDrivers + 1> DrawPool;
    // Entries 1..count: the names in file order, never changed; the spinner
    // reads entries 1 to 12, which are empty above count.
    std::array<QString, kMaxDrivers + 1> SpinNames;
    QStringList m_drawn;
    RandomSource m_random = ClockSeededRandom;
    SpinnerStep m_step;
};

// The files a confirmed draw stores, in the order they are put in place:
// table.dat (every name with six zeros) first, roster.dat last, because the
// existence of roster.dat means that a start list has been drawn.
QList<race::PendingFile> ConfirmationFiles(const QStringList &names);

} // namespace draw
