// Grand Prix ZEVA: runs one race day of the kart race.

#include "board/BoardFeed.h"
#include "board/BoardSwitch.h"
#include "race/DataFiles.h"
#include "race/NewRace.h"
#include "race/Outside.h"
#include "race/RaceDay.h"
#include "race/RaceFiles.h"
#include "race/StopSignals.h"
#include "race/draw/DriverList.h"
#include "print/DayResults.h"
#include "print/ResultsPublisher.h"
#include "print/SeasonResults.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"
#include "screens/heat/HeatLayout.h"
#include "screens/main/MainScreen.h"
#include "ui/MessageBoxes.h"
#include "ui/QtDialogs.h"
#include "ui/ScaleOption.h"
#include "ui/Twips.h"
#include "web/PageAddress.h"
#include "web/PageServer.h"
#include "web/QrCode.h"
#include "voice/VoiceStart.h"

#include <QApplication>
#include <QDir>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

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

const QString kTitle = QStringLiteral("Grand Prix ZEVA");

// The line-ups and pictures compiled into the program.
race::NewRaceSources BuiltInSources()
{
    return {QStringLiteral(":/new-race/data"), QStringLiteral(":/new-race/images")};
}

void Print(FILE *stream, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// True when the option (as --option VALUE or --option=VALUE) is given;
// value is then what follows it, empty when nothing does.
bool OptionValue(const QStringList &arguments, const QString &option, QString *value)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        if (arg == option) {
            *value = arguments.value(i + 1);
            return true;
        }
        if (arg.startsWith(option + u'=')) {
            *value = arg.mid(option.size() + 1);
            return true;
        }
    }
    return false;
}

// Drops Qt's debug notes and warnings; passes on what is worse.
QtMessageHandler g_defaultMessages = nullptr;
void KeepSeriousMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg && g_defaultMessages)
        g_defaultMessages(type, context, message);
}

// gp_zeva --export FOLDER: writes the results of the race the configuration
// lookup finds into the folder, without a window.
int ExportFromCommandLine(const QString &folder)
{
    if (folder.isEmpty()) {
        Print(stderr, QStringLiteral("Chybí složka: gp_zeva --export SLOŽKA\n"));
        return 1;
    }
    const race::ConfigLookup lookup = race::FindConfig(QCoreApplication::arguments());
    if (!lookup.found && !lookup.named) {
        Print(stderr, QStringLiteral("Konfigurační soubor nebyl nalezen. Hledáno:\n%1\n")
                          .arg(lookup.searched.join(u'\n')));
        return 1;
    }
    // Only reads: beside a running program and on a read-only folder too.
    race::RaceResults results;
    QString error;
    if (!race::ReadRaceResults(lookup.path, &results, &error)) {
        Print(stderr, error + QLatin1Char('\n'));
        return 1;
    }
    if (!print::WriteDayResultFiles(results, folder, QDate::currentDate(), &error)) {
        Print(stderr, error + QLatin1Char('\n'));
        return 1;
    }
    return 0;
}

