/*
 * Names characters for messages to the operator and finds the first one a name may not hold. Every
 * position is an index into text.toUcs4(), so a surrogate pair counts once. FirstUnfitCharacter
 * checks each character against the Windows-1250 table, FirstControlCharacter against IsControl.
 * CharacterAt turns a position into a Czech phrase through DescribeCharacter.
 */
#include "race/CharacterNames.h"

#include "race/Cp1250.h"

#include <QChar>
#include <QList>

namespace race {

namespace {

// Characters that show nothing, each with what it is, in Czech.
struct Invisible {
    char32_t code;
    const char *name;
};
// Looked up before the categories, so these names win: NUL would otherwise be a plain control
// character and U+FEFF a format character.
constexpr Invisible kInvisibles[] = {
    {0x00, "znak NUL"},
    {0x09, "tabulátor"},
    {0x200B, "mezera nulové šířky"},
    {0x200C, "nespojovač nulové šířky"},
    {0x200D, "spojovač nulové šířky"},
    {0x200E, "značka zleva doprava"},
    {0x200F, "značka zprava doleva"},
    {0x2028, "oddělovač řádků"},
    {0x2029, "oddělovač odstavců"},
    {0x2060, "spojovač slov"},
    {0xFEFF, "značka pořadí bajtů"},
};

// What a character that shows nothing is, in Czech; empty for one that
// shows.
QString InvisibleKind(char32_t c)
{
    for (const Invisible &invisible : kInvisibles) {
        if (invisible.code == c)
            return QString::fromUtf8(invisible.name);
    }
    // The direction embeddings, overrides and isolates share one name, ahead of the category
    // switch.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
        return QStringLiteral("řízení směru textu");
    switch (QChar::category(c)) {
    case QChar::Other_Control:
        return QStringLiteral("řídicí znak");
    case QChar::Other_Format:
        return QStringLiteral("neviditelný formátovací znak");
    case QChar::Separator_Space:
        // An ordinary space shows as a gap, so only other space separators such as U+00A0 get a
        // name.
        return c == 0x20 ? QString() : QStringLiteral("zvláštní mezera");
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return QStringLiteral("oddělovač");
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
        return QStringLiteral("samostatná diakritika");
    case QChar::Other_Surrogate:
    case QChar::Other_NotAssigned:
        return QStringLiteral("neplatný znak");
    default:
        return {};
    }
}

bool IsControl(char32_t c)
{
    // Control means below U+0020 except the tab, plus DEL. C1 controls U+0080 to U+009F do not
    // count here, though InvisibleKind still names them.
    return (c < 0x20 && c != u'\t') || c == 0x7F;
}

} // namespace

QString CharacterCode(char32_t c)
{
    return QStringLiteral("U+%1").arg(QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

QString DescribeCharacter(char32_t c)
{
    const QString kind = InvisibleKind(c);
    if (!kind.isEmpty())
        return QStringLiteral("%1 (%2)").arg(CharacterCode(c), kind);
    return QStringLiteral("\u201E%1\u201C (%2)").arg(QString::fromUcs4(&c, 1), CharacterCode(c));
}

QString CharacterAt(const QString &text, qsizetype position)
{
    const QList<uint> characters = text.toUcs4();
    if (position < 0 || position >= characters.size())
        return {};
    // position + 1 turns the index into the operator's count: index 4 reads as "na 5. místě".
    return QStringLiteral("znak %1 na %2. místě").arg(DescribeCharacter(characters.at(position))).arg(position + 1);
}

qsizetype FirstUnfitCharacter(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        char byte = 0;
        // A code point above U+FFFF cannot be passed to the 16-bit Cp1250Byte, and the table holds
        // none, so it is unfit outright.
        if (characters.at(i) > 0xFFFF || !Cp1250Byte(char16_t(characters.at(i)), &byte))
            return i;
    }
    return -1;
}

qsizetype FirstControlCharacter(const QString &text)
{
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (IsControl(characters.at(i)))
            return i;
    }
    return -1;
}

} // namespace race
