/*
 * Formats whole hundredths of a second through one split into minutes, seconds and hundredths. The
 * screen forms pad every part, while the gap and export forms drop leading parts that are zero.
 */
#include "race/TimeFormat.h"

namespace race {

namespace {

struct TimeParts {
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t hundredths = 0;
};

TimeParts Split(std::int64_t hundredths)
{
    // 8345 splits into 1 minute, 23 seconds and 45 hundredths; minutes are not wrapped at 60.
    return {hundredths / 6000, (hundredths / 100) % 60, hundredths % 100};
}

QString TwoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString FormatRaceTime(std::int64_t hundredths)
{
    const TimeParts t = Split(hundredths);
    return TwoDigits(t.minutes) + u':' + TwoDigits(t.seconds) + u':' + TwoDigits(t.hundredths);
}

QString FormatRaceClock(std::int64_t ms)
{
    return FormatRaceTime(ms < 0 ? 0 : ms / 10);
}

QString FormatTimeGap(std::int64_t hundredths)
{
    // A rider listed behind a faster one can only come from a hand-edited
    // file; say "-" then rather than print a minus inside the parts.
    QString text = hundredths < 0 ? QStringLiteral("- ") : QStringLiteral("+ ");
    const std::int64_t h = hundredths < 0 ? -hundredths : hundredths;
    const TimeParts t = Split(h);
    const bool overMinute = h > 5900;  // more than 59 seconds
    if (overMinute)
        text += TwoDigits(t.minutes) + u':';
    // Seconds appear from one whole second on and are unpadded below a minute, so 520 gives "+
    // 5:20" and 45 gives "+ 45".
    if (h >= 100)
        text += (overMinute ? TwoDigits(t.seconds) : QString::number(t.seconds)) + u':';
    text += TwoDigits(t.hundredths);
    return text;
}

QString FormatExportTime(std::int64_t hundredths)
{
    const TimeParts t = Split(hundredths < 0 ? 0 : hundredths);
    const QString fraction = u',' + TwoDigits(t.hundredths);
    if (t.minutes == 0)
        return QString::number(t.seconds) + fraction;
    return QString::number(t.minutes) + u':' + TwoDigits(t.seconds) + fraction;
}

QString FormatExportGap(std::int64_t hundredths)
{
    // The sign goes on the magnitude, so -65 gives "-0,65" instead of being clamped to 0.
    return (hundredths < 0 ? u'-' : u'+') + FormatExportTime(hundredths < 0 ? -hundredths : hundredths);
}

} // namespace race