// gp_zeva --new-race FOLDER: creates the race folder and says how to start it.
int CreateRaceFromCommandLine(const QString &folder)
{
    if (folder.isEmpty()) {
        Print(stderr, QStringLiteral("Chybí složka: gp_zeva --new-race SLOŽKA\n"));
        return 1;
    }
    QString error;
    if (!race::CreateNewRace(folder, BuiltInSources(), &error)) {
        Print(stderr, error + QLatin1Char('\n'));
        return 1;
    }
    const QString absolute = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    const QString config = QDir::toNativeSeparators(race::RaceConfigFile(absolute));
    Print(stdout, QStringLiteral("Nový závod je připraven ve složce %1.\n"
                                 "Jezdce zapište do %2. %4\n"
                                 "Závod spusťte z jeho složky (aby se našly obrázky ve složce images):\n"
                                 "  cd \"%1\"\n"
                                 "  gp_zeva --config \"%3\"\n")
                      .arg(absolute, QDir::toNativeSeparators(race::DataFolder(race::NewRaceDataPrefix(absolute)).drivers()),
                           config, race::draw::DriversFormat()));
    return 0;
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

// gp_zeva --web PORT: the spectators' page on every network interface
// (--web ADDRESS:PORT: on that address only). A port that cannot be opened
// is said once; the race goes on without the page.
std::unique_ptr<web::PageServer> StartSpectatorsPage(const QStringList &arguments)
{
    QString value;
    if (!OptionValue(arguments, QStringLiteral("--web"), &value))
        return nullptr;
    const web::ListenOption listen = web::ParseListenOption(value);
    QString error = listen.error;
    auto page = std::make_unique<web::PageServer>();
    if (error.isEmpty() && page->start(listen.address, listen.port, &error)) {
        Print(stdout, web::ListenNotice(listen.address, page->pageAddress()));
        return page;
    }
    Print(stderr, error + QLatin1Char('\n'));
    ui::ShowMessage(nullptr, kTitle, error + QStringLiteral("\n\nZávod pokračuje bez ní."), ui::BoxIcon::Warning);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    // --new-race and --export need no screen: they run without a display too.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    QString newRaceFolder;
    if (OptionValue(rawArguments, QStringLiteral("--new-race"), &newRaceFolder)) {
        QCoreApplication app(argc, argv);
        OptionValue(QCoreApplication::arguments(), QStringLiteral("--new-race"), &newRaceFolder);
        return CreateRaceFromCommandLine(newRaceFolder);
    }
    QString seasonFile;   // --season FILE: the season's standings written beside it, like --export
    if (OptionValue(rawArguments, QStringLiteral("--season"), &seasonFile)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        g_defaultMessages = qInstallMessageHandler(KeepSeriousMessages);
        QGuiApplication app(argc, argv);
        OptionValue(QCoreApplication::arguments(), QStringLiteral("--season"), &seasonFile);
        return print::WriteSeasonFromCommandLine(seasonFile);
    }
    QString exportFolder;
    if (OptionValue(rawArguments, QStringLiteral("--export"), &exportFolder)) {
        // The PDF's text needs the fonts of a GUI application; no window is
        // opened, so no display either. Standard error carries the export's
        // own Czech messages only, not the platform's notes.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        g_defaultMessages = qInstallMessageHandler(KeepSeriousMessages);
        QGuiApplication app(argc, argv);
        OptionValue(QCoreApplication::arguments(), QStringLiteral("--export"), &exportFolder);
        return ExportFromCommandLine(exportFolder);
    }

    // --scale FACTOR or --scale auto: every screen drawn larger, in proportion.
    QString scaleText;
    const bool scaled = OptionValue(rawArguments, QStringLiteral("--scale"), &scaleText);
    const ui::ScaleChoice scale = ui::ParseScale(scaleText);
    if (scaled && !scale.valid) {
        Print(stderr, ui::ScaleError(scaleText));
        return 2;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gp_zeva"));
    if (scaled) {   // the heat screen, the largest, sets what fits
        const QSize heatScreen(heatlayout::kClientWidth, heatlayout::kClientHeight);
        const double factor = ui::ChosenScale(scale, heatScreen);
        if (const QString tooLarge = ui::ScaleTooLarge(factor, ui::AvailableScreenSize(), heatScreen);
            !tooLarge.isEmpty()) {
            Print(stderr, tooLarge);
            return 2;
        }
        ui::SetScale(factor);
    }
    // Qt's own dialogs in Czech and as large as the screens; a logout or
    // Ctrl+C leaves the data folder unlocked.
    ui::LoadQtCzech();
    ui::ScaleQtDialogs(ui::Scale());
    race::EndOnStopSignals();

    const race::ConfigLookup lookup = race::FindConfig(QCoreApplication::arguments());
    QString configPath = lookup.path;
    if (!lookup.named && !lookup.found) {
        const race::NewRaceOffer offer = race::OfferNewRace(lookup, BuiltInSources(), [](const QString &question) {
            return ui::AskOkCancel(nullptr, kTitle, question, ui::BoxIcon::Information);
        });
        if (!offer.created) {
            ui::ShowMessage(nullptr, kTitle, offer.error + QStringLiteral("\n\nProgram bude ukončen."),
                            ui::BoxIcon::Stop);
            return 1;
        }
        if (!offer.warning.isEmpty())
            ui::ShowMessage(nullptr, kTitle, offer.warning, ui::BoxIcon::Warning);
        QDir::setCurrent(offer.folder);
        configPath = offer.configPath;
    } else if (lookup.inUserFolder) {
        WorkInRaceFolderOf(lookup.path);
    }

    // The spectators' board: opened with --board or F2, and fed whether open
    // or not.
    BoardFeed boardFeed;
    BoardSwitch boardSwitch(boardFeed);
    app.installEventFilter(&boardSwitch);
    if (QCoreApplication::arguments().contains(QStringLiteral("--board")))
        boardSwitch.open();

    MainScreen mainScreen(race::SystemOutside(), configPath);
    mainScreen.setBoardFeed(&boardFeed);
    // The result files in the data folder follow every stored change, a
    // heat recovered at start-up included.
    print::ResultsPublisher publisher(mainScreen.raceDay(), &mainScreen);
    // The Czech announcer: F3, or --voice; it follows the board's feed and the
    // race day, a heat recovered at start-up included.
    const Voice voice(boardFeed, mainScreen.raceDay(), QCoreApplication::arguments().contains(QStringLiteral("--voice")));
    // The page runs before start-up rides a heat recovered after a crash.
    const std::unique_ptr<web::PageServer> page = StartSpectatorsPage(QCoreApplication::arguments());
    if (page) {
        // The page shows what the board shows; the board shows the page's
        // address and its QR code.
        page->publish(boardFeed.content());
        QObject::connect(&boardFeed, &BoardFeed::changed, page.get(),
                         [&boardFeed, served = page.get()] { served->publish(boardFeed.content()); });
        const QString address = page->pageAddress();
        boardSwitch.setPageAddress(address, web::QrCodeImage(address));
    }
    if (!mainScreen.start())
        return 1;
    publisher.refreshIfOlderThanRace();
    if (qEnvironmentVariableIsSet("GP_ZEVA_QUIT_AFTER_PAINT"))
        mainScreen.installEventFilter(new QuitAfterFirstPaint(&mainScreen));
    mainScreen.show();

    return QApplication::exec();
}
