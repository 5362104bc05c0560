/*
 * Reads and writes the numbers of the data files: a lenient scan that takes the leading number and
 * skips blanks, a strict 16-bit integer check, comma-terminated lists and decimal-comma output.
 * ParseLenientInt, ParseCommaList and DecodeValueLine all build on ScanNumber through
 * ParseLenientNumber, so blanks inside a number are ignored wherever the lenient rules apply.
 */
#include "race/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace race {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Reads the leading number of text as sign, whole digits and fraction digits,
// skipping blanks anywhere. Returns false when no digit was found.
struct NumberText {
    bool negative = false;
    QString whole;
    QString fraction;
};

// Blanks are skipped between the sign and the digits and between digits too, so " - 1 2.5" gives
// negative, whole "12" and fraction "5"; a second point or any other character ends the scan.
bool ScanNumber(QStringView text, NumberText *out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && IsBlank(text.at(i)))
            ++i;
    };
    skip();
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        out->negative = text.at(i) == u'-';
        ++i;
    }
    bool seenPoint = false;
    while (true) {
        skip();
        if (i >= n)
            break;
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            (seenPoint ? out->fraction : out->whole).append(c);
            ++i;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            ++i;
        } else {
            break;
        }
    }
    return !out->whole.isEmpty() || !out->fraction.isEmpty();
}

std::int16_t Clamp16(double v)
{
    if (!(v == v))
        return 0;
    if (v > 32767.0)
        return 32767;
    if (v < -32768.0)
        return -32768;
    return static_cast<std::int16_t>(v);
}

} // namespace

double ParseLenientNumber(QStringView text)
{
    NumberText num;
    if (!ScanNumber(text, &num))
        return 0.0;
    QString digits = num.whole.isEmpty() ? QStringLiteral("0") : num.whole;
    if (!num.fraction.isEmpty())
        digits += u'.' + num.fraction;
    bool ok = false;
    double value = QLocale::c().toDouble(digits, &ok);
    if (!ok)
        value = std::numeric_limits<double>::max();  // far too many digits
    return num.negative ? -value : value;
}

std::int16_t ParseLenientInt(QStringView text)
{
    const double value = ParseLenientNumber(text);
    return Clamp16(std::round(value));
}

bool ParseStrictInt(QStringView text, std::int16_t *value)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    qsizetype i = 0;
    bool negative = false;
    if (t.at(0) == u'-' || t.at(0) == u'+') {
        negative = t.at(0) == u'-';
        i = 1;
    }
    if (i >= t.size())
        return false;
    long long acc = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < u'0' || c > u'9')
            return false;
        acc = acc * 10 + (c.unicode() - u'0');
        // Stopping once past 32768 keeps acc from overflowing on long digit runs; 32768 itself is
        // let through so that "-32768" passes, and the range check below then rejects "+32768".
        if (acc > 32768)
            return false;
    }
    if (negative)
        acc = -acc;
    if (acc < -32768 || acc > 32767)
        return false;
    *value = static_cast<std::int16_t>(acc);
    return true;
}

QList<std::int16_t> ParseCommaList(QStringView line)
{
    QList<std::int16_t> numbers;
    QStringView rest = line;
    while (true) {
        const qsizetype comma = rest.indexOf(u',');
        // A missing comma (-1) or a comma at the start (0, an empty field) ends the list: "3,1,4"
        // gives 3 and 1, and "3,,4," gives only 3.
        if (comma <= 0)
            break;
        numbers.append(ParseLenientInt(rest.left(comma)));
        rest = rest.mid(comma + 1);
    }
    return numbers;
}

QString FormatCommaList(const QList<std::int16_t> &numbers)
{
    QString line;
    for (std::int16_t n : numbers)
        line += QString::number(n) + u',';
    return line;
}

QString FormatDecimalComma(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    // A number that 'g' writes with an exponent is redone in fixed notation with 14 - magnitude
    // decimals: 1.5e-5 has magnitude -5, so it gets 19 decimals, trimmed to "0.000015". The cap of
    // 340 bounds the decimals for the smallest values.
    if (text.contains(u'e')) {
        // Keep plain digits: 15 significant digits written out in full.
        const int magnitude = int(std::floor(std::log10(std::fabs(value))));
        const int decimals = std::max(0, 14 - magnitude);
        text = QString::number(value, 'f', std::min(decimals, 340));
        // Zeros are trimmed only after a point, so the digits of a whole number such as 1e20 stay.
        if (text.contains(u'.')) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(u'.'))
                text.chop(1);
        }
    }
    text.replace(u'.', u',');
    return text;
}

ResultValue DecodeValueLine(QStringView line, int lapCount)
{
    ResultValue result;
    NumberText num;
    const bool any = ScanNumber(line, &num);
    // The lenient read stops at a comma. With lapCount 5, "5,9" reads as 5, which is not above 5,
    // so it is lap 5; "5.9" reads as 5.9 and is a finish time.
    const double n = any ? ParseLenientNumber(line) : 0.0;
    if (n > lapCount) {
        result.finisher = true;
        std::int64_t whole = 0;
        QString fraction;
        const qsizetype comma = line.indexOf(u',');
        if (comma >= 0) {
            NumberText before;
            ScanNumber(line.left(comma), &before);
            // Accumulation stops once the value passes 2^40, so a long digit run cannot overflow
            // whole * 100.
            for (QChar c : std::as_const(before.whole)) {
                whole = whole * 10 + (c.unicode() - u'0');
                if (whole > std::int64_t(1) << 40)
                    break;
            }
            // Only the first two digits right after the comma count, with no blanks skipped, and
            // the rest is cut rather than rounded: "83,456" gives 8345, and "83,5" pads to 8350.
            for (qsizetype i = comma + 1; i < line.size() && fraction.size() < 2; ++i) {
                const QChar c = line.at(i);
                if (c < u'0' || c > u'9')
                    break;
                fraction.append(c);
            }
        } else {
            for (QChar c : std::as_const(num.whole)) {
                whole = whole * 10 + (c.unicode() - u'0');
                if (whole > std::int64_t(1) << 40)
                    break;
            }
            fraction = num.fraction.left(2);
        }
        while (fraction.size() < 2)
            fraction.append(u'0');
        result.hundredths = whole * 100 + fraction.toInt();
        return result;
    }
    // A retirement lap is truncated toward zero and held at -32768 or above.
    result.lap = int(std::trunc(std::max(-32768.0, n)));
    return result;
}

} // namespace race
