#pragma once
// Placeholder of the WinTable screen.

#include "ui/ShowCentredModal.h"

class WinTable : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit WinTable(QWidget *owner);
};
