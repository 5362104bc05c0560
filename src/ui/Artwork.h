#pragma once
// The program's built-in artwork, drawn from the SVG sources compiled in from
// assets/ (":/assets/<name>.svg"; in a build without Qt Svg, from PNGs
// rendered from them when it was built), and the pictures loaded at run time from
// the images folder of the working folder or, for an installed program, of its
// share folder.
//
// Built-in artwork names:
//   main_background                 main screen, 517 x 221 px
//   main_heat1 .. main_heat7        heat icon faces ("Jízda 1" ...)
//   main_heat7_grey                 heat 7 face, greyed (design-time)
//   main_standings                  face "Průběžné pořadí"
//   main_startlist                  face "Startovní listina"
//   main_exit                       face "Exit"
//   main_draw                       face "Losování startovních čísel"
//   main_final                      face "Konečné pořadí" (fallback of konecne.jpg)
//   main_heat7_active, main_heat7_inactive   fallbacks of ikona-jizda7a/n.jpg
//   draw_background                 draw screen
//   entries_background              entries window and its riders of another race
//   heat_background                 heat screen starting grid
//   heat_kart_photo                 heat screen decoration, the kart photo
//   heat_lane_kart                  small kart picture of a lane
//   heat_start                      START face
//   heat_finish, heat_dnf           fallbacks of ikona-finish.jpg, ikona-dnf.jpg
//   results_background, table_background, startlist_background,
//   champion_background
//   window_icon, cursor

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace ui {

// The named artwork rendered at size (logical pixels), at the display's
// device pixel ratio. A name without a source gives a plain dark picture, so
// a screen never lacks its background.
QPixmap ArtPixmap(const QString &name, QSize size);

// A picture of the images folder (for example "konecne.jpg"), loaded from
// "images" + separator + file under the working folder, else from the images
// of the share folder beside the program ("../share/gp-zeva/images" from the
// executable's folder, so a staging install finds them too); the fallback
// when neither holds the file as a picture. On scaled screens the picture is
// resampled to the fallback's pixels, the size it is shown at. Each picture loaded is logged
// under the category "gp_zeva.pictures" (debug, off by default).
QPixmap RuntimePicture(const QString &file, const QPixmap &fallback);

// The named artwork covering the whole client area of screen, behind every
// other control.
QLabel *AddBackground(QWidget *screen, const QString &art);

QIcon WindowIcon();
QCursor PictureCursor();

} // namespace ui
