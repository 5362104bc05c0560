#pragma once
// Placeholder of the Generovat screen.

#include "ui/ShowCentredModal.h"

class Generovat : public ui::ModalScreen
{
    Q_OBJECT
public:
    explicit Generovat(QWidget *owner);
};
