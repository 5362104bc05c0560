#include "ui/MessageBoxes.h"

#include <QMessageBox>
#include <QQueue>

namespace ui {

namespace {

bool g_testMode = false;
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

bool AskOkCancel(QWidget *parent, const QString &title, const QString &text, BoxIcon icon)
{
    if (g_testMode) {
        const bool answer = g_answers.isEmpty() ? false : g_answers.dequeue();
        g_shown.append({title, text, icon, true, answer});
        return answer;
    }
    QMessageBox box(ToIcon(icon), title, text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void ShowMessage(QWidget *parent, const QString &title, const QString &text, BoxIcon icon)
{
    if (g_testMode) {
        g_shown.append({title, text, icon, false, true});
        return;
    }
    QMessageBox box(ToIcon(icon), title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetBoxTestMode(bool on)
{
    g_testMode = on;
    g_answers.clear();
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
