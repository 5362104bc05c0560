// Every kind of bad input the program meets, in one table: how the race
// folder is spoilt, what the operator does, the message that must be shown,
// and that no file is written, changed or removed. A new case is one row.

#include "screens/draw/DrawScreen.h"
#include "race/RaceDay.h"
#include "screens/heat/HeatScreen.h"
#include "screens/main/MainScreen.h"
#include "support/DiskFull.h"
#include "support/DrawControls.h"
#include "support/FakeOutside.h"
#include "support/HeatControls.h"
#include "support/MainControls.h"
#include "support/TestSupport.h"
#include "ui/Controls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

using testsupport::RaceFolder;

namespace {

// Chooses the operator path that meets the spoilt input; for StartUp, the start itself must fail,
// and for every other action, the start must succeed before the action runs.
enum class Action {
    StartUp,       // the program starts over the folder
    Draw,          // the draw button, then the draw and its confirmation
    Heat,          // the icon of heat 1, then a whole heat and its confirmation
    Runoff,        // heat 7 opened directly (it is enabled only when due)
    HeatResults,   // the icon of the ridden heat 1
    Reset,         // "Reset" double-clicked and confirmed
    CloseRace,     // "Uzavřít závod" double-clicked and confirmed
};

// One row of the table; badInput applies spoil, starts the program, applies spoilLater, runs the
// action, then expects exactly one message holding every part and an unchanged folder.
struct BadCase {
    const char *name;
    Action action;
    // Runs on the folder after the start list is written and before any MainScreen exists, so for
    // StartUp rows it is the whole of the damage.
    std::function<void(const RaceFolder &)> spoil;
    QStringList message;   // parts the message must hold: the file and the problem
    // Spoils the folder once the program has started, for files it reads at
    // start-up and writes later.
    std::function<void(const RaceFolder &)> spoilLater = nullptr;
    // A file whose writes find the disk full while the operator acts.
    QString diskFullFor = QString();
};

const QString kLineup = QStringLiteral("12.dat");

// Folder contents, by name, with their bytes; folders standing where a file
// belongs are listed too.
QMap<QString, QByteArray> FolderContents(const RaceFolder &folder)
{
    // Keyed by path relative to the race folder, so the map compares equal only when no file or
    // folder was added, removed or given different bytes.
    QMap<QString, QByteArray> files;
    // Folders are listed and subfolders walked, so a folder left by Block shows as "<dir>"
    // together with its inner "x", and a folder the program creates would show too.
    QDirIterator it(folder.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder.path()).relativeFilePath(path);
        // The running program's lock is no race file.
        if (name == QStringLiteral("gp_zeva.lock"))
            continue;
        // Folders get a marker instead of bytes because they cannot be read as files.
        files.insert(name, it.fileInfo().isDir() ? QByteArray("<dir>") : folder.readBytes(name));
    }
    return files;
}

// Leaves a folder where the named file belongs, so any attempt by the program to open that path as
// a file fails; the inner "x" keeps the folder from being empty.
void Block(const RaceFolder &folder, const QString &name)
{
    // The file must go first: mkpath cannot create a folder on a path where a file still stands.
    QFile::remove(folder.file(name));
    QDir(folder.path()).mkpath(name + QStringLiteral("/x"));
}

QStringList Lines(const RaceFolder &folder, const QString &name)
{
    return folder.readLines(name);
}

void SetLineupLine(const RaceFolder &folder, int line, const QString &text)
{
    QStringList lines = Lines(folder, kLineup);
    lines[line - 1] = text;
    folder.writeLines(kLineup, lines);
}

// Without roster.dat and table.dat the race is back before the draw, which the Draw rows need so
// the main screen offers the draw.
void NoStartList(const RaceFolder &folder)
{
    QFile::remove(folder.file(QStringLiteral("roster.dat")));
    QFile::remove(folder.file(QStringLiteral("table.dat")));
}

