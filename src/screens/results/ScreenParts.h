#pragma once
// Pieces the result screens share: the background artwork, push buttons, and
// fitting a long name into its fixed label.

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace results {

// The named artwork covering the whole client area of screen, behind every
// other control.
QLabel *AddBackground(QWidget *screen, const QString &art);

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption,
                        const QRect &geometry, const QFont &font);

// Leaves the label's font as it is when its text fits the label's width;
// otherwise narrows the letters (down to three quarters of their width) and
// then makes the font smaller, until the text fits or the size reaches
// minPoints, so a long name is shown whole instead of cut off.
void ShrinkFontToFit(QLabel *label, double minPoints);

} // namespace results
