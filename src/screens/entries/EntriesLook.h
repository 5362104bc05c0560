#pragma once
// The look the entries window and its "Jezdci z jiného závodu" share: the
// colours of the program's screens (white and yellow on dark artwork), the
// lists and buttons made alike, sizes in twips.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <initializer_list>

class QListWidget;
class QPushButton;
class QWidget;
namespace ui {
class Label;
}

namespace entrieslook {

inline constexpr int kClientWidth = 9000;
inline constexpr int kClientHeight = 7200;

inline const QColor kTextColour{255, 255, 255};
inline const QColor kTitleColour{255, 214, 32};
inline const QColor kMessageColour{255, 210, 127};

// A push button of the screens: Arial 8.25 pt bold, never pressed by Enter
// (Enter belongs to the name being typed).
QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption,
                        const QRect &geometry);

// A list of riders on a dark, framed field, one name a row in white.
QListWidget *MakeRiderList(QWidget *parent, const QString &objectName, const QRect &geometry);

// A few lines of plain text, wrapped, from the top left of geometry.
ui::Label *MakeParagraph(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                         const QFont &font, const QColor &colour);

// Tab goes from each control to the next, in this order.
void ChainTabOrder(std::initializer_list<QWidget *> controls);

} // namespace entrieslook
