/*
 * Maps Windows-1250 bytes to UTF-16 and back from one table: bytes below 0x80 stand for the same
 * code unit, and the upper half goes through kUpperHalf. Encoding searches kByChar, the table's
 * assigned entries sorted by character while compiling. The static_asserts make sure no character
 * appears twice, so each direction undoes the other.
 */
#include "race/Cp1250.h"

#include <algorithm>
#include <array>

namespace race {

namespace {

// Bytes 0x80..0xFF; the lower half is ASCII.
constexpr std::array<char16_t, 128> kUpperHalf{
    // 0x80
    u'\u20AC', kCp1250Unassigned, u'\u201A', kCp1250Unassigned, u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    kCp1250Unassigned, u'\u2030', u'\u0160', u'\u2039', u'\u015A', u'\u0164', u'\u017D', u'\u0179',
    // 0x90
    kCp1250Unassigned, u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    kCp1250Unassigned, u'\u2122', u'\u0161', u'\u203A', u'\u015B', u'\u0165', u'\u017E', u'\u017A',
    // 0xA0
    u'\u00A0', u'\u02C7', u'\u02D8', u'\u0141', u'\u00A4', u'\u0104', u'\u00A6', u'\u00A7',
    u'\u00A8', u'\u00A9', u'\u015E', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u017B',
    // 0xB0
    u'\u00B0', u'\u00B1', u'\u02DB', u'\u0142', u'\u00B4', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u00B8', u'\u0105', u'\u015F', u'\u00BB', u'\u013D', u'\u02DD', u'\u013E', u'\u017C',
    // 0xC0
    u'\u0154', u'\u00C1', u'\u00C2', u'\u0102', u'\u00C4', u'\u0139', u'\u0106', u'\u00C7',
    u'\u010C', u'\u00C9', u'\u0118', u'\u00CB', u'\u011A', u'\u00CD', u'\u00CE', u'\u010E',
    // 0xD0
    u'\u0110', u'\u0143', u'\u0147', u'\u00D3', u'\u00D4', u'\u0150', u'\u00D6', u'\u00D7',
    u'\u0158', u'\u016E', u'\u00DA', u'\u0170', u'\u00DC', u'\u00DD', u'\u0162', u'\u00DF',
    // 0xE0
    u'\u0155', u'\u00E1', u'\u00E2', u'\u0103', u'\u00E4', u'\u013A', u'\u0107', u'\u00E7',
    u'\u010D', u'\u00E9', u'\u0119', u'\u00EB', u'\u011B', u'\u00ED', u'\u00EE', u'\u010F',
    // 0xF0
    u'\u0111', u'\u0144', u'\u0148', u'\u00F3', u'\u00F4', u'\u0151', u'\u00F6', u'\u00F7',
    u'\u0159', u'\u016F', u'\u00FA', u'\u0171', u'\u00FC', u'\u00FD', u'\u0163', u'\u02D9',
};

struct CharByte {
    char16_t c;
    uchar byte;
};

// The count of kUpperHalf entries other than kCp1250Unassigned: 128 less the five unassigned
// bytes. It must follow the table. A count too small leaves zero entries that sort to the front
// and fail the second static_assert.
constexpr int kAssignedUpper = 123;

// The assigned upper half sorted by character, for the encoder's search.
constexpr std::array<CharByte, kAssignedUpper> SortedByChar()
{
    std::array<CharByte, kAssignedUpper> sorted{};
    int n = 0;
    for (int i = 0; i < 128; ++i) {
        if (kUpperHalf[i] != kCp1250Unassigned)
            sorted[n++] = {kUpperHalf[i], uchar(0x80 + i)};
    }
    // std::sort is constexpr from C++20, so the sorting happens at compile time.
    std::sort(sorted.begin(), sorted.end(),
              [](const CharByte &a, const CharByte &b) { return a.c < b.c; });
    return sorted;
}

constexpr std::array<CharByte, kAssignedUpper> kByChar = SortedByChar();

// Once sorted, equal characters would sit side by side, so adjacent_find catches any duplicate. A
// duplicate would give a character two bytes, and lower_bound would only ever return the first.
static_assert(std::adjacent_find(kByChar.begin(), kByChar.end(),
                                 [](const CharByte &a, const CharByte &b) { return a.c == b.c; })
                  == kByChar.end(),
              "every character stands in the table once");
static_assert(kByChar.front().c >= 0x80, "the upper half holds no ASCII character");

} // namespace

char16_t Cp1250Char(uchar byte)
{
    // The five unassigned bytes decode to kCp1250Unassigned straight from the table.
    return byte < 0x80 ? char16_t(byte) : kUpperHalf[byte - 0x80];
}

bool Cp1250Byte(char16_t c, char *byte)
{
    if (c < 0x80) {
        *byte = char(c);
        return true;
    }
    // lower_bound lands on the first entry not below c. A character missing from the table lands
    // on a larger one or on the end, which the check below turns into false. U+FFFD is never
    // found, since SortedByChar skipped the unassigned slots.
    const auto it = std::lower_bound(kByChar.begin(), kByChar.end(), c,
                                     [](const CharByte &entry, char16_t key) { return entry.c < key; });
    if (it == kByChar.end() || it->c != c)
        return false;
    *byte = char(it->byte);
    return true;
}

} // namespace race
