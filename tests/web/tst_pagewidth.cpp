// The spectators' page and the results page vysledky.html in a real browser
// on a narrow phone (390 x 844, headless Chromium): no column runs off the
// screen and no word of a name is split across two lines, whatever the board
// shows. Each page is measured by a small script added to a copy of it, and
// pictured next to the test to look at. Skipped where Chromium is not
// installed.

#include "race/board/BoardBuilders.h"
#include "race/results/HtmlExport.h"
#include "race/results/ResultsModel.h"
#include "support/DayResults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

using testsupport::DayResults;
const QString &kLongName = testsupport::kLongRiderName;

// Measures the page once its own script has shown what it shows: how far
// the page reaches beyond the screen, the cells that end beyond it, and the
// words of names, headings and the champion that take more than one line
// (a name may break after its hyphen: the parts count as words).
const char kMeasure[] = R"(<script>
setTimeout(function () {
  var page = document.documentElement;
  var out = [];
  var cut = [];
  document.querySelectorAll('td, th').forEach(function (c) {
    var r = c.getBoundingClientRect();
    if (r.width > 0 && (r.right > page.clientWidth + 0.5 || r.left < -0.5)) cut.push(c.textContent);
  });
  var split = [];
  document.querySelectorAll('td, th, h1, h2, #champion, #notice, #date').forEach(function (node) {
    var walker = document.createTreeWalker(node, NodeFilter.SHOW_TEXT);
    for (var t = walker.nextNode(); t; t = walker.nextNode()) {
      var re = /[^\s\-]+/g, m;
      while ((m = re.exec(t.data))) {
        var range = document.createRange();
        range.setStart(t, m.index);
        range.setEnd(t, m.index + m[0].length);
        var tops = {};
        Array.prototype.forEach.call(range.getClientRects(), function (r) { if (r.width > 0) tops[Math.round(r.top)] = 1; });
        if (Object.keys(tops).length > 1) split.push(m[0]);
      }
    }
  });
  out.push('overflow=' + (page.scrollWidth - page.clientWidth));
  out.push('cut=' + cut.join('|'));
  out.push('split=' + split.join('|'));
  var pre = document.createElement('pre');
  pre.id = 'measured';
  pre.textContent = out.join('\n');
  document.body.appendChild(pre);
}, 400);
</script>)";

