/*
 * MakeResultButton creates a push button with its caption, name, geometry and font, and with
 * auto-default turned off. A focused button then ignores Return and Enter, so these keys reach the
 * screen.
 */
#include "screens/results/ResultButton.h"

#include <QPushButton>

namespace results {

QPushButton *MakeResultButton(QWidget *parent, const QString &objectName, const QString &caption,
                              const QRect &geometry, const QFont &font)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

} // namespace results
