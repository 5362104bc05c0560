#include "screens/results/WinTable.h"

WinTable::WinTable(QWidget *owner)
    : ui::ModalScreen(owner)
{
    setObjectName(QStringLiteral("WinTable"));
    setWindowTitle(QStringLiteral("Průběžné pořadí"));
}
