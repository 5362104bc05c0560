/*
 * Turns the --scale text into a factor, finds the largest factor at which a screen of a given size
 * in twips fits a display, and words the Czech messages for values that are invalid or too large.
 * ChosenScale resolves an automatic choice with AutoScale against AvailableScreenSize.
 */
#include "ui/ScaleOption.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kStepsPerUnit = 20.0;   // factors go in steps of 0.05
constexpr double kUsedShare = 0.9;       // of the available area
constexpr double kTwipsPerPixel = 15.0;
// Room left around a window's client area for its frame and title bar.
constexpr int kFrameWidth = 20;
constexpr int kFrameHeight = 40;

} // namespace

ScaleChoice ParseScale(const QString &text)
{
    const QString value = text.trimmed();
    if (value.compare(QStringLiteral("auto"), Qt::CaseInsensitive) == 0)
        return {true, true, 1.0};
    QString number = value;
    // The comma is made a point and the C locale is used, so 1,5 and 1.5 both read as 1.5 on any
    // system locale.
    number.replace(u',', u'.');
    bool ok = false;
    const double factor = QLocale::c().toDouble(number, &ok);
    // The default ScaleChoice, with valid false, marks the text as rejected.
    if (!ok || !std::isfinite(factor) || factor < kSmallestScale || factor > kLargestScale)
        return {};
    return {true, false, factor};
}

QString ScaleError(const QString &text)
{
    return QStringLiteral("Neplatné zvětšení obrazovek: „%1“. Zadejte číslo od 0,5 do 4 "
                          "(například --scale 1,5) nebo --scale auto.\n")
        .arg(text);
}

double AutoScale(const QSize &available, const QSize &designedTwips)
{
    if (available.isEmpty() || designedTwips.isEmpty())
        return 1.0;
    // For a 1920 × 1040 area and a 12000 × 9000 twip design, across is 0.9 · 1920 · 15 / 12000 =
    // 2.16 and down is 0.9 · 1040 · 15 / 9000 = 1.56; floor(1.56 · 20) = 31 steps gives 1.55.
    const double across = kUsedShare * available.width() * kTwipsPerPixel / designedTwips.width();
    const double down = kUsedShare * available.height() * kTwipsPerPixel / designedTwips.height();
    // The small allowance keeps an exact fit such as 1.5 from becoming 1.45.
    const double steps = std::floor(std::min(across, down) * kStepsPerUnit + 1e-9);
    return std::clamp(steps / kStepsPerUnit, 1.0, kLargestScale);
}

double LargestFittingScale(const QSize &available, const QSize &designedTwips)
{
    if (designedTwips.isEmpty())
        return kLargestScale;
    // Unlike AutoScale, the whole area less the frame allowance is used and the result may fall
    // below 1, down to 0; the same 1920 × 1040 and 12000 × 9000 give min(2.375, 1.667), so 1.65.
    const double across = (available.width() - kFrameWidth) * kTwipsPerPixel / designedTwips.width();
    const double down = (available.height() - kFrameHeight) * kTwipsPerPixel / designedTwips.height();
    const double steps = std::floor(std::min(across, down) * kStepsPerUnit + 1e-9);
    return std::clamp(steps / kStepsPerUnit, 0.0, kLargestScale);
}

QString ScaleTooLarge(double factor, const QSize &available, const QSize &designedTwips)
{
    if (factor <= 1.0 || available.isEmpty())
        return {};
    const double fitting = LargestFittingScale(available, designedTwips);
    if (factor <= fitting + 1e-9)
        return {};
    // Factors are written with the Czech decimal comma; the suggested one is never shown below
    // kSmallestScale, the least ParseScale takes.
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    return QStringLiteral("Zvětšení %1 je pro tuto obrazovku (%2 × %3 bodů) příliš velké: okno jízdy "
                          "by se na ni nevešlo celé. Největší zvětšení, které se vejde, je %4.\n")
        .arg(czech.toString(factor, 'g', 4))
        .arg(available.width())
        .arg(available.height())
        .arg(czech.toString(std::max(fitting, kSmallestScale), 'g', 4));
}

QSize AvailableScreenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

double ChosenScale(const ScaleChoice &choice, const QSize &designedTwips)
{
    if (!choice.automatic)
        return choice.factor;
    const QSize available = AvailableScreenSize();
    return available.isEmpty() ? 1.0 : AutoScale(available, designedTwips);
}

} // namespace ui
