#pragma once
// Where everything on the heat screen lies and how it looks: positions and
// sizes in twips, fonts in points (Arial bold throughout), colours. Lane
// tables are by element i, lane i + 1: odd lanes on the left, even lanes on
// the right, 600 twips a lane down the screen.

#include <QColor>
#include <QRect>

namespace heatlayout {

struct Box {
    int left, top, width, height;   // twips
};

struct Rgb {
    int red, green, blue;
};

struct LabelLook {
    Box box;
    double points;
    Rgb colour;
    Qt::AlignmentFlag alignment;   // across; every label is centred up and down
};

struct ButtonLook {
    Box box;
    double points;   // of the caption; 0 for a picture face without one
    Rgb face;
};

inline constexpr int kLanes = 10;

inline constexpr int kClientWidth = 11940;
inline constexpr int kClientHeight = 7890;
inline constexpr Rgb kBackground{255, 192, 192};
inline constexpr Rgb kGreen{0, 255, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kGreyed{128, 128, 128};   // disabled text
inline constexpr Rgb kPlainFace{224, 224, 224};
inline constexpr Rgb kLaneFace{255, 192, 128};
inline constexpr Rgb kConfirmFace{255, 0, 0};

inline constexpr LabelLook kBanner{{6000, 200, 3015, 375}, 15.75, kGreen, Qt::AlignHCenter};
inline constexpr LabelLook kHeading{{960, 6240, 3015, 255}, 8.25, kGreen, Qt::AlignLeft};
inline constexpr LabelLook kLap{{5400, 6740, 2295, 735}, 32.25, kGreen, Qt::AlignHCenter};
inline constexpr LabelLook kBigClock{{7920, 6740, 3735, 735}, 32.25, kGreen, Qt::AlignHCenter};
inline constexpr LabelLook kSmallClock{{9240, 7560, 2415, 255}, 9.75, kWhite, Qt::AlignHCenter};
inline constexpr LabelLook kCancel{{120, 7740, 375, 135}, 6, kWhite, Qt::AlignLeft};
// "Zpět" beside "Cancel", in the same small white type.
inline constexpr Box kUndo{600, 7740, 375, 135};

inline constexpr Box kPhoto{0, 0, 1935, 3800};
inline constexpr Box kLaneFaceSize{0, 0, 900, 495};

inline constexpr ButtonLook kExit{{5400, 6240, 855, 300}, 8.25, kPlainFace};
inline constexpr ButtonLook kStart{{5480, 6820, 5830, 610}, 0, kPlainFace};
inline constexpr ButtonLook kConfirm{{5480, 6830, 5820, 600}, 21.75, kConfirmFace};

// The running-order rows, and the smallest size a long name is shrunk to.
inline constexpr double kRowPoints = 8.25;
inline constexpr double kSmallestRowPoints = 6.0;

constexpr ButtonLook LaneButtonLook(int i)
{
    return {{i % 2 == 0 ? 2040 : 7200, 480 + 600 * i, 3135, 615}, 20.25, kLaneFace};
}

constexpr Box LanePicture(int i)
{
    return {i % 2 == 0 ? 760 : 10680, 540 + 600 * i, 900, 495};
}

constexpr LabelLook RetireMark(int i)
{
    return {{i % 2 == 0 ? 1680 : 10440, 840 + 600 * i, 255, 135}, 6, kWhite, Qt::AlignLeft};
}

constexpr LabelLook LapsDone(int i)
{
    const int left = i % 2 != 0 ? 8520 : (i <= 2 ? 3360 : 3480);
    return {{left, 1080 + 600 * i, 855, 255}, 8.25, kWhite, Qt::AlignRight};
}

constexpr LabelLook LapsLeft(int i)
{
    const int left = i % 2 == 0 ? 4320 : (i == 9 ? 9600 : 9480);
    return {{left, 1080 + 600 * i, i == 9 ? 735 : 855, 255}, 8.25, kWhite, Qt::AlignRight};
}

constexpr LabelLook RunningOrderRow(int i)
{
    return {{i < 5 ? 960 : 3120, 6480 + 240 * (i % 5), 2055, 255}, kRowPoints, kGreen,
            Qt::AlignLeft};
}

// The layout's values as Qt takes them.
QRect Rect(const Box &box);
QColor Colour(const Rgb &rgb);

} // namespace heatlayout
