#include "app/WindowlessModes.h"

#include "app/BuiltIn.h"
#include "app/CommandLine.h"
#include "print/DayResults.h"
#include "print/SeasonResults.h"
#include "race/DataFiles.h"
#include "race/NewRace.h"
#include "race/RaceFiles.h"
#include "race/draw/DriverList.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdlib>

namespace app {

namespace {

// Drops Qt's debug notes and warnings. A fatal one (a platform that cannot
// start) ends the mode with its message and exit code 1, not an abort.
QtMessageHandler g_defaultMessages = nullptr;
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        Print(stderr, QStringLiteral("Soubory nelze zapsat: Qt nemůže pokračovat (%1).\n").arg(message));
        std::_Exit(1);
    }
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg && g_defaultMessages)
        g_defaultMessages(type, context, message);
}

// Qt's -platform NAME (also --platform, =NAME) taken out of the arguments:
// these modes paint without a window on the offscreen platform, whichever
// one the command line names, and a named one that cannot start (xcb with
// no display) would abort the program.
void DropPlatformOption(int &argc, char **argv)
{
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const QByteArray name = argument.mid(argument.startsWith("--") ? 2 : 1);
        if (i > 0 && argument.startsWith('-') && name == "platform") {
            ++i;   // its value too
            continue;
        }
        if (i > 0 && argument.startsWith('-') && name.startsWith("platform="))
            continue;
        argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

// The PDF's text needs the fonts of a GUI application; no window is opened,
// so no display either. Standard error carries the program's own Czech
// messages only, not the platform's notes.
void PaintWithoutDisplay(int &argc, char **argv)
{
    DropPlatformOption(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultMessages = qInstallMessageHandler(KeepSeriousMessages);
}

int Failed(const QString &message)
{
    Print(stderr, message + QLatin1Char('\n'));
    return 1;
}

} // namespace

int RunNewRace(int &argc, char **argv)
{
    const QCoreApplication application(argc, argv);
    const QString folder = ParseCommandLine(QCoreApplication::arguments()).newRaceFolder;
    if (folder.isEmpty())
        return Failed(QStringLiteral("Chybí složka: gp_zeva --new-race SLOŽKA"));
    QString error;
    if (!race::CreateNewRace(folder, BuiltInSources(), &error))
        return Failed(error);
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString config = QDir::toNativeSeparators(race::RaceConfigFile(absolute));
    Print(stdout, QStringLiteral("Nový závod je připraven ve složce %1.\n"
                                 "Jezdce zapíšete po spuštění v okně \u201EPřihlášky jezdců\u201C, nebo je zapište do %2. %4\n"
                                 "Závod spusťte z jeho složky (aby se našly obrázky ve složce images):\n"
                                 "  cd \"%1\"\n"
                                 "  gp_zeva --config \"%3\"\n")
                      .arg(absolute, QDir::toNativeSeparators(race::DataFolder(race::NewRaceDataPrefix(absolute)).drivers()),
                           config, race::draw::DriversFormat()));
    return 0;
}

int RunSeasonExport(int &argc, char **argv)
{
    PaintWithoutDisplay(argc, argv);
    const QGuiApplication application(argc, argv);
    return print::WriteSeasonFromCommandLine(ParseCommandLine(QCoreApplication::arguments()).seasonExport);
}

int RunExport(int &argc, char **argv)
{
    PaintWithoutDisplay(argc, argv);
    const QGuiApplication application(argc, argv);
    const CommandLine line = ParseCommandLine(QCoreApplication::arguments());
    if (line.exportFolder.isEmpty())
        return Failed(QStringLiteral("Chybí složka: gp_zeva --export SLOŽKA"));
    const race::ConfigLookup lookup = race::FindConfig(line.config);
    if (!lookup.found && !lookup.named)
        return Failed(QStringLiteral("Konfigurační soubor nebyl nalezen. Hledáno:\n%1").arg(lookup.searched.join(u'\n')));
    race::RaceResults results;
    QString error;
    if (!race::ReadRaceResults(lookup.path, &results, &error)
        || !print::WriteDayResultFiles(results, line.exportFolder, QDate::currentDate(), &error))
        return Failed(error);
    return 0;
}

} // namespace app
