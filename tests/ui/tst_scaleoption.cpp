// The --scale option's values: a factor with a point or a comma, "auto"
// and the factor it picks for a display, and a value the program refuses
// before it opens any window.

#include "screens/heat/HeatLayout.h"
#include "ui/ScaleOption.h"

#include <QProcess>
#include <QSize>
#include <QTest>

class TestScaleOption : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the text handed to ParseScale, whether it must be accepted, whether it means
    // "auto", and the factor expected. Taken together, the rows accept factors from 0.5 to 4
    // inclusive (0.49 and 4.5 are refused). A comma works as well as a point, surrounding blanks
    // are trimmed, and "auto" is read in any case.
    void parsesTheFactor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<double>("factor");
        QTest::newRow("point") << QStringLiteral("1.5") << true << false << 1.5;
        QTest::newRow("comma") << QStringLiteral("1,5") << true << false << 1.5;
        QTest::newRow("whole") << QStringLiteral("2") << true << false << 2.0;
        QTest::newRow("blanks") << QStringLiteral(" 1.25 ") << true << false << 1.25;
        QTest::newRow("smallest") << QStringLiteral("0,5") << true << false << 0.5;
        QTest::newRow("largest") << QStringLiteral("4") << true << false << 4.0;
        // The parser itself gives 1.0 for "auto"; the factor for a display comes later from
        // AutoScale.
        QTest::newRow("auto") << QStringLiteral("auto") << true << true << 1.0;
        QTest::newRow("AUTO") << QStringLiteral("AUTO") << true << true << 1.0;
        QTest::newRow("too small") << QStringLiteral("0.49") << false << false << 1.0;
        QTest::newRow("too large") << QStringLiteral("4.5") << false << false << 1.0;
        QTest::newRow("zero") << QStringLiteral("0") << false << false << 1.0;
        QTest::newRow("negative") << QStringLiteral("-1.5") << false << false << 1.0;
        // Empty text is refused, not read as zero or as "auto".
        QTest::newRow("empty") << QString() << false << false << 1.0;
        QTest::newRow("word") << QStringLiteral("velké") << false << false << 1.0;
        QTest::newRow("trailing text") << QStringLiteral("1.5x") << false << false << 1.0;
        QTest::newRow("two commas") << QStringLiteral("1,5,0") << false << false << 1.0;
        QTest::newRow("percent") << QStringLiteral("150%") << false << false << 1.0;
        // Spelled-out special values are refused like any other word.
        QTest::newRow("not a number") << QStringLiteral("nan") << false << false << 1.0;
        QTest::newRow("infinite") << QStringLiteral("inf") << false << false << 1.0;
    }

    void parsesTheFactor()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, automatic);
        QFETCH(double, factor);
        const ui::ScaleChoice choice = ui::ParseScale(text);
        QCOMPARE(choice.valid, valid);
        QCOMPARE(choice.automatic, automatic);
        // The factor is compared only for rows that must be accepted; for refused text only valid
        // and automatic are checked.
        if (valid)
            QCOMPARE(choice.factor, factor);
    }

    // The rows expect AutoScale to take nine tenths of the available size and divide each side by
    // the designed side. It keeps the smaller ratio, rounds it down to a step of 0.05 and holds
    // the result between 1.0 and 4.0. For example, 1920x1080 gives 0.9 x 1080 / 526 = 1.848, so
    // 1.8.
    void autoFitsTheHeatScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<double>("factor");
        const QSize heat(heatlayout::kClientWidth, heatlayout::kClientHeight);   // 796 x 526 px
        // 0.9 x 1040 / 526 = 1.779: the height decides.
        QTest::newRow("1920x1040") << QSize(1920, 1040) << heat << 1.75;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << heat << 1.8;
        // 0.9 x 1400 / 526 = 2.395, rounded down to 2.35; the width would allow 2.89.
        QTest::newRow("2560x1400") << QSize(2560, 1400) << heat << 2.35;
        // 0.9 x 728 / 526 = 1.246, rounded down to 1.2.
        QTest::newRow("1366x728") << QSize(1366, 728) << heat << 1.2;
        // 0.9 x 1280 / 796 = 1.447: the width decides.
        QTest::newRow("1280x1024") << QSize(1280, 1024) << heat << 1.4;
        // Nine tenths of 150 px hold 90 px exactly one and a half times.
        QTest::newRow("exact fit") << QSize(150, 150) << QSize(1350, 1350) << 1.5;
        // The width gives 0.9 x 800 / 796 = 0.904, yet the expected factor stays 1.0 rather than
        // shrinking the screen.
        QTest::newRow("smaller than the heat screen") << QSize(800, 600) << heat << 1.0;
        // 0.9 x 4320 / 526 = 7.39 is held at 4.0, the largest factor ParseScale accepts.
        QTest::newRow("huge") << QSize(7680, 4320) << heat << 4.0;
        // An empty display size gives 1.0 instead of a ratio of zero.
        QTest::newRow("no screen") << QSize() << heat << 1.0;
    }

    void autoFitsTheHeatScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, designed);
        QFETCH(double, factor);
        QCOMPARE(ui::AutoScale(available, designed), factor);
    }

    // A factor at which the heat screen would not fit the display is
    // refused, naming the largest one that fits; the designed size and
    // below are always taken.
    void tooLargeForTheScreen_data()
    {
        // Unlike AutoScale, these rows leave a fixed margin of 20 px of the width and 40 px of the
        // height before dividing by the heat screen's size and rounding down to 0.05.
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("largest");   // empty: fits
        // (1040 - 40) / 526 = 1.90: the height decides.
        QTest::newRow("1920x1040 at 1.9") << QSize(1920, 1040) << 1.9 << QString();
        // 2.0 is over the 1.90 that fits, so the message names 1,9, written with a decimal comma.
        QTest::newRow("1920x1040 at 2") << QSize(1920, 1040) << 2.0 << u"je 1,9."_qs;
        // (1280 - 20) / 796 = 1.58: the width decides.
        QTest::newRow("1280x1024 at 3") << QSize(1280, 1024) << 3.0 << u"je 1,55."_qs;
        QTest::newRow("800x600 at 1") << QSize(800, 600) << 1.0 << QString();
        QTest::newRow("800x600 at 0.5") << QSize(800, 600) << 0.5 << QString();
        // The height allows (600 - 40) / 526 = 1.06, but the width allows (800 - 20) / 796 = 0.98,
        // so only 0.95 fits and 1.25 is refused. A factor of 1 still passes because the designed
        // size is always taken.
        QTest::newRow("800x600 at 1.25") << QSize(800, 600) << 1.25 << u"je 0,95."_qs;
        // With no display size nothing is refused, not even 4.
        QTest::newRow("no screen") << QSize() << 4.0 << QString();
    }
    void tooLargeForTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(double, factor);
        QFETCH(QString, largest);
        const QSize heat(heatlayout::kClientWidth, heatlayout::kClientHeight);
        const QString message = ui::ScaleTooLarge(factor, available, heat);
        if (largest.isEmpty()) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            return;
        }
        // A refusal must begin with "Zvětšení " and contain the expected largest factor.
        QVERIFY2(message.startsWith(u"Zvětšení "_qs) && message.contains(largest), qPrintable(message));
        const double fitting = ui::LargestFittingScale(available, heat);
        // The largest factor named must itself be accepted by ScaleTooLarge; a result below 1.0 is
        // let through by the second condition.
        QVERIFY(ui::ScaleTooLarge(fitting, available, heat).isEmpty() || fitting < 1.0);
    }

    // The offscreen display (800 x 600) holds no heat screen at factor 3:
    // the program says so on standard error and ends with code 2, before
    // any window.
    void tooLargeStopsTheProgram()
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program start without a real display; its 800 x 600
        // screen gives the same 0,95 as the "800x600 at 1.25" row.
        env.insert(u"QT_QPA_PLATFORM"_qs, u"offscreen"_qs);
        process.setProcessEnvironment(env);
        // GPZ_BUILD_DIR, set by the build, locates the program under test.
        process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"), {u"--scale"_qs, u"3"_qs});
        // A program that opened a window and kept running would time out here after a minute.
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 2);
        const QString said = QString::fromLocal8Bit(process.readAllStandardError());
        QVERIFY2(said.contains(u"Největší zvětšení, které se vejde, je 0,95."_qs), qPrintable(said));
    }

    void badValueStopsTheProgram_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("word") << QStringList{QStringLiteral("--scale"), QStringLiteral("velké")};
        QTest::newRow("zero") << QStringList{QStringLiteral("--scale=0")};
        // --scale given with no value is refused like a bad value.
        QTest::newRow("missing") << QStringList{QStringLiteral("--scale")};
    }

    // Before any window: a Czech message on standard error and exit code 2.
    void badValueStopsTheProgram()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        process.start(QStringLiteral(GPZ_BUILD_DIR "/gp_zeva"), arguments);
        QVERIFY(process.waitForFinished(60000));
        // A normal exit shows that code 2 comes from the program ending itself, not from a crash.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(QString::fromLocal8Bit(process.readAllStandardError())
                    .startsWith(QStringLiteral("Neplatné zvětšení obrazovek")));
    }
};

QTEST_MAIN(TestScaleOption)
#include "tst_scaleoption.moc"
