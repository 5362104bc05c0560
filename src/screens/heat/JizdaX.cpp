#include "screens/heat/JizdaX.h"

JizdaX::JizdaX(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("JizdaX"));
    setWindowTitle(QStringLiteral("Jízda"));
}
