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

// The button Enter presses in a question. Cancel unless a question's Cancel
// would throw something away (the recovery of a heat).
enum class DefaultAnswer { Cancel, Ok };

// OK and Cancel, Cancel the default unless told otherwise; Escape is always
// Cancel. True only for OK.
bool AskOkCancel(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                 DefaultAnswer defaultAnswer = DefaultAnswer::Cancel);

// A message with an OK button.
void ShowMessage(QWidget *parent, const QString &title, const QString &text, BoxIcon icon);

// A message with an OK button that holds nothing up: shown, and the
// program goes on at once, every window answering as before. For what an
// extra tells from behind the scenes (results that cannot be written), which
// must never stand between the operator and a question of the race (a reset
// on a disk that has just filled up), nor wait for him where he cannot see it.
void ShowNotice(QWidget *parent, const QString &title, const QString &text, BoxIcon icon);

// The box the two functions above show: plain text, the buttons in Czech
// ("OK", and "Storno" for a question's Cancel, its Escape and by default its
// default).
std::unique_ptr<QMessageBox> MakeBox(QWidget *parent, const QString &title, const QString &text,
                                     BoxIcon icon, bool question,
                                     DefaultAnswer defaultAnswer = DefaultAnswer::Cancel);

// Test support: with message boxes stood in for (race::TestStandIns()) no
// box is shown; questions take the queued answers in turn (Cancel when none
// is queued) and every box is logged.
struct ShownBox {
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::Information;
    bool question = false;
    bool answer = false;
    DefaultAnswer defaultAnswer = DefaultAnswer::Cancel;
};
void QueueAnswer(bool ok);
QList<ShownBox> &ShownBoxes();
void ClearBoxLog();

} // namespace ui
