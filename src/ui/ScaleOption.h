#pragma once
// The screens' scale factor as the operator gives it with --scale: a number
// ("1.5" or "1,5") or "auto", the largest factor at which a screen of a given
// designed size fits in nine tenths of the display.

#include <QSize>
#include <QString>

namespace ui {

inline constexpr double kSmallestScale = 0.5;
inline constexpr double kLargestScale = 4.0;

struct ScaleChoice {
    bool valid = false;
    bool automatic = false;
    double factor = 1.0;   // when not automatic
};

// A factor from kSmallestScale to kLargestScale, with a decimal point or a
// decimal comma, or "auto"; anything else is not valid.
ScaleChoice ParseScale(const QString &text);

// The Czech message for a value ParseScale does not take, ending in a newline.
QString ScaleError(const QString &text);

// The largest factor, rounded down to a multiple of 0.05, at which a client
// area of designedTwips fits in nine tenths of available (logical pixels) in
// both directions. Never below 1: a display too small for even the designed
// size keeps the designed size, as without the option. Never above
// kLargestScale.
double AutoScale(const QSize &available, const QSize &designedTwips);

// The largest factor, rounded down to a multiple of 0.05, at which a window
// whose client area is designedTwips, with room for its frame, fits in
// available (logical pixels) in both directions.
double LargestFittingScale(const QSize &available, const QSize &designedTwips);

// Why a factor above 1 cannot be used on a display of available size: a
// window of designedTwips would not fit and some of its controls would lie
// off the screen. The Czech message names the largest factor that fits and
// ends in a newline; empty when the factor fits (and for factors up to 1,
// the designed size, which is used without the option as well).
QString ScaleTooLarge(double factor, const QSize &available, const QSize &designedTwips);

// The factor chosen: the given one, or for "auto" the one that fits the
// primary screen's available area.
double ChosenScale(const ScaleChoice &choice, const QSize &designedTwips);

// The primary screen's available area in logical pixels; empty without one.
QSize AvailableScreenSize();

} // namespace ui
