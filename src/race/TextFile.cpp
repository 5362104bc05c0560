#include "race/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>
#include <optional>
#include <vector>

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
    if (!info.exists()) {
        result.missing = true;
        result.error = MissingFileMessage(path);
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

bool WriteLines(const QString &path, const QStringList &lines, QString *error)
{
    return WriteFiles({PendingFile{path, lines}}, error);
}

bool WriteFiles(const QList<PendingFile> &files, QString *error)
{
    struct Prepared {
        std::unique_ptr<QSaveFile> file;
        std::optional<QByteArray> previous;  // empty when the file did not exist
    };
    std::vector<Prepared> prepared;
    prepared.reserve(files.size());

    auto fail = [&](const QString &path, const QString &reason) {
        for (Prepared &p : prepared) {
            if (p.file)
                p.file->cancelWriting();
        }
        if (error)
            *error = WriteErrorMessage(path, reason);
        return false;
    };

    for (qsizetype i = 0; i < files.size(); ++i) {
        const PendingFile &pending = files.at(i);
        Prepared p;
        if (QFileInfo(pending.path).isDir())
            return fail(pending.path, QStringLiteral("na jeho místě je složka."));
        // Only a file that a later one's failure could make us put back is
        // read first; the last (or only) file never is.
        if (i + 1 < files.size() && FileExists(pending.path)) {
            QFile old(pending.path);
            if (!old.open(QIODevice::ReadOnly))
                return fail(pending.path, old.errorString());
            p.previous = old.readAll();
        }
        p.file = std::make_unique<QSaveFile>(pending.path);
        if (!p.file->open(QIODevice::WriteOnly)) {
            const QString reason = p.file->errorString();
            prepared.push_back(std::move(p));
            return fail(pending.path, reason);
        }
        const QByteArray bytes = JoinLines(pending.lines);
        if (p.file->write(bytes) != bytes.size()) {
            const QString reason = p.file->errorString();
            prepared.push_back(std::move(p));
            return fail(pending.path, reason);
        }
        prepared.push_back(std::move(p));
    }

    for (size_t i = 0; i < prepared.size(); ++i) {
        if (prepared[i].file->commit())
            continue;
        const QString reason = prepared[i].file->errorString();
        const QString failedPath = files.at(qsizetype(i)).path;
        // Put back what was already replaced, newest first.
        for (size_t j = i; j-- > 0;) {
            const QString path = files.at(qsizetype(j)).path;
            if (!prepared[j].previous) {
                QFile::remove(path);
                continue;
            }
            QSaveFile restore(path);
            if (restore.open(QIODevice::WriteOnly)) {
                restore.write(*prepared[j].previous);
                restore.commit();
            }
        }
        for (size_t j = i + 1; j < prepared.size(); ++j)
            prepared[j].file->cancelWriting();
        if (error)
            *error = WriteErrorMessage(failedPath, reason);
        return false;
    }
    return true;
}

} // namespace race

namespace race {

bool CopyFileReplacing(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = ReadErrorMessage(source, in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = ReadErrorMessage(source, in.errorString());
        return false;
    }
    if (QFileInfo(target).isDir()) {
        if (error)
            *error = WriteErrorMessage(target, QStringLiteral("na jeho místě je složka."));
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        if (error)
            *error = WriteErrorMessage(target, out.errorString());
        out.cancelWriting();
        return false;
    }
    return true;
}

} // namespace race
