#pragma once
// Placeholder of the WinListina screen.

#include "ui/ShowCentredModal.h"

class WinListina : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit WinListina(QWidget *owner);
};
