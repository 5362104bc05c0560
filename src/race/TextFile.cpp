#include "race/TextFile.h"

#include "race/CharacterNames.h"
#include "race/Cp1250.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace race {

QByteArray EncodeCp1250(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char byte = 0;
        if (!Cp1250Byte(c.unicode(), &byte)) {
            byte = kCp1250Fallback;
            // A character outside the BMP is one character: one '?'.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
        bytes.append(byte);
    }
    return bytes;
}

QString DecodeCp1250(const QByteArray &bytes)
{
    return DecodeCp1250(bytes, nullptr);
}

QString DecodeCp1250(const QByteArray &bytes, qsizetype *firstUnassigned)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    qsizetype first = -1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char16_t c = Cp1250Char(uchar(bytes.at(i)));
        if (c == kCp1250Unassigned && first < 0)
            first = i;
        out[i] = QChar(c);
    }
    if (firstUnassigned)
        *firstUnassigned = first;
    return text;
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            ++i;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray JoinLines(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines) {
        out += EncodeCp1250(line);
        out += "\r\n";
    }
    return out;
}

bool FileExists(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString MissingFileMessage(const QString &path)
{
    return QStringLiteral("Soubor \u201E%1\u201C nebyl nalezen.").arg(path);
}

QString ReadErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor \u201E%1\u201C nelze přečíst: %2").arg(path, reason);
}

QString WriteErrorMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("Soubor \u201E%1\u201C nelze zapsat: %2").arg(path, reason);
}

namespace {

// The bytes of the regular file at path; false with result's error (and
// missing) set when it cannot be read.
bool ReadFileBytes(const QString &path, QByteArray *bytes, ReadResult *result)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        result->missing = true;
        result->error = MissingFileMessage(path);
        return false;
    }
    if (info.isSymLink()) {
        result->error = ReadErrorMessage(path, QStringLiteral("je to symbolický odkaz; program "
                                                              "přes odkazy nečte."));
        return false;
    }
    if (!info.isFile()) {
        result->error = ReadErrorMessage(path, QStringLiteral("není to soubor."));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result->error = ReadErrorMessage(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result->error = ReadErrorMessage(path, file.errorString());
        return false;
    }
    return true;
}

// The line (1-based) that offset falls on, counted as SplitLines counts.
int LineAt(const QString &text, qsizetype offset)
{
    int line = 1;
    for (qsizetype i = 0; i < offset; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || (c == u'\n' && (i == 0 || text.at(i - 1) != u'\r')))
            ++line;
    }
    return line;
}

// Windows-1250 text of bytes, or why it is not: a byte the code page leaves
// unassigned, named with its line.
bool DecodeCp1250Strictly(const QByteArray &bytes, QString *text, QString *reason)
{
    qsizetype unassigned = -1;
    *text = DecodeCp1250(bytes, &unassigned);
    if (unassigned < 0)
        return true;
    *reason = QStringLiteral("řádek %1 obsahuje bajt 0x%2, který kódování Windows-1250 nemá; "
                             "soubor je poškozený nebo uložený v jiném kódování.")
                  .arg(LineAt(*text, unassigned))
                  .arg(QString::number(uchar(bytes.at(unassigned)), 16).toUpper());
    return false;
}

bool IsUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

bool IsAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

// The lines of bytes as SplitLines counts them.
QList<QByteArray> ByteLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.append(bytes.mid(start));
    return lines;
}

// The first line (1-based) that is not UTF-8; 0 when every line is.
// mixed is set when another line holds letters beyond ASCII that are UTF-8.
int FirstNonUtf8Line(const QByteArray &bytes, bool *mixed)
{
    int first = 0;
    *mixed = false;
    const QList<QByteArray> lines = ByteLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!IsUtf8(lines.at(i))) {
            if (first == 0)
                first = int(i + 1);
        } else if (!IsAscii(lines.at(i))) {
            *mixed = true;
        }
    }
    return first;
}

