#pragma once
// Start list: every rider's start number and name, in two columns of ten.

#include "ui/ShowCentredModal.h"

#include <array>

class QPushButton;
namespace race {
class RaceDay;
} // namespace race
namespace ui {
class Label;
} // namespace ui

class StartListScreen : public ui::ModalScreen
{
    Q_OBJECT
public:
    // The screen's load: fills the list from the race day.
    StartListScreen(QWidget *owner, const race::RaceDay &day);

private slots:
    void closeStartList();

private:
    static constexpr int kEntries = 20;

    std::array<ui::Label *, kEntries> m_numberLabels{};  // start number
    std::array<ui::Label *, kEntries> m_nameLabels{};
    QPushButton *m_okButton = nullptr;
};
