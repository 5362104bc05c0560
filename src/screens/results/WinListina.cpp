#include "screens/results/WinListina.h"

WinListina::WinListina(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("WinListina"));
    setWindowTitle(QStringLiteral("Startovní listina"));
}
