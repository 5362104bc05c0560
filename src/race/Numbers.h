#pragma once
// Number reading and writing rules of the data files.

#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace race {

// The longest leading decimal number (optional sign, digits, a point and
// fraction digits), blanks skipped wherever they stand; 0 when the text does
// not begin with a number.
double ParseLenientNumber(QStringView text);

// ParseLenientNumber rounded to the nearest integer (halves away from zero),
// held to the 16-bit range.
std::int16_t ParseLenientInt(QStringView text);

// A strict integer: blanks at both ends removed, then an optional sign and
// digits only. Returns false when the text is not such a number or leaves
// the 16-bit range.
bool ParseStrictInt(QStringView text, std::int16_t *value);

// A comma list: every number followed by a comma; a number without its comma
// is dropped, an empty field ends the list.
QList<std::int16_t> ParseCommaList(QStringView line);
QString FormatCommaList(const QList<std::int16_t> &numbers);

// A real number with a decimal comma, up to 15 significant digits, without
// trailing zeros and without a comma when whole: 83.5 -> "83,5", 72 -> "72".
QString FormatDecimalComma(double value);

// One value line of a heat result file. Its leading whole number decides:
// above lapCount it is a finish time, kept in whole hundredths; otherwise the
// lap in which the rider retired.
struct ResultValue {
    bool finisher = false;
    std::int64_t hundredths = 0;  // finish time, when finisher
    int lap = 0;                  // retirement lap, when not
};
ResultValue DecodeValueLine(QStringView line, int lapCount);

} // namespace race
