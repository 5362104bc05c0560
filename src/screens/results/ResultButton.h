#pragma once
// A push button as the result screens make it: caption, place and font, and
// never the default button of its screen.

#include <QFont>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace results {

QPushButton *MakeResultButton(QWidget *parent, const QString &objectName, const QString &caption,
                              const QRect &geometry, const QFont &font);

} // namespace results
