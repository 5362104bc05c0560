#pragma once
// The text of a PDF as a reader sees it, read back with pdftotext -layout
// (poppler-utils), and its page count.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace printtest {

// Whether pdftotext can be started: a Windows test under Wine cannot start
// the build machine's programs, and there is none for Windows here.
inline bool PdfReaderRuns()
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
}

#define GPZ_SKIP_WITHOUT_PDF_READER()                                                                         \
    do {                                                                                                      \
        if (!printtest::PdfReaderRuns())                                                                      \
            QSKIP("pdftotext (poppler-utils) cannot be started here: the PDF is not read back");             \
    } while (false)

// The text of the PDF bytes, pages separated by form feeds; empty with a
// failure recorded when pdftotext cannot read them.
inline QString PdfText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheets.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    file.close();
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning("pdftotext: %s", process.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages of the text, as pdftotext separates them.
inline QStringList PdfPages(const QString &text)
{
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace printtest
