#include "race/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>


namespace race {

namespace {

const char *const kCodec = "windows-1250";

} // namespace

QByteArray EncodeCp1250(const QString &text)
{
    QStringEncoder encoder(kCodec);
    Q_ASSERT_X(encoder.isValid(), "EncodeCp1250", "Qt lacks the windows-1250 codec");
    if (!encoder.isValid())
        qFatal("Qt has no windows-1250 encoder");
    return encoder.encode(text);
}

QString DecodeCp1250(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodec);
    if (!decoder.isValid())
        qFatal("Qt has no windows-1250 decoder");
    return decoder.decode(bytes);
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

ReadResult ReadLines(const QString &path)
{
    ReadResult result;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        result.missing = true;
        result.error = MissingFileMessage(path);
        return result;
    }
    if (info.isSymLink()) {
        result.error = ReadErrorMessage(path, QStringLiteral("je to symbolický odkaz; program přes "
                                                             "odkazy nečte."));
        return result;
    }
    if (!info.isFile()) {
        result.error = ReadErrorMessage(path, QStringLiteral("není to soubor."));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = ReadErrorMessage(path, file.errorString());
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = ReadErrorMessage(path, file.errorString());
        return result;
    }
    result.lines = SplitLines(DecodeCp1250(bytes));
    result.ok = true;
    return result;
}

namespace {

// The text of an edited file, or why it cannot be read as text.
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
    } else if (bom) {
        *reason = QStringLiteral("začíná značkou UTF-8, ale není platné UTF-8.");
        return false;
    } else {
        *text = DecodeCp1250(body);
    }
    return true;
}

// The first line (1-based) holding NUL or another control character; 0 when
// there is none. A tab is allowed.
int ControlCharacterLine(const QStringList &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        for (const QChar c : lines.at(i)) {
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                return int(i + 1);
        }
    }
    return 0;
}

} // namespace

ReadResult ReadEditedLines(const QString &path)
{
    ReadResult raw = ReadLines(path);
    if (!raw.ok)
        return raw;
    // ReadLines decoded the bytes as Windows-1250; read them again as they are.
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    ReadResult result;
    QString text;
    QString reason;
    if (!DecodeEdited(bytes, &text, &reason)) {
        result.error = ReadErrorMessage(path, reason);
        return result;
    }
    const QStringList lines = SplitLines(text);
    if (const int line = ControlCharacterLine(lines)) {
        result.error = ReadErrorMessage(
            path, QStringLiteral("řádek %1 obsahuje řídicí znak (například NUL); soubor není "
                                 "obyčejný text.")
                      .arg(line));
        return result;
    }
    result.lines = lines;
    result.ok = true;
    return result;
}

bool FitsCp1250(const QString &text)
{
    return DecodeCp1250(EncodeCp1250(text)) == text;
}

} // namespace race
