// The command line: every option in its spellings read into what the program
// does, and the real program started with --help, --version, a wrong option
// and the modes that need no window, on a machine without a display.

#include "app/CommandLine.h"
#include "support/ProgramRun.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using app::CommandLine;
using app::Mode;

// Registers Mode with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(app::Mode)

namespace {

// What a command line was read as, every value that is not the default.
QString Described(const CommandLine &line)
{
    // The description is built in a fixed order (config, export, new-race, season, season-file,
    // web, scale, board, voice) whatever order the arguments came in, so the expected strings in
    // reads_data follow that order.
    QStringList parts;
    // A text value is listed only when it is not empty.
    const auto text = [&parts](const char *name, const QString &value) {
        if (!value.isEmpty())
            parts << QString::fromLatin1(name) + u'=' + value;
    };
    // A value behind a flag is listed whenever the flag is on, even when empty: --web alone reads
    // as "web=".
    const auto given = [&parts](const char *name, bool on, const QString &value) {
        if (on)
            parts << QString::fromLatin1(name) + u'=' + value;
    };
    text("config", line.config);
    text("export", line.exportFolder);
    text("new-race", line.newRaceFolder);
    text("season", line.seasonExport);
    text("season-file", line.seasonFile);
    given("web", line.web, line.webListen);
    given("scale", line.scale, line.scaleText);
    if (line.board)
        parts << QStringLiteral("board");
    if (line.voice)
        parts << QStringLiteral("voice");
    return parts.join(u' ');
}

// The built program, in folder, with neither a display nor a platform named.
testsupport::ProgramRun Program(const QStringList &arguments, const QString &folder)
{
    // Starts from the tester's environment and removes what would give the program a display, a
    // platform or a configuration from outside the run.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "GP_ZEVA_CONFIG"})
        environment.remove(QString::fromLatin1(name));
    // HOME and the XDG configuration folder both point inside the temporary folder, so any
    // settings under them belong to this run alone.
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    return testsupport::RunProgram(arguments, folder, environment);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("read");
        // Each row gives the arguments after the program's name, the mode expected and what
        // Described makes of the result; an empty string means every value was left at its
        // default.
        QTest::newRow("nothing") << QStringList{} << Mode::Race << QString();
        QTest::newRow("config, value apart") << QStringList{u"--config"_qs, u"/x/c.dat"_qs} << Mode::Race
                                             << u"config=/x/c.dat"_qs;
        QTest::newRow("config, value joined") << QStringList{u"--config=/y.dat"_qs} << Mode::Race
                                              << u"config=/y.dat"_qs;
        QTest::newRow("config with a space") << QStringList{u"--config"_qs, u"Hořice 2026/gp_zeva.dat"_qs}
                                             << Mode::Race << u"config=Hořice 2026/gp_zeva.dat"_qs;
        // An option missing its value is not an error: the mode stays Race and nothing is set.
        QTest::newRow("config without its value") << QStringList{u"--config"_qs} << Mode::Race << QString();
        QTest::newRow("one dash") << QStringList{u"-config"_qs, u"c.dat"_qs} << Mode::Race << u"config=c.dat"_qs;
        // When an option is given twice, the first value is the one kept.
        QTest::newRow("given twice: the first") << QStringList{u"--config=a.dat"_qs, u"--config=b.dat"_qs}
                                                << Mode::Race << u"config=a.dat"_qs;
        QTest::newRow("switches") << QStringList{u"--board"_qs, u"--voice"_qs} << Mode::Race << u"board voice"_qs;
        QTest::newRow("web port") << QStringList{u"--web"_qs, u"8080"_qs} << Mode::Race << u"web=8080"_qs;
        QTest::newRow("web address") << QStringList{u"--web=192.168.1.10:8080"_qs} << Mode::Race
                                     << u"web=192.168.1.10:8080"_qs;
        QTest::newRow("web IPv6") << QStringList{u"--web"_qs, u"[fd00::1]:8080"_qs} << Mode::Race
                                  << u"web=[fd00::1]:8080"_qs;
        QTest::newRow("web without its value") << QStringList{u"--web"_qs} << Mode::Race << u"web="_qs;
        QTest::newRow("scale comma") << QStringList{u"--scale"_qs, u"1,5"_qs} << Mode::Race << u"scale=1,5"_qs;
        QTest::newRow("scale auto") << QStringList{u"--scale=auto"_qs} << Mode::Race << u"scale=auto"_qs;
        QTest::newRow("season file for the champion")
            << QStringList{u"--season-file"_qs, u"../sezona.txt"_qs, u"--config"_qs, u"c.dat"_qs} << Mode::Race
            << u"config=c.dat season-file=../sezona.txt"_qs;
        QTest::newRow("everything at once")
            << QStringList{u"--config"_qs, u"c.dat"_qs, u"--board"_qs, u"--voice"_qs, u"--web"_qs, u"8080"_qs,
                           u"--scale"_qs, u"2"_qs, u"--season-file=s.txt"_qs}
            << Mode::Race << u"config=c.dat season-file=s.txt web=8080 scale=2 board voice"_qs;
        // Qt's own options are passed over without complaint and set nothing.
        QTest::newRow("Qt's own options") << QStringList{u"-platform"_qs, u"offscreen"_qs, u"-style=Fusion"_qs,
                                                         u"-reverse"_qs}
                                          << Mode::Race << QString();
        QTest::newRow("export") << QStringList{u"--config"_qs, u"c.dat"_qs, u"--export"_qs, u"out"_qs} << Mode::Export
                                << u"config=c.dat export=out"_qs;
        // Export mode is chosen even without a folder; the real program then ends with exit code
        // 1, as runsWithoutDisplay checks.
        QTest::newRow("export without its folder") << QStringList{u"--export"_qs} << Mode::Export << QString();
        QTest::newRow("new race") << QStringList{u"--new-race=Závod"_qs} << Mode::NewRace << u"new-race=Závod"_qs;
        QTest::newRow("season export") << QStringList{u"--season"_qs, u"sezona.txt"_qs} << Mode::Season
                                       << u"season=sezona.txt"_qs;
        // With several modes asked for, new race wins over season and season over export, while
        // every folder and file named is still read.
        QTest::newRow("new race before season before export")
            << QStringList{u"--export"_qs, u"o"_qs, u"--season"_qs, u"s"_qs, u"--new-race"_qs, u"n"_qs}
            << Mode::NewRace << u"export=o new-race=n season=s"_qs;
        QTest::newRow("season before export") << QStringList{u"--export=o"_qs, u"--season=s"_qs} << Mode::Season
                                              << u"export=o season=s"_qs;
        QTest::newRow("help") << QStringList{u"--help"_qs} << Mode::Help << QString();
        QTest::newRow("help, short") << QStringList{u"-h"_qs} << Mode::Help << QString();
        // Help wins over any mode, and the options before it are still read.
        QTest::newRow("help before a mode") << QStringList{u"--export"_qs, u"o"_qs, u"-?"_qs} << Mode::Help
                                            << u"export=o"_qs;
        QTest::newRow("version") << QStringList{u"--version"_qs} << Mode::Version << QString();
        QTest::newRow("version, short") << QStringList{u"-v"_qs} << Mode::Version << QString();
    }
    void reads()
    {
        QFETCH(QStringList, arguments);
        QFETCH(Mode, mode);
        QFETCH(QString, read);
        // The program's name goes first, as in a real argv.
        const CommandLine line = app::ParseCommandLine(QStringList{u"gp_zeva"_qs} + arguments);
        // An empty wrong means the line was accepted.
        QCOMPARE(line.wrong, QString());
        QCOMPARE(line.mode, mode);
        QCOMPARE(Described(line), read);
    }

