/*
 * Checks the draw length and runs the draw. Each drawNext takes one random number, picks an
 * undrawn pool entry and reports the spinner steps through the optional callback. It then moves
 * the name from the pool to the drawn list. pick relies on the drawn count and the emptied pool
 * entries, which drawNext changes together.
 */
#include "race/draw/DrawEngine.h"

#include "race/Outside.h"

#include <algorithm>

namespace race::draw {

QString CheckDrawRounds(int drawRounds, int riderCount, const QString &configPath)
{
    if (drawRounds < 0) {
        return QStringLiteral("Délka losování na řádku 3 konfiguračního souboru \u201E%1\u201C "
                              "je %2; nesmí být záporná.")
            .arg(configPath)
            .arg(drawRounds);
    }
    // Multiplied in long long so the product cannot overflow before the check: 1700 rounds for 20
    // riders gives 34000, above the limit.
    const long long product = static_cast<long long>(drawRounds) * riderCount;
    if (product > kMaxSpinnerProduct) {
        return QStringLiteral("Délka losování %1 krát %2 jezdců dává %3 kroků losovacího kola; "
                              "nejvýše jich může být %4.\nZmenšete délku losování na řádku 3 "
                              "konfiguračního souboru \u201E%5\u201C.")
            .arg(drawRounds)
            .arg(riderCount)
            .arg(product)
            .arg(kMaxSpinnerProduct)
            .arg(configPath);
    }
    return {};
}

DrawEngine::DrawEngine(const QStringList &names, int drawRounds, RandomSource &random)
    : m_riderCount(int(std::min<qsizetype>(names.size(), kMaxDrivers)))
    , m_drawRounds(drawRounds)
    , m_random(random)
{
    for (int i = 1; i <= m_riderCount; ++i) {
        m_undrawnPool[size_t(i)] = names.at(i - 1);
        m_spinnerNames[size_t(i)] = names.at(i - 1);
    }
}

int DrawEngine::pick(double r) const
{
    const int undrawn = m_riderCount - int(m_drawnNames.size());
    if (undrawn <= 0)
        return 0;
    // The clamp keeps r = 1.0 inside the range: with r 0.5 and 4 undrawn, k is 2, so the loop
    // returns the third non-empty entry.
    int k = std::clamp(int(r * undrawn), 0, undrawn - 1);
    for (int x = 1; x <= m_riderCount; ++x) {
        if (m_undrawnPool[size_t(x)].isEmpty())
            continue;
        if (k-- == 0)
            return x;
    }
    return 0;
}

QString DrawEngine::drawNext()
{
    if (finished())
        return {};
    const int x = pick(m_random.next());
    if (x == 0)
        return {};

    const int steps = stepsFor(x);
    int entry = 1;
    // Each draw starts the spinner at entry 1: 2 rounds, 5 riders and x = 3 give 13 steps.
    for (int step = 0; step < steps; ++step) {
        const QString &shown = m_spinnerNames[size_t(entry)];
        ++entry;
        if (entry == kSpinnerWrap)
            entry = 1;
        if (m_spinnerStep)
            m_spinnerStep(shown);
    }

    // The name is copied before its pool entry is cleared.
    const QString name = m_undrawnPool[size_t(x)];
    m_drawnNames.append(name);
    m_undrawnPool[size_t(x)].clear();
    return name;
}

} // namespace race::draw
