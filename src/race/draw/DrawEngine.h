#pragma once
// The draw of start numbers without any widget: the check of the draw length,
// the pick of an undrawn name, and the spinner steps that go with each draw.
// The screen only shows what happens here.

#include "race/draw/DriverList.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace race {
class RandomSource;
}

namespace race::draw {

// The spinner cycles through entries 1 to 12; 13 wraps back to 1.
inline constexpr int kSpinnerWrap = 13;
// Spinner steps per draw are counted in 16 bits: draw rounds x rider count
// must stay within this.
inline constexpr int kMaxSpinnerProduct = 32767;

// Empty when drawRounds spinner cycles per rider are possible for riderCount
// riders; otherwise the Czech reason, naming the configuration file.
QString CheckDrawRounds(int drawRounds, int riderCount, const QString &configPath);

// One draw session: all registered drivers drawn one after another.
class DrawEngine
{
public:
    // Called once per spinner step with the text the spinner shows.
    using SpinnerStep = std::function<void(const QString &shown)>;

    // names: at most 20, none blank (as ReadDrivers gives them). One number
    // of random is taken per draw; it must outlive the engine.
    DrawEngine(const QStringList &names, int drawRounds, RandomSource &random);

    void setSpinnerStep(SpinnerStep step) { m_spinnerStep = std::move(step); }

    int riderCount() const { return m_riderCount; }
    bool finished() const { return m_drawnNames.size() >= m_riderCount; }
    // Names in the order drawn: entry 0 got start number 1.
    const QStringList &drawnNames() const { return m_drawnNames; }

    // The pool entry r picks: of the names not yet drawn, in file order, the
    // one at int(r * their number), so every one of them is equally likely.
    // 0 once finished().
    int pick(double r) const;
    // Spinner steps of a draw that lands on pool entry x.
    int stepsFor(int x) const { return m_drawRounds * m_riderCount + x; }

    // Draws the next start number: the pick, then the spinner.
    // Returns the name drawn; empty once finished().
    QString drawNext();

private:
    int m_riderCount = 0;
    int m_drawRounds = 0;
    RandomSource &m_random;
    // Entries 1..riderCount: the names in file order. A drawn name's entry is
    // emptied; an empty entry is never drawn. Index 0 is not used.
    std::array<QString, kMaxDrivers + 1> m_undrawnPool;
    // Entries 1..riderCount: the names in file order, never changed; the
    // spinner reads entries 1 to 12, which are empty above riderCount.
    std::array<QString, kMaxDrivers + 1> m_spinnerNames;
    QStringList m_drawnNames;
    SpinnerStep m_spinnerStep;
};

} // namespace race::draw
