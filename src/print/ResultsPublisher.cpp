/*
 * Keeps the day's result folder written after stored changes. A listener on the race day starts a
 * single-shot timer. Its timeout calls refreshNow, which writes the day's files, then the season's
 * PDF, and emits refreshed. Failures of the day and of the season are each told once, until a
 * write of that kind succeeds again. refreshIfOlderThanRace compares file times at start-up to
 * catch a refresh that never ran.
 */
#include "print/ResultsPublisher.h"

#include "print/DayResults.h"
#include "print/SeasonResults.h"
#include "race/RaceDay.h"
#include "race/ResetFiles.h"
#include "race/results/ResultsExport.h"
#include "race/results/ResultsModel.h"
#include "ui/MessageBoxes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace print {

ResultsPublisher::ResultsPublisher(const race::RaceDay &day, QWidget *messageParent, Today today,
                                   int delayMs, QObject *parent)
    : QObject(parent)
    , m_day(day)
    , m_messageParent(messageParent)
    , m_today(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(delayMs);
    connect(m_timer, &QTimer::timeout, this, &ResultsPublisher::refreshNow);

    m_listener = day.addChangeListener([this](race::RaceChange change, int) {
        // A reset counts as a stored change but starts no refresh.
        if (race::IsStoredChange(change) && change != race::RaceChange::Reset)
            requestRefresh();
    });
}

ResultsPublisher::~ResultsPublisher()
{
    // Without this the day would keep calling a listener that captures a deleted publisher.
    m_day.removeChangeListener(m_listener);
}

QString ResultsPublisher::folder() const
{
    return m_day.folder().results();
}

bool ResultsPublisher::refreshPending() const
{
    return m_timer->isActive();
}

void ResultsPublisher::refreshIfOlderThanRace()
{
    if (!m_day.hasStartList())
        return;
    // The oldest file of the set against the newest state file.
    const QFileInfoList shown = QDir(folder()).entryInfoList(QDir::Files);
    QDateTime oldestShown;
    // A folder with no files at all counts as incomplete before any name is checked.
    bool complete = !shown.isEmpty();
    // The expected names come from the results as they stand, plus the PDF; the first one missing
    // ends the scan.
    for (const QString &name : race::ResultFileNames(race::BuildRaceResults(m_day)) + QStringList{race::files::ResultsPdf()}) {
        const QFileInfo info(QDir(folder()).filePath(name));
        if (!info.isFile()) {
            complete = false;
            break;
        }
        if (!oldestShown.isValid() || info.lastModified() < oldestShown)
            oldestShown = info.lastModified();
    }
    // An incomplete set is older by definition; otherwise any state file modified after the oldest
    // result file makes it older.
    bool older = !complete;
    for (const QString &name : race::StateFileNames()) {
        const QFileInfo state(m_day.folder().file(name));
        if (!older && state.isFile() && state.lastModified() > oldestShown)
            older = true;
    }
    if (older)
        refreshNow();
}

void ResultsPublisher::requestRefresh()
{
    // A refresh already waiting covers this change too.
    if (!m_timer->isActive())
        m_timer->start();
}

bool ResultsPublisher::refreshNow()
{
    // Stopping the timer lets a direct call stand for a refresh that was still waiting.
    m_timer->stop();
    QString error;
    const bool ok = WriteDayResults(m_day, folder(), m_today(), &error);
    if (ok) {
        m_failureTold = false;
    } else if (!m_failureTold) {
        m_failureTold = true;
        ui::ShowNotice(m_messageParent, QStringLiteral("Grand Prix ZEVA"),
                        QStringLiteral("Výsledky dne nelze uložit do složky %1.\n%2\n\n"
                                       "Závod pokračuje; výsledky se uloží znovu po další změně.")
                            .arg(QDir::toNativeSeparators(folder()), error),
                        ui::BoxIcon::Warning);
    }
    // The season's sheet goes into the same folder: when the day's files
    // cannot be written there, that is told already.
    if (ok)
        refreshSeason();
    emit refreshed(ok);
    return ok;
}

// With a season naming the day, the season's sheet goes beside the day's.
// What fails there is the season's, told as the season's: the day's own
// files are written all the same.
void ResultsPublisher::refreshSeason()
{
    QString error;
    // This is also true when the day belongs to no season, which clears the flag the same way.
    if (WriteSeasonPdfOf(m_day.configPath(), m_day.seasonFile(), folder(), m_today(), &error)) {
        m_seasonFailureTold = false;
        return;
    }
    if (m_seasonFailureTold)
        return;
    m_seasonFailureTold = true;
    ui::ShowNotice(m_messageParent, QStringLiteral("Grand Prix ZEVA"),
                    QStringLiteral("Pořadí sezóny nelze uložit do složky %1.\n%2\n\n"
                                   "Výsledky dne se ukládají dál; pořadí sezóny se zkusí uložit znovu "
                                   "po další změně.")
                        .arg(QDir::toNativeSeparators(folder()), error),
                    ui::BoxIcon::Warning);
}

} // namespace print