// Heats 1 to 6 stored, riders 1 and 2 level on top: the run-off is due.
void RunoffDue(const RaceFolder &folder)
{
    // Riders 1 and 2 won three heats each.
    QStringList table = Lines(folder, QStringLiteral("table.dat"));
    // table.dat holds seven lines per rider: the name, points, heats ridden and four places; base
    // 0 is rider 1 and base 7 is rider 2, so index base+1 is points and base+2 is heats ridden.
    for (const int base : {0, 7}) {
        // Thirty points are three wins at ten points each, the same total for both riders, which
        // leaves them level on top.
        table[base + 1] = QStringLiteral("30");
        table[base + 2] = QStringLiteral("3");
        // Places of the first three heats ridden are all wins; the fourth place column stays as it
        // was.
        for (int place = 3; place <= 5; ++place)
            table[base + place] = QStringLiteral("1");
    }
    folder.writeLines(QStringLiteral("table.dat"), table);
    // Each of heats 1 to 6 gets a one-record result file, a name and a time, so all six read as
    // ridden and heat 7 becomes the next due.
    for (int heat = 1; heat <= 6; ++heat)
        folder.writeLines(QStringLiteral("jizda%1.dat").arg(heat), {QStringLiteral("Petr Novák"), QStringLiteral("61,5")});
}

