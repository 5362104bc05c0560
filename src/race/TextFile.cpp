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

} // namespace race
