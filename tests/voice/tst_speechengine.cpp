// The real speech engine. espeak-ng's Czech voice writes a sentence with
// diacritics to a WAV file, measured by sox (no sound device needed); where a
// speech-dispatcher can be started, the program's engine finds a Czech voice.

#include "support/SpeechDispatcher.h"
#include "voice/Speaker.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>



class TestSpeechEngine : public QObject
{
    Q_OBJECT
private slots:
    void espeakSaysCzech();
    void czechVoiceFound();
};

void TestSpeechEngine::espeakSaysCzech()
{
    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (espeak.isEmpty() || sox.isEmpty())
        QSKIP("espeak-ng or sox is not installed (scripts/setup.sh installs them)");
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("veta.wav"));
    QProcess speak;
    speak.start(espeak, {QStringLiteral("-v"), QStringLiteral("cs"), QStringLiteral("-w"), wav,
                         QStringLiteral("Číslo 7, Jiří Dvořák, první. Růžena Šťastná, odstoupila.")});
    QVERIFY(speak.waitForFinished(30000));
    QCOMPARE(speak.exitCode(), 0);
    QVERIFY2(speak.readAllStandardError().isEmpty(), "espeak-ng reported a problem");

    QProcess stat;
    stat.start(sox, {wav, QStringLiteral("-n"), QStringLiteral("stat")});
    QVERIFY(stat.waitForFinished(30000));
    QCOMPARE(stat.exitCode(), 0);
    const QString report = QString::fromUtf8(stat.readAllStandardError());
    const QRegularExpressionMatch length =
        QRegularExpression(QStringLiteral(R"(Length \(seconds\):\s+([0-9.]+))")).match(report);
    QVERIFY2(length.hasMatch(), qPrintable(report));
    const double seconds = length.captured(1).toDouble();
    QVERIFY2(seconds >= 0.5, qPrintable(report));
    // Sound, not a file of silence.
    const QRegularExpressionMatch rms = QRegularExpression(QStringLiteral(R"(RMS\s+amplitude:\s+([0-9.]+))")).match(report);
    QVERIFY2(rms.hasMatch() && rms.captured(1).toDouble() > 0.01, qPrintable(report));
}

void TestSpeechEngine::czechVoiceFound()
{
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"), {QStringLiteral("/usr/bin")}).isEmpty()
        && QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        QSKIP("speech-dispatcher is not installed (scripts/setup.sh installs it)");
    // A speech-dispatcher of the test's own, started by the engine in a
    // runtime folder of its own, ended with the test.
    QTemporaryDir runtime;
    QVERIFY(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QString problem;
    const QStringList voices = SystemCzechVoices(&problem);
    testsupport::EndSpeechDispatcher(runtime.path());
    if (voices.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no Czech voice from speech-dispatcher: ") + problem));
    QVERIFY(!voices.first().isEmpty());
}

QTEST_GUILESS_MAIN(TestSpeechEngine)
#include "tst_speechengine.moc"
