// The core's units include one another without going round in a circle. A
// unit is foo.h with foo.cpp (and a private foo_p.h); a .cpp whose first
// comment says that it implements another unit's header belongs to that
// unit. The circles found are listed, each as the units it goes through.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Graph = QMap<QString, QSet<QString>>;

// "race/heat/HeatViews" for src/race/heat/HeatViews.cpp, HeatViews.h and
// HeatViews_p.h.
QString UnitOf(const QString &pathUnderSrc)
{
    static const QRegularExpression kEnding(QStringLiteral("(_p)?\\.(h|cpp)$"));
    return QString(pathUnderSrc).remove(kEnding);
}

// The unit a source file belongs to: its own, or the one whose header its
// first comment says it implements ("// Implements FileWrites.h: ...").
QString OwningUnit(const QString &pathUnderSrc, const QStringList &lines)
{
    static const QRegularExpression kImplements(QStringLiteral("^//.*\\b[Ii]mplements (\\w+)\\.h\\b"));
    if (pathUnderSrc.endsWith(QLatin1String(".cpp")) && !lines.isEmpty()) {
        const QRegularExpressionMatch match = kImplements.match(lines.first());
        if (match.hasMatch())
            return QFileInfo(pathUnderSrc).path() + QLatin1Char('/') + match.captured(1);
    }
    return UnitOf(pathUnderSrc);
}

// Every unit under src/race with the units of src/race it includes.
Graph IncludeGraph(const QString &srcDir)
{
    static const QRegularExpression kInclude(QStringLiteral("^\\s*#\\s*include\\s+\"(race/[^\"]+)\""));
    Graph graph;
    QDirIterator files(srcDir + QStringLiteral("/race"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        const QString unit = OwningUnit(QDir(srcDir).relativeFilePath(path), lines);
        QSet<QString> &includes = graph[unit];
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = kInclude.match(line);
            if (match.hasMatch() && UnitOf(match.captured(1)) != unit)
                includes.insert(UnitOf(match.captured(1)));
        }
    }
    return graph;
}

// The strongly connected parts of more than one unit (Tarjan): each holds at
// least one circle, and every circle lies in one of them.
QList<QStringList> Circles(const Graph &graph)
{
    QMap<QString, int> index, low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> found;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &unit) {
        index[unit] = low[unit] = next++;
        stack.append(unit);
        onStack.insert(unit);
        for (const QString &included : graph.value(unit)) {
            if (!index.contains(included)) {
                visit(included);
                low[unit] = std::min(low[unit], low[included]);
            } else if (onStack.contains(included)) {
                low[unit] = std::min(low[unit], index[included]);
            }
        }
        if (low[unit] != index[unit])
            return;
        QStringList part;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            part.append(member);
        } while (member != unit);
        if (part.size() > 1) {
            part.sort();
            found.append(part);
        }
    };
    for (auto it = graph.cbegin(); it != graph.cend(); ++it) {
        if (!index.contains(it.key()))
            visit(it.key());
    }
    return found;
}

} // namespace

class TestIncludeCycles : public QObject
{
    Q_OBJECT
private slots:
    // The finder itself, on a made-up graph: a circle of three, a pair
    // including each other, and a unit that only includes.
    void findsCircles()
    {
        const Graph graph{{QStringLiteral("a"), {QStringLiteral("b")}},
                          {QStringLiteral("b"), {QStringLiteral("c")}},
                          {QStringLiteral("c"), {QStringLiteral("a")}},
                          {QStringLiteral("d"), {QStringLiteral("e"), QStringLiteral("a")}},
                          {QStringLiteral("e"), {QStringLiteral("d")}},
                          {QStringLiteral("f"), {QStringLiteral("a")}}};
        const QList<QStringList> expected{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                          {QStringLiteral("d"), QStringLiteral("e")}};
        QList<QStringList> circles = Circles(graph);
        std::sort(circles.begin(), circles.end());
        QCOMPARE(circles, expected);
    }

    void unitsOfFiles()
    {
        QCOMPARE(UnitOf(QStringLiteral("race/FileWrites_p.h")), QStringLiteral("race/FileWrites"));
        QCOMPARE(UnitOf(QStringLiteral("race/heat/HeatViews.cpp")), QStringLiteral("race/heat/HeatViews"));
        QCOMPARE(OwningUnit(QStringLiteral("race/WritePlan.cpp"),
                            {QStringLiteral("// Implements FileWrites.h: the group writes.")}),
                 QStringLiteral("race/FileWrites"));
        QCOMPARE(OwningUnit(QStringLiteral("race/Ranking.cpp"), {QStringLiteral("#include \"race/Ranking.h\"")}),
                 QStringLiteral("race/Ranking"));
    }

    // The core as it is: no circle at all.
    void noCircleInTheCore()
    {
        const Graph graph = IncludeGraph(QStringLiteral(GPZ_SOURCE_DIR "/src"));
        QVERIFY(graph.size() > 20);
        QVERIFY(graph.value(QStringLiteral("race/RaceDay")).contains(QStringLiteral("race/DataFiles")));
        const QList<QStringList> circles = Circles(graph);
        for (const QStringList &circle : circles)
            qWarning().noquote() << "include circle:" << circle.join(QStringLiteral(" <-> "));
        QCOMPARE(circles.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestIncludeCycles)
#include "tst_includecycles.moc"
