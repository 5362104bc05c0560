#pragma once
// Characters named for the operator: a refused name says which character it
// is and where, also when the character shows nothing on screen (a
// right-to-left mark, a control character, a zero-width space).

#include <QString>

namespace race {

// "U+200F": the character's code.
QString CharacterCode(char32_t c);

// "„ø“ (U+00F8)"; a character that shows nothing by its code and what it is:
// "U+200F (značka zprava doleva)".
QString DescribeCharacter(char32_t c);

// "znak U+200F (značka zprava doleva) na 5. místě": the character at
// position (from 0, in characters as the operator counts them, a surrogate
// pair being one) of text, its position counted from 1.
QString CharacterAt(const QString &text, qsizetype position);

// The position (from 0, as CharacterAt counts) of the first character of
// text that Windows-1250 lacks; -1 when every one fits.
qsizetype FirstUnfitCharacter(const QString &text);

// The position (as above) of the first control character of text (NUL and
// the like; a tab is allowed); -1 when there is none.
qsizetype FirstControlCharacter(const QString &text);

} // namespace race
