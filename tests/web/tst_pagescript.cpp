// The spectators' page's script, run by node against a stand-in document:
// what it shows for each kind of board, that race texts stay text, and that
// it keeps polling. Skipped where node is not installed.

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QByteArray kRunning = QByteArrayLiteral(
    R"({"seq":17,"phase":"running","title":"3. jízda","clock":"00:31:25","lap":"Kolo 3/5",)"
    R"("banner":"POSLEDNÍ KOLO","champion":"","columns":["Poř.","Č.","Jezdec","Kola","Čas"],)"
    R"("rows":[{"cells":["1.","7","<b>Vít</b> Malý","3",""],"state":""},)"
    R"({"cells":["2.","12","Eva Dvořáková","3","01:02:15"],"state":"finished"},)"
    R"({"cells":["3.","3","Jan Novák","2",""],"state":"retired"}]})");

// The script of the page compiled into the program.
QByteArray PageScript()
{
    QFile page(QStringLiteral(":/web/page.html"));
    if (!page.open(QIODevice::ReadOnly))
        qFatal("the page is not compiled in");
    const QByteArray html = page.readAll();
    const qsizetype from = html.indexOf("<script>") + 8;
    const qsizetype to = html.indexOf("</script>");
    if (from < 8 || to < from)
        qFatal("the page has no script");
    return html.mid(from, to - from);
}

// One snapshot of the document per step (null: a failed request).
QList<QJsonObject> RunPage(const QList<QByteArray> &steps)
{
    QList<QJsonObject> snapshots;
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("page.js")));
    QFile stepFile(dir.filePath(QStringLiteral("steps.json")));
    QJsonArray bodies;
    for (const QByteArray &step : steps)
        bodies.append(step.isNull() ? QJsonValue() : QJsonValue(QString::fromUtf8(step)));
    if (!script.open(QIODevice::WriteOnly) || script.write(PageScript()) < 0 || !stepFile.open(QIODevice::WriteOnly)
        || stepFile.write(QJsonDocument(bodies).toJson()) < 0)
        return snapshots;
    script.close();
    stepFile.close();
    QProcess run;
    run.start(node, {QStringLiteral(GPZ_PAGE_HARNESS), script.fileName(), stepFile.fileName()});
    if (!run.waitForFinished(30000) || run.exitCode() != 0) {
        qWarning("node: %s", run.readAllStandardError().constData());
        return snapshots;
    }
    for (const QByteArray &line : run.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            snapshots.append(QJsonDocument::fromJson(line).object());
    }
    return snapshots;
}

// Every key of expected has the same value in the snapshot.
void CompareShown(const QJsonObject &snapshot, const QByteArray &expected)
{
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    QVERIFY2(!want.isEmpty(), expected.constData());
    for (auto it = want.begin(); it != want.end(); ++it) {
        QVERIFY2(snapshot.value(it.key()) == it.value(),
                 qPrintable(it.key() + QStringLiteral(": ")
                            + QString::fromUtf8(QJsonDocument(snapshot).toJson(QJsonDocument::Compact))));
    }
}

} // namespace

class TestPageScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            QSKIP("node is not installed: the page's script is not run");
    }

    void showsTheBoard_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("heat running, last lap") << kRunning << QByteArrayLiteral(
            R"({"title":"3. jízda","lap":"Kolo 3/5","clock":"00:31:25","banner":"POSLEDNÍ KOLO","champion":null,)"
            R"("status":null,"table":true,"phase":"running","head":[["Poř.","Č.","Jezdec","Kola","Čas"]],)"
            R"("rows":[{"class":"","cells":["1.","7","<b>Vít</b> Malý","3",""],"names":[false,false,true,false,false]},)"
            R"({"class":"finished","cells":["2.","12","Eva Dvořáková","3","01:02:15"],"names":[false,false,true,false,false]},)"
            R"({"class":"retired","cells":["3.","3","Jan Novák","2",""],"names":[false,false,true,false,false]}]})");
        QTest::newRow("line-up") << QByteArrayLiteral(
            R"({"seq":3,"phase":"lineup","title":"1. jízda","clock":"","lap":"","banner":"","champion":"",)"
            R"("columns":["Dráha","Č.","Jezdec"],"rows":[{"cells":["1","4","Petr Kos"],"state":""}]})")
                                 << QByteArrayLiteral(
            R"({"title":"1. jízda","lap":null,"clock":null,"banner":null,"champion":null,"table":true,)"
            R"("head":[["Dráha","Č.","Jezdec"]],"rows":[{"class":"","cells":["1","4","Petr Kos"],"names":[false,false,true]}]})");
        QTest::newRow("champion") << QByteArrayLiteral(
            R"({"seq":90,"phase":"champion","title":"Konečné pořadí","clock":"","lap":"","banner":"",)"
            R"("champion":"Jan Novák","columns":["Poř.","Č.","Jezdec","Body"],)"
            R"("rows":[{"cells":["1.","3","Jan Novák","52"],"state":""}]})")
                                  << QByteArrayLiteral(
            R"({"title":"Konečné pořadí","champion":"Vítěz: Jan Novák","banner":null,"phase":"champion",)"
            R"("rows":[{"class":"","cells":["1.","3","Jan Novák","52"],"names":[false,false,true,false]}]})");
        QTest::newRow("the draw's poster") << QByteArrayLiteral(
            R"({"seq":1,"phase":"draw","heat":0,"title":"Grand Prix ZEVA","date":"13. 12. 2026",)"
            R"("notice":"Losování startovních čísel","clock":"","lap":"","banner":"","champion":"","columns":[],"rows":[]})")
                                           << QByteArrayLiteral(
            R"({"title":"Grand Prix ZEVA","date":"13. 12. 2026","notice":"Losování startovních čísel","champion":null,)"
            R"("table":false,"phase":"draw"})");
        QTest::newRow("the champion's moment") << QByteArrayLiteral(
            R"({"seq":2,"phase":"winner","heat":0,"title":"Vítěz Grand Prix ZEVA","date":"","notice":"",)"
            R"("clock":"","lap":"","banner":"","champion":"Jan Novák","columns":[],"rows":[]})")
                                               << QByteArrayLiteral(
            R"({"title":"Vítěz Grand Prix ZEVA","champion":"Jan Novák","date":null,"notice":null,"table":false,)"
            R"("phase":"winner"})");
        QTest::newRow("a retirement's time may wrap, a place never") << QByteArrayLiteral(
            R"({"seq":4,"phase":"heatResult","heat":3,"title":"Výsledky 3. jízdy","columns":["Poř.","Č.","Jezdec","Čas","Body"],)"
            R"("rows":[{"cells":["DNF","3","Jan Novák","DNF, 3. kolo","0"],"state":"retired"}]})")
                                                                      << QByteArrayLiteral(
            R"({"rows":[{"class":"retired","cells":["DNF","3","Jan Novák","DNF, 3. kolo","0"],)"
            R"("names":[false,false,true,false,false]}],"wrapped":["DNF, 3. kolo"]})");
        QTest::newRow("empty board") << QByteArrayLiteral(
            R"({"seq":0,"phase":"empty","title":"","clock":"","lap":"","banner":"","champion":"","columns":[],"rows":[]})")
                                     << QByteArrayLiteral(
            R"({"title":"Grand Prix ZEVA","lap":null,"clock":null,"banner":null,"champion":null,"table":false,)"
            R"("head":[[]],"rows":[]})");
        QTest::newRow("markup and odd values stay text") << QByteArrayLiteral(
            R"({"phase":"<i>x</i>","title":"<script>alert(1)</script>","clock":5,"champion":"<img src=x onerror=alert(1)>",)"
            R"("columns":"Jezdec","rows":[null,{"state":"retired"},{"cells":["&amp; A"],"state":"finished retired"}]})")
                                                         << QByteArrayLiteral(
            R"({"title":"<script>alert(1)</script>","clock":"5","champion":"<img src=x onerror=alert(1)>",)"
            R"("phase":"<i>x</i>","head":[[]],"rows":[{"class":"","cells":["&amp; A"],"names":[true]}]})");
    }
    void showsTheBoard()
    {
        QFETCH(QByteArray, state);
        QFETCH(QByteArray, shown);
        const QList<QJsonObject> snapshots = RunPage({state});
        QCOMPARE(snapshots.size(), 1);
        CompareShown(snapshots.first(), shown);
    }

    void failedRequest_keepsTheBoardAndSaysSo()
    {
        const QList<QJsonObject> snapshots = RunPage({kRunning, QByteArray(), kRunning});
        QCOMPARE(snapshots.size(), 3);
        QCOMPARE(snapshots.at(1).value(QLatin1String("rows")), snapshots.at(0).value(QLatin1String("rows")));
        QCOMPARE(snapshots.at(1).value(QLatin1String("banner")).toString(), QStringLiteral("POSLEDNÍ KOLO"));
        QVERIFY(!snapshots.at(1).value(QLatin1String("status")).toString().isEmpty());
        QVERIFY(snapshots.at(2).value(QLatin1String("status")).isNull());
    }

    void pollsTheStateAtLeastOnceASecond()
    {
        const QList<QJsonObject> snapshots = RunPage({kRunning});
        QCOMPARE(snapshots.size(), 1);
        const QJsonArray intervals = snapshots.first().value(QLatin1String("intervals")).toArray();
        QCOMPARE(intervals.size(), 1);
        QVERIFY(intervals.first().toInt() > 0 && intervals.first().toInt() <= 1000);
        CompareShown(snapshots.first(), R"({"requests":[{"url":"/stav.json","cache":"no-store"}]})");
    }
};

QTEST_GUILESS_MAIN(TestPageScript)
#include "tst_pagescript.moc"
