#pragma once
// Placeholder of the VJizdaX screen.

#include "ui/ShowCentredModal.h"

class VJizdaX : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit VJizdaX(QWidget *owner);
};
