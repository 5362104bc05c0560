#pragma once
// Placeholder of the Champion screen.

#include "ui/ShowCentredModal.h"

class Champion : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit Champion(QWidget *owner);
};
