#pragma once
// Push buttons as the result screens make them.

#include <QFont>
#include <QRect>
#include <QString>

class QPushButton;
class QWidget;

namespace results {

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption,
                        const QRect &geometry, const QFont &font);

} // namespace results
