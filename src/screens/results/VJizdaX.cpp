#include "screens/results/VJizdaX.h"

VJizdaX::VJizdaX(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("VJizdaX"));
    setWindowTitle(QStringLiteral("   Výsledky jízdy"));
}
