#pragma once
// The program's command line, read in one place: every option the program
// takes, what it was given, and the Czech help. Each option is written
// --option VALUE or --option=VALUE (a single dash does as well); an option
// given twice counts as first given.

#include <QString>
#include <QStringList>

#include <cstdio>

namespace app {

// What the program is to do, as the command line decides it. Help, version
// and a wrong command line come first; of the modes without a window
// --new-race comes before --season, and --season before --export.
enum class Mode {
    Race,       // the race day's windows
    Help,       // --help: the options, on standard output, exit 0
    Version,    // --version: the version, on standard output, exit 0
    Wrong,      // an unknown option or argument: the help on standard error, exit 2
    Unreadable, // an argument that is not text the file system takes back as given: the why on standard error, exit 2
    NewRace,    // --new-race FOLDER
    Season,     // --season FILE: the season's results written beside it
    Export,     // --export FOLDER
};

struct CommandLine {
    Mode mode = Mode::Race;
    QString wrong;          // Mode::Wrong, Mode::Unreadable: what was wrong, in Czech
    QString config;         // --config FILE; empty when not given
    QString exportFolder;   // --export FOLDER (empty when given without one)
    QString newRaceFolder;  // --new-race FOLDER
    QString seasonExport;   // --season FILE
    QString seasonFile;     // --season-file FILE: the season the champion's screen shows
    bool board = false;     // --board: the spectators' board opened at start
    bool voice = false;     // --voice: the announcer on at start
    bool web = false;       // --web given
    QString webListen;      // its value: PORT or ADDRESS:PORT
    bool scale = false;     // --scale given
    QString scaleText;      // its value: a factor or "auto"
};

// Reads the command line; arguments include the program's name first. Qt's
// own options for a windowed program (-platform NAME, -style NAME, …) are
// taken and left to Qt.
CommandLine ParseCommandLine(const QStringList &arguments);

// The arguments as the operating system passed them, before an application
// object exists to read them (on Windows in UTF-16, whatever the code page).
QStringList RawArguments(int argc, char **argv);

// An argument's bytes as the operator can read them: UTF-8 as text, any
// other byte as \xNN ("z\xE1vod").
QString ArgumentBytesText(const QByteArray &bytes);

// Why an argument cannot be taken (on Linux: bytes that are not UTF-8, such
// as a folder named in Latin-2, which Qt would read with a replacement
// character and so name another file); empty when every one can.
QString UnreadableArgument(int argc, char **argv);

// The command line of main(): Mode::Unreadable with its message when an
// argument cannot be taken, else ParseCommandLine of RawArguments.
CommandLine ReadCommandLine(int argc, char **argv);

// The Czech help: how to start the program and every option, one a line.
QString HelpText();
// "gp_zeva 1.0": the program's name and version.
QString VersionText();

// The exit code of a command line that could not be read.
inline constexpr int kWrongCommandLine = 2;

// Writes text to stream in the system's encoding, at once.
void Print(FILE *stream, const QString &text);

} // namespace app
