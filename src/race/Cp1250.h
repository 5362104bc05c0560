#pragma once
// The Windows-1250 code page as the program's own table, so the race files
// read and write alike on every platform, whatever codecs Qt was built with.
// TextFile.h turns whole texts and files into bytes and back.

#include <QtGlobal>

namespace race {

// What a byte the code page leaves unassigned (0x81, 0x83, 0x88, 0x90,
// 0x98) decodes to: U+FFFD, the replacement character.
inline constexpr char16_t kCp1250Unassigned = u'\uFFFD';

// What a character the code page cannot hold encodes to.
inline constexpr char kCp1250Fallback = '?';

// The character byte stands for, or kCp1250Unassigned.
char16_t Cp1250Char(uchar byte);

// The byte that holds c; false (and *byte untouched) when the code page has
// no such character. U+FFFD and the C1 controls U+0081, U+0083, U+0088,
// U+0090 and U+0098 are not held: the five unassigned bytes stand for
// nothing.
bool Cp1250Byte(char16_t c, char *byte);

} // namespace race