// The list is rebuilt on every call; the data rows carry only an index, and badInput calls this
// again to fetch its case.
QList<BadCase> Cases()
{
    using F = const RaceFolder &;
    // Rows are grouped by action; rows with a spoilLater or diskFullFor value damage the folder
    // only after a successful start.
    return {
        {"configuration missing", Action::StartUp,
         [](F f) { QFile::remove(f.configPath()); }, {QStringLiteral("gp_zeva.dat")}},
        {"laps not a number", Action::StartUp,
         [](F f) { f.writeConfig({QStringLiteral("pět"), f.dataDir(), QStringLiteral("1")}); },
         {QStringLiteral("gp_zeva.dat"), QStringLiteral("řádek 1")}},
        {"laps zero", Action::StartUp,
         [](F f) { f.writeConfig({QStringLiteral("0"), f.dataDir(), QStringLiteral("1")}); },
         {QStringLiteral("gp_zeva.dat"), QStringLiteral("1 až 10")}},
        {"laps eleven", Action::StartUp,
         [](F f) { f.writeConfig({QStringLiteral("11"), f.dataDir(), QStringLiteral("1")}); },
         {QStringLiteral("gp_zeva.dat"), QStringLiteral("1 až 10")}},
        {"draw rounds not a number", Action::StartUp,
         [](F f) { f.writeConfig({QStringLiteral("3"), f.dataDir(), QStringLiteral("x")}); },
         {QStringLiteral("gp_zeva.dat"), QStringLiteral("řádek 3")}},
        {"roster of 21", Action::StartUp,
         [](F f) { testsupport::WriteStartList(f, QStringList(21, QStringLiteral("Jezdec"))); },
         {QStringLiteral("roster.dat"), QStringLiteral("20")}},
        {"roster with an empty line", Action::StartUp,
         [](F f) {
             QStringList names = Lines(f, QStringLiteral("roster.dat"));
             names[4].clear();
             f.writeLines(QStringLiteral("roster.dat"), names);
         },
         {QStringLiteral("roster.dat"), QStringLiteral("řádek 5")}},
        {"table missing", Action::StartUp,
         [](F f) { QFile::remove(f.file(QStringLiteral("table.dat"))); }, {QStringLiteral("table.dat")}},
        {"table short", Action::StartUp,
         [](F f) { f.writeLines(QStringLiteral("table.dat"), Lines(f, QStringLiteral("table.dat")).mid(0, 80)); },
         {QStringLiteral("table.dat")}},
        {"heats ridden out of range", Action::StartUp,
         [](F f) {
             QStringList table = Lines(f, QStringLiteral("table.dat"));
             table[9] = QStringLiteral("-2");
             f.writeLines(QStringLiteral("table.dat"), table);
         },
         {QStringLiteral("table.dat"), QStringLiteral("řádek 10"), QStringLiteral("0 až 4")}},
        {"a heat result that is a folder", Action::StartUp,
         [](F f) { Block(f, QStringLiteral("jizda3.dat")); },
         {QStringLiteral("jizda3.dat"), QStringLiteral("není obyčejný soubor")}},
        {"data folder missing", Action::StartUp,
         [](F f) { f.writeConfig({QStringLiteral("3"), f.dataDir() + QStringLiteral("chybi/"), QStringLiteral("1")}); },
         {QStringLiteral("chybi"), QStringLiteral("neexistuje")}},

        {"drivers missing", Action::Draw,
         [](F f) { NoStartList(f); QFile::remove(f.file(QStringLiteral("drivers.dat"))); },
         {QStringLiteral("drivers.dat")}},
        {"drivers 21", Action::Draw,
         [](F f) {
             // The start list goes first, so the draw reads drivers.dat, whose 21 names exceed the
             // limit of 20.
             NoStartList(f);
             f.writeLines(QStringLiteral("drivers.dat"), QStringList(21, QStringLiteral("Jezdec")));
         },
         {QStringLiteral("drivers.dat"), QStringLiteral("20")}},
        {"draw rounds too many", Action::Draw,
         [](F f) { NoStartList(f); f.writeConfig({QStringLiteral("3"), f.dataDir(), QStringLiteral("3000")}); },
         {QStringLiteral("gp_zeva.dat")}},
        {"draw rounds negative", Action::Draw,
         [](F f) { NoStartList(f); f.writeConfig({QStringLiteral("3"), f.dataDir(), QStringLiteral("-1")}); },
         {QStringLiteral("gp_zeva.dat")}},
        {"roster cannot be written", Action::Draw,
         [](F f) { NoStartList(f); }, {QStringLiteral("roster.dat")},
         [](F f) { Block(f, QStringLiteral("roster.dat")); }},
        {"table cannot be written at the draw", Action::Draw,
         [](F f) { NoStartList(f); }, {QStringLiteral("table.dat")},
         [](F f) { Block(f, QStringLiteral("table.dat")); }},

        {"line-up file missing", Action::Heat,
         [](F f) { QFile::remove(f.file(kLineup)); }, {kLineup}},
        {"line-up too short", Action::Heat,
         [](F f) { f.writeLines(kLineup, {}); }, {kLineup, QStringLiteral("řádku 1")}},
        {"eleven riders", Action::Heat,
         [](F f) { SetLineupLine(f, 1, QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,")); },
         {kLineup, QStringLiteral("řádek 1")}},
        {"start number outside", Action::Heat,
         [](F f) { SetLineupLine(f, 1, QStringLiteral("1,13,")); }, {kLineup, QStringLiteral("13")}},
        {"rider twice", Action::Heat,
         [](F f) { SetLineupLine(f, 1, QStringLiteral("4,5,4,")); }, {kLineup, QStringLiteral("4")}},
        {"empty line-up", Action::Heat,
         [](F f) { SetLineupLine(f, 1, QStringLiteral(",1,2,")); }, {kLineup, QStringLiteral("řádek 1")}},
        {"fifth heat", Action::Heat,
         [](F f) {
             // Rider 1 gets four heats ridden with a place in each of the four place columns, and
             // heat 1's line-up is then cut to riders 1 and 2, so riding it would give rider 1 a
             // fifth heat.
             QStringList table = Lines(f, QStringLiteral("table.dat"));
             // Rider 1 has four heats.
             table[1] = QStringLiteral("20");
             table[2] = QStringLiteral("4");
             for (int column = 3; column <= 6; ++column)
                 table[column] = QStringLiteral("2");
             f.writeLines(QStringLiteral("table.dat"), table);
             SetLineupLine(f, 1, QStringLiteral("1,2,"));
         },
         {QStringLiteral("čtyři jízdy")}},
        {"result cannot be written", Action::Heat, [](F) {}, {QStringLiteral("jizda1.dat")},
         [](F f) { Block(f, QStringLiteral("jizda1.dat")); }},
        {"table cannot be written after a heat", Action::Heat, [](F) {}, {QStringLiteral("table.dat")},
         [](F f) { Block(f, QStringLiteral("table.dat")); }},
        {"run-off line-up missing", Action::Runoff, [](F) {}, {QStringLiteral("extra.dat")}},

        {"eleven records", Action::HeatResults,
         [](F f) {
             // Eleven records of a name and a time give 22 lines, one record more than the message
             // allows.
             QStringList lines;
             for (int i = 0; i < 11; ++i)
                 lines << QStringLiteral("Jezdec %1").arg(i) << QString::number(60 + i);
             f.writeLines(QStringLiteral("jizda1.dat"), lines);
         },
         {QStringLiteral("jizda1.dat"), QStringLiteral("11")}},

        {"backup cannot be written", Action::Reset,
         [](F f) { Block(f, QStringLiteral("table.bak")); }, {QStringLiteral("table.dat")}},
        {"disk full at the draw", Action::Draw, [](F f) { NoStartList(f); },
         {QStringLiteral("table.dat"), QStringLiteral("na disku není místo")}, nullptr,
         QStringLiteral("table.dat")},
        {"disk full at a heat's result", Action::Heat, [](F) {},
         {QStringLiteral("jizda1.dat"), QStringLiteral("na disku není místo")}, nullptr,
         QStringLiteral("jizda1.dat")},
        {"disk full at the table after a heat", Action::Heat, [](F) {},
         {QStringLiteral("table.dat"), QStringLiteral("na disku není místo")}, nullptr,
         QStringLiteral("table.dat")},
        {"disk full at the reset's backups", Action::Reset, [](F) {},
         {QStringLiteral("roster.dat"), QStringLiteral("nic nebylo smazáno"), QStringLiteral("na disku není místo")},
         nullptr, QStringLiteral("roster.bak")},
        {"disk full at closing", Action::CloseRace, [](F f) { RunoffDue(f); },
         {QStringLiteral("jizda7.dat"), QStringLiteral("na disku není místo")}, nullptr,
         QStringLiteral("jizda7.dat")},
        {"closing cannot be written", Action::CloseRace,
         [](F f) { RunoffDue(f); }, {QStringLiteral("jizda7.dat")},
         [](F f) { Block(f, QStringLiteral("jizda7.dat")); }},
    };
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

    testsupport::FakeOutside m_outside;
    // Moving this value moves the time that the heat screen reads, so each lane press gets a time
    // chosen here.
    qint64 &m_now = m_outside.clock.monotonic;

    // Rides the opened heat through: START, every lane round all laps, then
    // the confirmation.
    void rideThrough(ui::ModalScreen *opened)
    {
        auto *heat = qobject_cast<HeatScreen *>(opened);
        QVERIFY(heat);
        // The clock restarts at zero for START, so the times of the presses count from the start.
        m_now = 0;
        heatcontrols::PressStart(heat);
        const int lanes = int(heat->heat().setup().riders.size());
        // Each lap presses lanes 1 to N in turn, 20 s apart; with three laps, every rider's last
        // press is also the last round of presses.
        for (int lap = 0; lap < heat->heat().setup().lapCount; ++lap)
            for (int lane = 1; lane <= lanes; ++lane) {
                m_now += 20000;
                heatcontrols::PressLane(heat, lane);
            }
        // Confirm runs the writes only for a complete heat, so this guards the row against a heat
        // that never finished.
        QVERIFY(heat->heat().isComplete());
        heatcontrols::Confirm(heat);
    }

private slots:
    void badInput_data()
    {
        // The single column holds an index into Cases(), and each row is named after the case.
        QTest::addColumn<int>("row");
        const QList<BadCase> cases = Cases();
        for (int i = 0; i < cases.size(); ++i)
            QTest::newRow(cases.at(i).name) << i;
    }

    void badInput()
    {
        QFETCH(int, row);
        const BadCase bad = Cases().at(row);
        // Created per row and destroyed at its end, so message boxes from one row cannot leak into
        // the next.
        testsupport::UiTestMode uiMode;
        // A fresh recording makes the restart and quit counts checked at the end start from zero
        // for this row.
        m_outside.process = testsupport::RecordingProcess();

        RaceFolder folder(3, 1);
        folder.copyDemoInputs();
        // A second folder supplies the demo driver names, so the race folder starts already drawn,
        // with roster and table written.
        RaceFolder demo;
        demo.copyDemoInputs();
        testsupport::WriteStartList(folder, Lines(demo, QStringLiteral("drivers.dat")));
        bad.spoil(folder);

        std::unique_ptr<MainScreen> form;
        // For StartUp, the snapshot is taken after the spoil and before the start, so a failed
        // start that wrote anything fails the row.
        QMap<QString, QByteArray> before = FolderContents(folder);
        if (bad.action == Action::StartUp) {
            form = std::make_unique<MainScreen>(m_outside.outside(), folder.configPath());
            QVERIFY(!form->start());
        } else {
            form = std::make_unique<MainScreen>(m_outside.outside(), folder.configPath());
            QVERIFY(form->start());
            // No message before the action, so the one message checked later comes from the
            // action.
            QVERIFY(ui::ShownBoxes().isEmpty());
            if (bad.spoilLater)
                bad.spoilLater(folder);
            // A second snapshot, after spoilLater, so only the action's own changes are compared.
            before = FolderContents(folder);   // the start-up may draw the run-off line-up
            // Scoped to this block: the full disk lasts through the action and ends before the
            // folder is read back; an empty name is passed for rows without a full disk.
            const testsupport::DiskFull diskFull(bad.diskFullFor);
            switch (bad.action) {
            case Action::Draw:
                // The handler must be queued before the draw screen opens, because it is modal and
                // the handler drives it: draw, then confirm.
                ui::QueueModalHandler([](ui::ModalScreen *screen) {
                    auto *draw = qobject_cast<DrawScreen *>(screen);
                    QVERIFY(draw);
                    drawcontrols::DrawButton(draw)->click();
                    drawcontrols::ExitButton(draw)->click();
                });
                maincontrols::OpenDraw(form.get());
                break;
            case Action::Heat:
                ui::QueueModalHandler([this](ui::ModalScreen *screen) { rideThrough(screen); });
                maincontrols::ChooseHeat(form.get(), 1);
                break;
            case Action::Runoff: {
                // A separate RaceDay loaded from the folder opens heat 7 directly, without the
                // main screen's icon, which is disabled unless a run-off is due.
                race::RaceDay day;
                QVERIFY(folder.load(&day));
                ui::ShowCentredModal<HeatScreen>(form.get(), day, m_outside.outside(), 7);
                break;
            }
            case Action::HeatResults:
                // Only jizda1.dat is spoilt, so heat 1 reads as ridden and its icon opens the
                // results rather than a heat.
                maincontrols::ChooseHeat(form.get(), 1);
                break;
            case Action::Reset:
                // Answers yes to the confirmation question, which the count below ignores.
                ui::QueueAnswer(true);
                maincontrols::ResetRace(form.get());
                break;
            case Action::CloseRace:
                ui::QueueAnswer(true);
                maincontrols::CloseRace(form.get());
                break;
            case Action::StartUp:
                break;
            }
        }

        QStringList shown;
        // Questions are left out, so the count of exactly one covers only the error message.
        for (const ui::ShownBox &box : ui::ShownBoxes())
            if (!box.question)
                shown << box.text;
        QCOMPARE(shown.size(), 1);
        for (const QString &part : bad.message)
            QVERIFY2(shown.first().contains(part), qPrintable(shown.first()));
        QMap<QString, QByteArray> after = FolderContents(folder);
        if (bad.action == Action::Heat) {
            // A heat whose confirmation failed is still on the screen, and its
            // run file stays for a recovery; nothing else may have changed.
            after.remove(QStringLiteral("jizda1.run"));
        }
        // Byte-for-byte equality: nothing was written, created or removed, apart from the
        // exception made above for a heat.
        QCOMPARE(after, before);
        // The error must leave the program running: no restart and no quit were requested.
        QCOMPARE(m_outside.process.restarts, 0);
        QCOMPARE(m_outside.process.quits, 0);
    }
};

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"
