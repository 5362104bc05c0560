#include "app/RaceWindows.h"

#include "app/BuiltIn.h"
#include "board/BoardFeed.h"
#include "board/BoardFollower.h"
#include "board/ScreenState.h"
#include "board/BoardSwitch.h"
#include "print/ResultsPublisher.h"
#include "race/NewRace.h"
#include "race/Outside.h"
#include "race/SystemOutside.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/StopSignals.h"
#include "screens/heat/HeatLayout.h"
#include "screens/main/MainScreen.h"
#include "ui/MessageBoxes.h"
#include "ui/QtDialogs.h"
#include "ui/ScaleOption.h"
#include "ui/Twips.h"
#include "voice/VoiceStart.h"
#include "web/PageAddress.h"
#include "web/PageServer.h"
#include "web/QrCode.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <memory>
#include <optional>

namespace app {

namespace {

const QString kTitle = QStringLiteral("Grand Prix ZEVA");

// Start-up measuring aid: with GP_ZEVA_QUIT_AFTER_PAINT set the program ends
// right after the main screen has first been painted.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

// --scale FACTOR or --scale auto: every screen drawn larger, in proportion;
// the heat screen, the largest, sets what fits. The factor, or the Czech
// message why it cannot be taken.
struct ScaleCheck {
    double factor = 1.0;
    QString refused;
};
ScaleCheck ChooseScale(const ui::ScaleChoice &choice)
{
    const QSize heatScreen(heatlayout::kClientWidth, heatlayout::kClientHeight);
    const double factor = ui::ChosenScale(choice, heatScreen);
    return {factor, ui::ScaleTooLarge(factor, ui::AvailableScreenSize(), heatScreen)};
}

// The race a configuration belongs to works from the folder above its data
// folder, where its pictures are.
void WorkInRaceFolderOf(const QString &configPath)
{
    race::Config config;
    QString error;
    if (!race::ReadConfig(configPath, &config, &error))
        return;
    QDir raceFolder(config.dataDir);
    if (raceFolder.cdUp() && raceFolder.exists(QStringLiteral("images")))
        QDir::setCurrent(raceFolder.path());
}

// The configuration the race runs on: the one named or found, else a new
// race offered to the operator; nothing when the operator declines or it
// cannot be made.
std::optional<QString> RaceConfiguration(const QString &named)
{
    const race::ConfigLookup lookup = race::FindConfig(named);
    if (lookup.named || lookup.found) {
        if (lookup.inUserFolder)
            WorkInRaceFolderOf(lookup.path);
        return lookup.path;
    }
    const race::NewRaceOffer offer = race::OfferNewRace(lookup, BuiltInSources(), [](const QString &question) {
        return ui::AskOkCancel(nullptr, kTitle, question, ui::BoxIcon::Information);
    });
    if (!offer.created) {
        ui::ShowMessage(nullptr, kTitle, offer.error + QStringLiteral("\n\nProgram bude ukončen."), ui::BoxIcon::Stop);
        return std::nullopt;
    }
    if (!offer.warning.isEmpty())
        ui::ShowMessage(nullptr, kTitle, offer.warning, ui::BoxIcon::Warning);
    QDir::setCurrent(offer.folder);
    return offer.configPath;
}

// --web PORT: the spectators' page on every network interface (--web
// ADDRESS:PORT: on that address only), showing what the board shows; the
// board shows its address and QR code. A port that cannot be opened is said
// once; the race goes on without the page.
std::unique_ptr<web::PageServer> StartSpectatorsPage(const QString &listenText, BoardFeed &feed,
                                                      BoardSwitch &board)
{
    const web::ListenOption listen = web::ParseListenOption(listenText);
    QString error = listen.error;
    auto page = std::make_unique<web::PageServer>();
    if (!error.isEmpty() || !page->start(listen.address, listen.port, &error)) {
        Print(stderr, error + QLatin1Char('\n'));
        ui::ShowMessage(nullptr, kTitle, error + QStringLiteral("\n\nZávod pokračuje bez ní."), ui::BoxIcon::Warning);
        return nullptr;
    }
    Print(stdout, web::ListenNotice(listen.address, page->pageAddress()));
    page->publish(feed.content());
    QObject::connect(&feed, &BoardFeed::changed, page.get(),
                     [&feed, served = page.get()] { served->publish(feed.content()); });
    const QString address = page->pageAddress();
    board.setPageAddress(address, web::QrCodeImage(address), web::ListenPlace(listen.address));
    return page;
}

} // namespace

int RunRace(int &argc, char **argv, const CommandLine &given)
{
    const ui::ScaleChoice scale = ui::ParseScale(given.scaleText);
    if (given.scale && !scale.valid) {
        Print(stderr, ui::ScaleError(given.scaleText));
        return kWrongCommandLine;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gp_zeva"));
    const CommandLine line = ParseCommandLine(QCoreApplication::arguments());
    if (given.scale) {
        const ScaleCheck check = ChooseScale(scale);
        if (!check.refused.isEmpty()) {
            Print(stderr, check.refused);
            return kWrongCommandLine;
        }
        ui::SetScale(check.factor);
    }
    // Qt's own dialogs in Czech and as large as the screens; a logout or
    // Ctrl+C leaves the data folder unlocked.
    ui::LoadQtCzech();
    ui::ScaleQtDialogs(ui::Scale());
    race::EndOnStopSignals();

    // Named from the folder the program was started in, which the race's
    // configuration may change.
    const QString seasonFile = line.seasonFile.isEmpty() ? QString() : QFileInfo(line.seasonFile).absoluteFilePath();
    const std::optional<QString> configPath = RaceConfiguration(line.config);
    if (!configPath)
        return 1;

    // The spectators' board: opened with --board or F2, and fed whether open
    // or not.
    BoardFeed boardFeed;
    BoardSwitch boardSwitch(boardFeed);
    application.installEventFilter(&boardSwitch);
    if (line.board)
        boardSwitch.open();

    const race::Outside outside = race::SystemOutside();
    MainScreen mainScreen(outside, *configPath);
    mainScreen.setSeasonFile(seasonFile);
    // What the operator has on screen, as the screens tell it.
    ScreenState screenState;
    screenState.follow(mainScreen);
    // The board follows the race day (what is stored) and what the operator
    // has on screen.
    const BoardFollower boardFollower(mainScreen.raceDay(), screenState, boardFeed, *outside.clock);
    // The result files in the data folder follow every stored change, a
    // heat recovered at start-up included.
    print::ResultsPublisher publisher(mainScreen.raceDay(), &mainScreen);
    // The Czech announcer: F3, or --voice; it follows what is on screen and
    // the race day, a heat recovered at start-up included.
    const Voice voice(screenState, mainScreen.raceDay(), line.voice);
    // The page runs before start-up rides a heat recovered after a crash.
    const std::unique_ptr<web::PageServer> page =
        line.web ? StartSpectatorsPage(line.webListen, boardFeed, boardSwitch) : nullptr;
    if (!mainScreen.start())
        return 1;
    publisher.refreshIfOlderThanRace();
    if (qEnvironmentVariableIsSet("GP_ZEVA_QUIT_AFTER_PAINT"))
        mainScreen.installEventFilter(new QuitAfterFirstPaint(&mainScreen));
    mainScreen.show();
    return QApplication::exec();
}

} // namespace app
