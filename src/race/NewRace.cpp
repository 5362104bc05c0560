/*
 * Creates a new race in a folder that is absent or empty. It makes the data and images folders,
 * writes a configuration naming the data folder relatively, and adds an empty drivers file. It
 * then copies the lineup files and the .jpg pictures from the given sources. If any step fails,
 * the folder is put back as found. OfferNewRace asks the operator, picks a free folder under
 * Documents and creates the race there. It then records the race in the user configuration, where
 * a failure only yields a warning.
 */
#include "race/NewRace.h"

#include "race/DataFiles.h"
#include "race/FileWrites.h"
#include "race/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace race {

namespace {

// The smallest rider count with a lineup file; files from this count through kMaxRiders are
// copied.
constexpr int kFirstLineup = 2;

// Line 2 of a new race's configuration: its data folder, beside it.
const QString kRelativeDataFolder = QStringLiteral("data/");

// True when nothing is at the path, or when it is a folder with no entries, hidden and system ones
// included. A link leading nowhere is neither, so it gives false.
bool IsAbsentOrEmpty(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.exists() && !info.isSymLink())
        return true;
    return info.isDir() && QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// The configuration as it reads back: Windows-1250 when that holds every
// character of it, else UTF-8 with its byte-order mark (a data folder whose
// path has letters the code page lacks).
QByteArray ConfigBytes(const QStringList &lines)
{
    // FitsCp1250 is checked over all lines joined, so a single character outside the code page
    // switches the whole file to UTF-8.
    if (FitsCp1250(lines.join(QString())))
        return JoinLines(lines);
    // These three bytes are the UTF-8 byte-order mark; each line then follows in UTF-8 ending in
    // CR LF.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool WriteConfig(const QString &path, const QString &dataDir, QString *error)
{
    return WriteFileBytes(path, ConfigBytes(NewRaceConfigLines(dataDir)), error);
}

// Why a new race cannot be made in folder: something other than an empty
// folder is in its place. Empty when it can.
QString FolderInTheWay(const QString &folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    // Checked in this order: a broken link, then a file, then a non-empty folder, so each case
    // gets its own message.
    if (info.isSymLink() && !info.exists())
        return QStringLiteral("Na místě složky \u201E%1\u201C je symbolický odkaz, který nikam nevede; "
                              "nový závod do něj nelze založit. Zvolte jinou složku.")
            .arg(shown);
    if (info.exists() && !info.isDir())
        return QStringLiteral("Na místě složky \u201E%1\u201C je soubor; nový závod do něj nelze "
                              "založit. Zvolte jinou složku.")
            .arg(shown);
    if (!IsAbsentOrEmpty(folder))
        return QStringLiteral("Složka \u201E%1\u201C už existuje a není prázdná; nový závod "
                              "do ní nelze založit. Zvolte novou nebo prázdnou složku.")
            .arg(shown);
    return {};
}

// Every file of the new race, written in turn; the first failure ends it.
bool WriteRaceFiles(const QString &folder, const NewRaceSources &sources, QString *error)
{
    const DataFolder data(NewRaceDataPrefix(folder));
    const QString dataDir = data.prefix();
    const QString imagesDir = folder + QStringLiteral("/images/");
    // MakeFolder also creates missing parents, so this is where an absent race folder comes into
    // being.
    if (!MakeFolder(dataDir, error) || !MakeFolder(imagesDir, error))
        return false;
    // The data folder relative to the configuration: a copy of the race
    // folder uses its own data, never the original's.
    if (!WriteConfig(RaceConfigFile(folder), kRelativeDataFolder, error))
        return false;
    // The drivers file starts with no lines.
    if (!WriteLines(data.drivers(), {}, error))
        return false;
    // Each lineup keeps its file name in the data folder; one missing or unreadable source ends
    // the whole creation.
    for (int riders = kFirstLineup; riders <= kMaxRiders; ++riders) {
        const QString name = files::Lineup(riders);
        if (!CopyFileReplacing(sources.lineupDir + QLatin1Char('/') + name, data.lineup(riders), error))
            return false;
    }
    // Only files matching *.jpg are taken, sorted by name, and at least one must be present.
    const QStringList pictures = QDir(sources.imagesDir).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    if (pictures.isEmpty()) {
        *error = QStringLiteral("Obrázky pro nový závod chybí (\u201E%1\u201C).")
                     .arg(QDir::toNativeSeparators(sources.imagesDir));
        return false;
    }
    for (const QString &picture : pictures) {
        if (!CopyFileReplacing(sources.imagesDir + QLatin1Char('/') + picture, imagesDir + picture, error))
            return false;
    }
    return true;
}

} // namespace

QStringList NewRaceConfigLines(const QString &dataDir)
{
    return {QStringLiteral("5"), dataDir, QStringLiteral("1")};
}

QString RaceConfigFile(const QString &folder)
{
    return folder + QLatin1Char('/') + files::Config();
}

QString NewRaceDataPrefix(const QString &folder)
{
    return folder + u'/' + kRelativeDataFolder;
}

bool CreateNewRace(const QString &folder, const NewRaceSources &sources, QString *error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (const QString problem = FolderInTheWay(absolute); !problem.isEmpty()) {
        *error = problem;
        return false;
    }
    // Recorded before writing, because WriteRaceFiles creates the folder and the cleanup must know
    // whether to remove it or only empty it.
    const bool existed = QFileInfo::exists(absolute);
    if (WriteRaceFiles(absolute, sources, error))
        return true;
    // Leave the folder as it was found: absent, or empty.
    QDir dir(absolute);
    // Removal results are not checked; error keeps the message of the write that failed.
    if (!existed) {
        dir.removeRecursively();
    } else {
        for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            QFileInfo(dir.filePath(entry)).isDir() ? QDir(dir.filePath(entry)).removeRecursively()
                                                    : dir.remove(entry);
    }
    return false;
}

QString FreeRaceFolder(const QString &base)
{
    // Example: when base holds files and "base 2" is absent, "base 2" is returned. Numbering
    // starts at 2 and stops only at a free name.
    if (IsAbsentOrEmpty(base))
        return base;
    for (int number = 2;; ++number) {
        const QString candidate = QStringLiteral("%1 %2").arg(base).arg(number);
        if (IsAbsentOrEmpty(candidate))
            return candidate;
    }
}

QString NoConfigMessage(const ConfigLookup &lookup)
{
    QString text = QStringLiteral("Konfigurační soubor nebyl nalezen. Hledán byl zde:");
    for (const QString &place : lookup.searched)
        text += QStringLiteral("\n  ") + QDir::toNativeSeparators(place);
    text += QStringLiteral("\n\nProgram spusťte s volbou --config CESTA, nebo založte nový "
                           "závod příkazem gp_zeva --new-race SLOŽKA.");
    return text;
}

NewRaceOffer OfferNewRace(const ConfigLookup &lookup, const NewRaceSources &sources,
                          const std::function<bool(const QString &question)> &ask)
{
    NewRaceOffer offer;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    offer.folder = FreeRaceFolder(documents + QStringLiteral("/Grand Prix ZEVA"));
    const QString question = QStringLiteral("Konfigurační soubor nebyl nalezen.\n\n"
                                            "Založit nový závod ve složce %1?")
                                 .arg(QDir::toNativeSeparators(offer.folder));
    // Declining leaves created false and sets error to the message listing the places searched.
    if (!ask(question)) {
        offer.error = NoConfigMessage(lookup);
        return offer;
    }
    // offer.error then carries CreateNewRace's message, and the half-made folder has already been
    // cleaned up.
    if (!CreateNewRace(offer.folder, sources, &offer.error))
        return offer;
    const QString userConfig = UserConfigPath();
    const QString userFolder = QFileInfo(userConfig).absolutePath();
    QString reason;
    // The user configuration names the absolute data folder, unlike the relative one inside the
    // race folder. WriteConfig runs only when its folder could be made, and a failure of either
    // leaves reason non-empty.
    if (MakeFolder(userFolder, &reason))
        WriteConfig(userConfig, NewRaceDataPrefix(offer.folder), &reason);
    // A failure to record the race for later starts does not undo it. It only becomes a warning
    // telling the operator to pass --config with the race's own configuration.
    if (!reason.isEmpty())
        offer.warning = reason + QStringLiteral("\n\nPříště spusťte závod volbou --config \u201E%1\u201C.")
                                     .arg(QDir::toNativeSeparators(RaceConfigFile(offer.folder)));
    offer.created = true;
    // configPath is the race folder's own configuration, whether or not the user configuration was
    // written.
    offer.configPath = RaceConfigFile(offer.folder);
    return offer;
}

} // namespace race
