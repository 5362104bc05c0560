#pragma once
// Keeps the folder "vysledky" in the data folder current: after the draw,
// every stored heat, the decision and the closing of the race it writes the
// day's result files again (see DayResults.h). It works a moment after the
// change, once the screen that follows it is shown; changes in a row make
// one refresh. It only reads the race; a failure is told to the operator once
// and never stops the race, and the next change tries again.

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <functional>

class QTimer;

namespace race {
class RaceDay;
} // namespace race

namespace print {

class ResultsPublisher : public QObject
{
    Q_OBJECT
public:
    using Today = std::function<QDate()>;

    // Listens to day, which has to outlive the publisher. Messages are shown
    // over messageParent; delayMs is the wait after a change.
    ResultsPublisher(const race::RaceDay &day, QWidget *messageParent, Today today = {},
                     int delayMs = kDefaultDelayMs, QObject *parent = nullptr);
    ~ResultsPublisher() override;

    QString folder() const;
    bool refreshPending() const;

    // Writes the files now, and the season's sheet when the day is in a
    // season; false when the day's files could not be written (a season that
    // cannot be written is told as the season's).
    bool refreshNow();

    // At start-up: writes the files again when the folder lacks them or
    // they are older than one of the race's state files (the program ended
    // between a change and its refresh). Nothing before the draw.
    void refreshIfOlderThanRace();

    static constexpr int kDefaultDelayMs = 300;

signals:
    void refreshed(bool ok);

private:
    void requestRefresh();
    void refreshSeason();

    const race::RaceDay &m_day;
    int m_listener = 0;
    QPointer<QWidget> m_messageParent;
    Today m_today;
    QTimer *m_timer = nullptr;
    bool m_failureTold = false;
    bool m_seasonFailureTold = false;
};

} // namespace print
