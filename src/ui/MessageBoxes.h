#pragma once
// Questions and messages to the operator. Every box goes through here, so a
// test can answer in advance and read what was shown.

#include <QList>
#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace ui {

enum class BoxIcon { Stop, Warning, Information };

// OK and Cancel, Cancel the default. True only for OK.
bool AskOkCancel(QWidget *parent, const QString &title, const QString &text, BoxIcon icon);

// A message with an OK button.
void ShowMessage(QWidget *parent, const QString &title, const QString &text, BoxIcon icon);

// The box the two functions above show: plain text, the buttons in Czech
// ("OK", and "Storno" for a question's Cancel, its default and Escape).
std::unique_ptr<QMessageBox> MakeBox(QWidget *parent, const QString &title, const QString &text,
                                     BoxIcon icon, bool question);

// Test support: with the test mode on no box is shown; questions take the
// queued answers in turn (Cancel when none is queued) and every box is logged.
struct ShownBox {
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::Information;
    bool question = false;
    bool answer = false;
};
void SetBoxTestMode(bool on);
void QueueAnswer(bool ok);
QList<ShownBox> &ShownBoxes();
void ClearBoxLog();

} // namespace ui