    void refuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("said");
        QTest::newRow("unknown option") << QStringList{u"--konfig"_qs, u"c.dat"_qs} << u"Neznámá volba „--konfig“."_qs;
        QTest::newRow("unknown beside a mode") << QStringList{u"--export"_qs, u"o"_qs, u"--fast"_qs}
                                               << u"Neznámá volba „--fast“."_qs;
        QTest::newRow("a switch with a value") << QStringList{u"--voice=yes"_qs}
                                               << u"Volba „--voice“ se píše bez hodnoty: „--voice=yes“."_qs;
        QTest::newRow("a stray argument") << QStringList{u"gp_zeva.dat"_qs} << u"Nečekaný argument „gp_zeva.dat“."_qs;
    }
    void refuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, said);
        // Every refusal sets the mode to Wrong and puts the Czech message, quoting the offending
        // argument, in wrong.
        const CommandLine line = app::ParseCommandLine(QStringList{u"gp_zeva"_qs} + arguments);
        QCOMPARE(line.mode, Mode::Wrong);
        QCOMPARE(line.wrong, said);
    }

    // An argument whose bytes are not UTF-8 (a folder named in Latin-2)
    // would name another file once read as text: it is refused, shown with
    // its bytes, and the rest of the line is not read.
    void refusesWhatIsNotText()
    {
        // The QByteArrays keep the bytes alive while argv points into them; the null after the
        // last argument mirrors a real argv, and an argc of 3 leaves it out.
        QByteArray name("gp_zeva");
        QByteArray option("--new-race");
        QByteArray folder("z\xE1vod");
        char *argv[] = {name.data(), option.data(), folder.data(), nullptr};
#ifdef Q_OS_WIN
        // The arguments come in UTF-16 there: every one is text.
        QCOMPARE(app::UnreadableArgument(3, argv), QString());
#else
        const CommandLine line = app::ReadCommandLine(3, argv);
        QCOMPARE(line.mode, Mode::Unreadable);
        // The message shows the argument with its non-UTF-8 byte escaped and gives its index in
        // argv, counting the program's name as 0.
        QVERIFY2(line.wrong.startsWith(u"Argument „z\\xE1vod“ (2. na příkazovém řádku) není text v kódování UTF-8"_qs),
                 qPrintable(line.wrong));
        // Nothing after the refusal is read: no new-race folder is set.
        QCOMPARE(line.newRaceFolder, QString());
#endif
        // A name as the system hands it to a program: UTF-8 on Linux, the
        // ANSI code page in a Windows program's argv.
        QByteArray good = u"Závod"_qs.toLocal8Bit();
        // toLocal8Bit gives the bytes this system would pass itself, so the same name must read
        // back as text on every system.
        char *goodArgv[] = {name.data(), option.data(), good.data(), nullptr};
        const CommandLine read = app::ReadCommandLine(3, goodArgv);
        QCOMPARE(read.mode, Mode::NewRace);
        QCOMPARE(read.newRaceFolder, u"Závod"_qs);
    }

    void argumentBytesText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Valid UTF-8 comes back as its text. Any byte that is not part of valid text, or is a
        // control byte, comes back as a \xNN escape, so both bytes of the overlong sequence are
        // escaped.
        QTest::newRow("ASCII") << QByteArray("zavod") << u"zavod"_qs;
        QTest::newRow("UTF-8") << QByteArray("Z\xC3\xA1vod \xE2\x82\xAC") << u"Závod €"_qs;
        QTest::newRow("Latin-2") << QByteArray("z\xE1vod") << u"z\\xE1vod"_qs;
        QTest::newRow("a cut sequence") << QByteArray("a\xC3") << u"a\\xC3"_qs;
        QTest::newRow("an overlong slash") << QByteArray("\xC0\xAF") << u"\\xC0\\xAF"_qs;
        QTest::newRow("a control byte") << QByteArray("a\x1B") << u"a\\x1B"_qs;
    }
    void argumentBytesText()
    {
        QFETCH(QByteArray, bytes);
        QTEST(app::ArgumentBytesText(bytes), "text");
    }

    // The real program asked for a folder named in Latin-2 bytes makes no
    // folder under another name: it says why and ends with exit code 2.
    void newRaceInBytesThatAreNotText()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows passes the arguments as UTF-16 text");