// The first line (1-based) that reads as ISO-8859-2 (Latin 2) rather than
// Windows-1250; 0 when none does. The two agree on most Czech letters but
// not on Š, š, Ž, ž, Ť and ť: Latin 2 puts them where Windows-1250 has ©, ®,
// ą, ľ, « and », which a Czech name does not hold. A file that holds one of
// the letters where Windows-1250 has them is Windows-1250.
int FirstLatin2Line(const QByteArray &bytes)
{
    static const QByteArray cp1250Only("\x8A\x8D\x8E\x9A\x9D\x9E");
    static const QByteArray latin2Only("\xA9\xAB\xAE\xB9\xBB\xBE");
    int first = 0;
    const QList<QByteArray> lines = ByteLines(bytes);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const char c : lines.at(i)) {
            if (cp1250Only.contains(c))
                return 0;
            if (first == 0 && latin2Only.contains(c))
                first = int(i + 1);
        }
    }
    return first;
}

// The text of an edited file, or why it cannot be read as text. A file
// whose lines are partly UTF-8 and partly another encoding is refused: read
// either way, some of its names would come out garbled.
bool DecodeEdited(const QByteArray &bytes, QString *text, QString *reason)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *reason = QStringLiteral("je uložen v kódování UTF-16; uložte ho v kódování UTF-8 nebo "
                                 "Windows-1250.");
        return false;
    }
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString asUtf8 = utf8.decode(body);
    if (!utf8.hasError()) {
        *text = asUtf8;
        return true;
    }
    bool mixed = false;
    const int line = FirstNonUtf8Line(body, &mixed);
    if (bom || mixed) {
        *reason = QStringLiteral("soubor je uložen v kódování UTF-8, ale řádek %1 je v jiném "
                                 "kódování; uložte celý soubor v kódování UTF-8.")
                      .arg(line);
        return false;
    }
    if (const int latin2 = FirstLatin2Line(body)) {
        *reason = QStringLiteral("je uložen v kódování ISO-8859-2 (Latin 2), které program nečte "
                                 "(řádek %1 by se přečetl s chybnými písmeny). V editoru ho uložte "
                                 "znovu a jako kódování vyberte UTF-8 (v Poznámkovém bloku: Soubor, "
                                 "Uložit jako, Kódování UTF-8).")
                      .arg(latin2);
        return false;
    }
    return DecodeCp1250Strictly(body, text, reason);
}

// Reads the file at path and decodes it; its lines, or the error naming it.
ReadResult ReadDecoded(const QString &path,
                       bool (*decode)(const QByteArray &bytes, QString *text, QString *reason))
{
    ReadResult result;
    QByteArray bytes;
    if (!ReadFileBytes(path, &bytes, &result))
        return result;
    QString text;
    QString reason;
    if (!decode(bytes, &text, &reason)) {
        result.error = ReadErrorMessage(path, reason);
        return result;
    }
    result.lines = SplitLines(text);
    result.ok = true;
    return result;
}

} // namespace

ReadResult ReadLines(const QString &path)
{
    return ReadDecoded(path, DecodeCp1250Strictly);
}

ReadResult ReadEditedLines(const QString &path)
{
    ReadResult result = ReadDecoded(path, DecodeEdited);
    if (!result.ok)
        return result;
    for (qsizetype i = 0; i < result.lines.size(); ++i) {
        const qsizetype position = FirstControlCharacter(result.lines.at(i));
        if (position < 0)
            continue;
        result.error = ReadErrorMessage(path, QStringLiteral("řádek %1 obsahuje řídicí znak %2 na %3. místě; "
                                                             "soubor není obyčejný text.")
                                                  .arg(i + 1)
                                                  .arg(CharacterCode(result.lines.at(i).toUcs4().at(position)))
                                                  .arg(position + 1));
        result.ok = false;
        result.lines.clear();
        break;
    }
    return result;
}

bool FitsCp1250(const QString &text)
{
    char byte = 0;
    for (const QChar c : text) {
        if (!Cp1250Byte(c.unicode(), &byte))
            return false;
    }
    return true;
}

} // namespace race
