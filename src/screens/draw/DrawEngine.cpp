/*
 * Pure logic of the start-number draw: reading drivers.dat into a DriverList, checking the draw
 * length against the field, building and splitting the LF CR list texts the draw labels show,
 * clock-seeded random numbers, and DrawEngine itself. A DrawEngine is built once from the names,
 * then drawNext is called until finished(). Each call picks a random start, searches cyclically
 * for an undrawn pool entry, reports its spinner steps through the step callback and empties that
 * entry. ConfirmationFiles turns the drawn order into the files to write.
 */
#include "screens/draw/DrawEngine.h"

#include "race/RaceFiles.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <random>

namespace draw {

DriverList ReadDrivers(const QString &path)
{
    DriverList list;
    const race::ReadResult file = race::ReadLines(path);
    if (!file.ok) {
        // A read failure keeps the reader's message and adds why the draw cannot go on; names
        // stays empty and ok stays false.
        list.error = file.error + QStringLiteral("\nBez seznamu přihlášených jezdců nelze losovat.");
        return list;
    }
    for (const QString &line : file.lines) {
        if (!line.trimmed().isEmpty())
            list.names.append(line);
    }
    // The limit is checked after blank lines are dropped, so 25 lines of which 5 are blank still
    // pass as 20 names.
    if (list.names.size() > kMaxDrivers) {
        list.error = QStringLiteral("Soubor \u201E%1\u201C obsahuje %2 jmen jezdců; "
                                    "losovat lze nejvýše %3 jezdců.")
                         .arg(path)
                         .arg(list.names.size())
                         .arg(kMaxDrivers);
        list.names.clear();
        return list;
    }
    list.ok = true;
    return list;
}

QString CheckDrawRounds(int drawRounds, int riderCount, const QString &configPath)
{
    if (drawRounds < 0) {
        return QStringLiteral("Délka losování na řádku 3 konfiguračního souboru \u201E%1\u201C "
                              "je %2; nesmí být záporná.")
            .arg(configPath)
            .arg(drawRounds);
    }
    // Multiplying in 64 bits keeps a huge drawRounds from overflowing int; e.g. 2000 rounds x 17
    // riders = 34000 is refused, while 1927 x 17 = 32759 passes.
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
    // An empty string means the draw length is accepted.
    return {};
}

QString ListText(const QStringList &lines)
{
    // For "A", "B" the result is "\n\rA\n\rB\n\r"; an empty list gives just the one opening break.
    QString text = kListBreak;
    for (const QString &line : lines)
        text += line + kListBreak;
    return text;
}

QString NumberColumnText(int count)
{
    QStringList numbers;
    for (int i = 1; i <= count; ++i)
        numbers.append(u' ' + QString::number(i));
    return ListText(numbers);
}

QStringList ListLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // The opening break of a ListText gives an empty first line: "\n\rA\n\rB\n\r" splits into "",
    // "A", "B".
    while (i < n) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r') {
            ++i;
            continue;
        }
        lines.append(text.mid(start, i - start));
        // LF CR and CR LF are one break each.
        const QChar partner = c == u'\n' ? u'\r' : u'\n';
        // Only the opposite character pairs up, so "\n\n" still ends two lines.
        if (i + 1 < n && text.at(i + 1) == partner)
            ++i;
        ++i;
        start = i;
    }
    // Text after the last break is a line of its own; nothing is appended when the text ends on a
    // break.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

std::uint64_t ClockSeed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch();
    // The signed nanosecond count since the clock's epoch is converted to an unsigned seed.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

double RandomFromSeed(std::uint64_t seed)
{
    // A new generator per call: the same seed always gives the same number, so a fixed seed makes
    // a draw repeatable.
    std::mt19937_64 generator(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    // Some library versions can round up to 1.0; keep r below 1.
    return std::min(uniform(generator), std::nextafter(1.0, 0.0));
}

double ClockSeededRandom()
{
    return RandomFromSeed(ClockSeed());
}

// Names past the 20th are ignored; pool and spinner entries above the count stay empty strings,
// which the search skips and the spinner shows as blank.
DrawEngine::DrawEngine(const QStringList &names, int drawRounds)
    : m_count(int(std::min<qsizetype>(names.size(), kMaxDrivers)))
    , m_drawRounds(drawRounds)
{
    for (int i = 1; i <= m_count; ++i) {
        DrawPool[size_t(i)] = names.at(i - 1);
        SpinNames[size_t(i)] = names.at(i - 1);
    }
}

int DrawEngine::RandomStart(double r)
{
    // int() truncates, so r = 0.5 gives 6 and r = 0.99 gives 11; the clamp keeps a source outside
    // [0, 1) from yielding 12 or a negative start.
    return std::clamp(int(r * kStartFactor), 0, kStartFactor - 1);
}

int DrawEngine::searchFrom(int start) const
{
    int x = start;
    // At most one full round over the field; an undrawn entry is always found
    // while the draw is not finished.
    for (int tries = 0; tries <= m_count + kStartFactor; ++tries) {
        // The search begins one past start and wraps after the last entry: with 5 riders a start
        // of 7 becomes 8, which folds to 1.
        ++x;
        if (x > m_count)
            x = 1;
        if (!DrawPool[size_t(x)].isEmpty())
            return x;
    }
    // 0 is returned only when every pool entry is empty.
    return 0;
}

QString DrawEngine::drawNext()
{
    if (finished())
        return {};
    // A search result of 0 means nothing is left, so no name is returned.
    const int x = searchFrom(RandomStart(m_random()));
    if (x == 0)
        return {};

    // E.g. 3 rounds, 5 riders, landing on entry 2: 3 * 5 + 2 = 17 steps.
    const int steps = stepsFor(x);
    int s = 1;
    // The spinner starts at entry 1 on every draw and walks 1..12 whatever the field size, so with
    // fewer than 12 riders some steps show an empty name; the callback is optional.
    for (int step = 0; step < steps; ++step) {
        const QString &shown = SpinNames[size_t(s)];
        ++s;
        if (s == kSpinnerWrap)
            s = 1;
        if (m_step)
            m_step(shown);
    }

    // The name is copied before its entry is cleared; appending it keeps m_drawn in start-number
    // order.
    const QString name = DrawPool[size_t(x)];
    m_drawn.append(name);
    DrawPool[size_t(x)].clear();
    return name;
}

QList<race::PendingFile> ConfirmationFiles(const QStringList &names)
{
    QStringList table;
    for (const QString &name : names) {
        // Each name is followed by six "0" lines: two names give 14 lines in table.dat.
        table.append(name);
        for (int column = 1; column <= 6; ++column)
            table.append(QStringLiteral("0"));
    }
    return {
        race::PendingFile{race::DataPath(QStringLiteral("table.dat")), table},
        race::PendingFile{race::DataPath(QStringLiteral("roster.dat")), names},
    };
}

} // namespace draw
