#include "screens/draw/Generovat.h"

Generovat::Generovat(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("Generovat"));
    setWindowTitle(QStringLiteral("Losování startovních čísel"));
}