QString Chromium()
{
    for (const QString &name : {QStringLiteral("chromium"), QStringLiteral("chromium-browser")}) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

QStringList BrowserArguments(const QString &profile)
{
    return {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"), QStringLiteral("--hide-scrollbars"),
            QStringLiteral("--user-data-dir=") + profile, QStringLiteral("--window-size=390,844"),
            QStringLiteral("--virtual-time-budget=3000")};
}

// Runs the browser on file with extra arguments; its standard output.
QByteArray RunBrowser(const QString &file, const QStringList &extra)
{
    QTemporaryDir profile;
    QProcess browser;
    browser.start(Chromium(), BrowserArguments(profile.path()) + extra + QStringList{QUrl::fromLocalFile(file).toString()});
    if (!browser.waitForFinished(120000)) {
        browser.kill();
        browser.waitForFinished();
        return QByteArray();
    }
    return browser.readAllStandardOutput();
}

// The spectators' page answering its request with content.
QByteArray PageWith(const race::BoardContent &content)
{
    QFile file(QStringLiteral(":/web/page.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the page is not compiled in");
    QByteArray html = file.readAll();
    QByteArray json = content.toJson();
    json.replace("</", "<\\/");
    const QByteArray stub = "<script>window.fetch = function () { return Promise.resolve({ ok: true, status: 200, "
                            "text: function () { return Promise.resolve(JSON.stringify("
                            + json + ")); } }); };</script>\n";
    html.insert(html.indexOf("<script>"), stub);
    html.insert(html.lastIndexOf("</body>"), kMeasure);
    return html;
}

QByteArray ResultsPageMeasured(const race::RaceResults &results)
{
    QByteArray html = race::ResultsHtml(results);
    html.insert(html.lastIndexOf("</body>"), kMeasure);
    return html;
}

} // namespace

Q_DECLARE_METATYPE(race::BoardContent)

class TestPageWidth : public QObject
{
    Q_OBJECT

    // Measures html on the narrow phone and pictures it as name.png, both
    // kept next to the test to look at.
    void measure(const QString &name, const QByteArray &html)
    {
        const QString shots = QStringLiteral(GPZ_PAGE_SHOTS);
        QVERIFY(QDir().mkpath(shots));
        const QString file = shots + u'/' + name + QStringLiteral(".html");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(html);
        out.close();
        const QByteArray dom = RunBrowser(file, {QStringLiteral("--dump-dom")});
        const QRegularExpressionMatch measured =
            QRegularExpression(QStringLiteral("<pre id=\"measured\">(.*?)</pre>"),
                               QRegularExpression::DotMatchesEverythingOption)
                .match(QString::fromUtf8(dom));
        QVERIFY2(measured.hasMatch(), dom.right(2000).constData());
        const QStringList lines = measured.captured(1).split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("overflow=0"));
        QCOMPARE(lines.value(1), QStringLiteral("cut="));
        QCOMPARE(lines.value(2), QStringLiteral("split="));

        RunBrowser(file, {QStringLiteral("--screenshot=") + shots + u'/' + name + QStringLiteral(".png")});
        QVERIFY(QFile::exists(shots + u'/' + name + QStringLiteral(".png")));
    }

private slots:
    void initTestCase()
    {
        if (Chromium().isEmpty())
            QSKIP("Chromium is not installed: the pages are not measured in a browser");
    }

    void spectatorsPage_data()
    {
        QTest::addColumn<race::BoardContent>("content");
        const race::RaceResults results = DayResults(12, true, true);
        QTest::newRow("page-draw") << race::BoardDraw(QDate(2026, 12, 13));
        QTest::newRow("page-start-list") << race::BoardStandings([&] {
            race::RaceResults drawn = results;
            drawn.heats.clear();
            return drawn;
        }());
        QTest::newRow("page-heat-result") << race::BoardHeatResult(results, 3);
        QTest::newRow("page-runoff-result") << race::BoardHeatResult(results, 7);
        QTest::newRow("page-final") << race::BoardStandings(results);
        QTest::newRow("page-winner") << race::BoardWinner(kLongName);
        race::BoardContent running;
        running.phase = race::BoardPhase::Running;
        running.heat = 3;
        running.title = race::BoardHeatName(3);
        running.clock = QStringLiteral("01:02:15");
        running.lap = QStringLiteral("Kolo 5/5");
        running.banner = QStringLiteral("POSLEDNÍ KOLO");
        running.columns = {QStringLiteral("Poř."), QStringLiteral("Č."), QStringLiteral("Jezdec"),
                           QStringLiteral("Kola"), QStringLiteral("Čas")};
        for (int i = 1; i <= 10; ++i)
            running.rows.append({{QStringLiteral("%1.").arg(i), QString::number(i + 10),
                                  i == 4 ? kLongName : QStringLiteral("Kateřina Nováková %1").arg(i),
                                  QStringLiteral("4"), i == 1 ? QStringLiteral("1:02,15") : QString()},
                                 i == 1 ? race::BoardRow::State::Finished : race::BoardRow::State::Normal});
        QTest::newRow("page-running") << running;
    }
    void spectatorsPage()
    {
        QFETCH(race::BoardContent, content);
        measure(QString::fromLatin1(QTest::currentDataTag()), PageWith(content));
    }

    void resultsPage()
    {
        measure(QStringLiteral("vysledky"), ResultsPageMeasured(DayResults(12, true, true)));
    }
};

QTEST_GUILESS_MAIN(TestPageWidth)
#include "tst_pagewidth.moc"
