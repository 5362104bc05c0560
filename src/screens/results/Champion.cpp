#include "screens/results/Champion.h"

Champion::Champion(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("Champion"));
    setWindowTitle(QStringLiteral("Grand Prix ZEVA Champion"));
}
