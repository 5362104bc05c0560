#pragma once
// A small text label that acts on a single click, such as "Zpět" on the heat
// screen. A double-click counts as one click: the labels beside it act on a
// double-click, and a hand used to them must not take back two actions.

#include "ui/Controls.h"

class ClickLabel : public ui::Label
{
    Q_OBJECT
public:
    explicit ClickLabel(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
