// Grand Prix ZEVA: runs one race day of the kart race.

#include "app/CommandLine.h"
#include "app/RaceWindows.h"
#include "app/WindowlessModes.h"

int main(int argc, char *argv[])
{
    // Read before any application object exists: what needs no window runs
    // without a display, and no platform is opened just to say how to call
    // the program.
    const app::CommandLine line = app::ReadCommandLine(argc, argv);
    switch (line.mode) {
    case app::Mode::Help:
        app::Print(stdout, app::HelpText());
        return 0;
    case app::Mode::Version:
        app::Print(stdout, app::VersionText());
        return 0;
    case app::Mode::Wrong:
        app::Print(stderr, line.wrong + QStringLiteral("\n\n") + app::HelpText());
        return app::kWrongCommandLine;
    case app::Mode::Unreadable:
        app::Print(stderr, line.wrong + QLatin1Char('\n'));
        return app::kWrongCommandLine;
    case app::Mode::NewRace:
        return app::RunNewRace(argc, argv);
    case app::Mode::Season:
        return app::RunSeasonExport(argc, argv);
    case app::Mode::Export:
        return app::RunExport(argc, argv);
    case app::Mode::Race:
        break;
    }
    return app::RunRace(argc, argv, line);
}
