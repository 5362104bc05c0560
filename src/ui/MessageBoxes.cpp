/*
 * Every operator question and message is shown as a Qt message box built by MakeBox, unless
 * race::TestStandIns().messageBoxes is set: then nothing is shown, questions take their answers
 * from g_answers and every box is appended to g_shown. Tests queue answers with QueueAnswer before
 * the code asks, read ShownBoxes() afterwards and reset both lists with ClearBoxLog.
 */
#include "ui/MessageBoxes.h"

#include "race/Outside.h"

#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QStyle>

namespace ui {

namespace {

// Queued answers, first in, first out, one used per question.
QQueue<bool> g_answers;
QList<ShownBox> g_shown;

QMessageBox::Icon ToIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Stop:
        return QMessageBox::Critical;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

bool AskOkCancel(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                 DefaultAnswer defaultAnswer)
{
    if (race::TestStandIns().messageBoxes) {
        // With nothing queued the question counts as cancelled: false is returned and logged.
        const bool answer = g_answers.isEmpty() ? false : g_answers.dequeue();
        g_shown.append({title, text, icon, true, answer, defaultAnswer});
        return answer;
    }
    // exec() waits in a nested event loop; the box is deleted as soon as this statement ends.
    return MakeBox(parent, title, text, icon, true, defaultAnswer)->exec() == QMessageBox::Ok;
}

void ShowMessage(QWidget *parent, const QString &title, const QString &text, BoxIcon icon)
{
    if (race::TestStandIns().messageBoxes) {
        g_shown.append({title, text, icon, false, true});
        return;
    }
    MakeBox(parent, title, text, icon, false)->exec();
}

void ShowNotice(QWidget *parent, const QString &title, const QString &text, BoxIcon icon)
{
    if (race::TestStandIns().messageBoxes) {
        g_shown.append({title, text, icon, false, true});
        return;
    }
    // The box leaves the unique_ptr here: WA_DeleteOnClose makes it delete itself when closed, and
    // show() returns at once where exec() would wait.
    QMessageBox *box = MakeBox(parent, title, text, icon, false).release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

std::unique_ptr<QMessageBox> MakeBox(QWidget *parent, const QString &title, const QString &text,
                                     BoxIcon icon, bool question, DefaultAnswer defaultAnswer)
{
    const QMessageBox::StandardButtons buttons =
        question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok;
    auto box = std::make_unique<QMessageBox>(ToIcon(icon), title, text, buttons, parent);
    box->setTextFormat(Qt::PlainText);
    // The style's icons may come no larger than 32 pixels; a style scaled
    // with the screens asks for more.
    const int iconSize = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box.get());
    const QPixmap face = box->iconPixmap();
    // Only a smaller icon is enlarged: a 32-pixel icon where the style asks for 48 becomes 48 × 48
    // logical pixels, its device pixel ratio kept so it stays sharp.
    if (!face.isNull() && face.deviceIndependentSize().width() < iconSize) {
        const qreal ratio = face.devicePixelRatio();
        QPixmap larger = face.scaled(QSize(iconSize, iconSize) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        larger.setDevicePixelRatio(ratio);
        box->setIconPixmap(larger);
    }
    // Qt's own texts are English unless a translation is loaded.
    box->button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    if (question) {
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("Storno"));
        box->setDefaultButton(defaultAnswer == DefaultAnswer::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
        box->setEscapeButton(QMessageBox::Cancel);
    }
    return box;
}

void QueueAnswer(bool ok)
{
    g_answers.enqueue(ok);
}

QList<ShownBox> &ShownBoxes()
{
    return g_shown;
}

void ClearBoxLog()
{
    g_shown.clear();
    g_answers.clear();
}

} // namespace ui
