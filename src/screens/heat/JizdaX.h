#pragma once
// Placeholder of the JizdaX screen.

#include "ui/ShowCentredModal.h"

class JizdaX : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit JizdaX(QWidget *owner);
};