#else
        QTemporaryDir folder;
        QProcess shell;
        // The shell runs in an empty temporary folder, which is also the working folder of the
        // program it starts, so a folder made there would show up in it.
        shell.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale, so that the program reads its arguments as UTF-8 and the raw byte that
        // printf writes is not valid text.
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        shell.setProcessEnvironment(environment);
        // Bytes no QString holds: the shell hands them over.
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exec \"$0\" --new-race \"$(printf 'z\\341vod')\""),
                                                QStringLiteral(GPZ_BUILD_DIR "/gp_zeva")});
        // Waits up to two minutes, so that a hang fails here instead of blocking the run.
        QVERIFY(shell.waitForFinished(120000));
        QCOMPARE(shell.exitCode(), app::kWrongCommandLine);
        // Standard error must show the argument with its byte escaped.
        QVERIFY2(QString::fromUtf8(shell.readAllStandardError()).contains(u"z\\xE1vod"_qs), "the bytes named");
        // The folder must still be empty: no folder was made under any name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
#endif
    }

    // The help names every option, in Czech.
    void helpNamesEveryOption()
    {
        const QString help = app::HelpText();
        // Read with fromUtf8 because some option names contain non-ASCII letters.
        for (const char *option : {"--config SOUBOR", "--board", "--voice", "--web PORT|ADRESA:PORT",
                                   "--scale FAKTOR|auto", "--season-file SOUBOR", "--export SLOŽKA",
                                   "--season SOUBOR", "--new-race SLOŽKA", "-h, --help", "-v, --version"})
            QVERIFY2(help.contains(QString::fromUtf8(option)), option);
        QVERIFY(help.startsWith(u"Použití: gp_zeva"_qs));
        // Qt's own options are taken, not offered.
        QVERIFY(!help.contains(u"platform"_qs));
    }

    // The real program, without a display and without a platform named: what
    // needs no window answers and ends with its exit code, never with the
    // platform's error.
    void runsWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");   // a part of standard output
        QTest::addColumn<QString>("err");   // a part of standard error
        // The out and err columns hold parts the streams must contain; an empty one demands that
        // the stream stay empty. Exit code 0 is for answers, 2 for a refused command line and 1
        // for a mode that was read but failed.
        QTest::newRow("help") << QStringList{u"--help"_qs} << 0 << u"--season-file SOUBOR"_qs << QString();
        QTest::newRow("help, short") << QStringList{u"-h"_qs} << 0 << u"Použití: gp_zeva"_qs << QString();
        // GPZ_VERSION is pasted into the literal, so the output must hold the program's name, the
        // build's version and a newline.
        QTest::newRow("version") << QStringList{u"--version"_qs} << 0 << u"gp_zeva " GPZ_VERSION "\n"_qs
                                 << QString();
        QTest::newRow("unknown option") << QStringList{u"--konfig=x"_qs} << 2 << QString()
                                        << u"Neznámá volba „--konfig“.\n\nPoužití: gp_zeva"_qs;
        QTest::newRow("bad scale") << QStringList{u"--scale"_qs, u"9"_qs} << 2 << QString() << u"--scale"_qs;
        QTest::newRow("export without its folder") << QStringList{u"--export"_qs} << 1 << QString()
                                                   << u"Chybí složka: gp_zeva --export SLOŽKA"_qs;
        QTest::newRow("export of no race") << QStringList{u"--export"_qs, u"out"_qs} << 1 << QString()
                                           << u"Konfigurační soubor nebyl nalezen."_qs;
        // Only the missing file's name is looked for in standard error.
        QTest::newRow("season file missing") << QStringList{u"--season"_qs, u"chybi.txt"_qs} << 1 << QString()
                                             << u"chybi.txt"_qs;
        QTest::newRow("new race") << QStringList{u"--new-race"_qs, u"Závod"_qs} << 0 << u"Nový závod je připraven"_qs
                                  << QString();
    }
    void runsWithoutDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir folder;
        // Each row runs in its own temporary folder, which is removed when the row ends.
        const testsupport::ProgramRun run = Program(arguments, folder.path());
        // On failure the program's standard error is shown.
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QVERIFY2(run.out.contains(out), qPrintable(run.out));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // contains() of an empty string always holds, so the empty case is checked outright here.
        if (err.isEmpty())
            QCOMPARE(run.err, QString());
        if (out.isEmpty())
            QCOMPARE(run.out, QString());
        // Messages from Qt's platform layer would mean that the program tried to open a window.
        QVERIFY2(!run.err.contains(u"qt.qpa"_qs) && !run.err.contains(u"platform plugin"_qs), qPrintable(run.err));
    }
};

// No GUI application is made: the parser runs in this process, and the runs that need no window
// are separate processes.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
