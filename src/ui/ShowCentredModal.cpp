/*
 * Opens secondary screens: ModalScreen is their dialog base, CentreOnDesktop places them and
 * RunModal runs them, logging each objectName. When race::TestStandIns().modalScreens is set,
 * RunModal shows the screen without exec() and hands it to the next queued ModalHandler instead.
 */
#include "ui/ShowCentredModal.h"

#include "ui/Artwork.h"

#include "race/Outside.h"

#include <QGuiApplication>
#include <QPixmapCache>
#include <QQueue>
#include <QScreen>

namespace ui {

namespace {

QQueue<ModalHandler> g_handlers;
QStringList g_opened;

} // namespace

ModalScreen::ModalScreen(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                         | Qt::WindowCloseButtonHint)
{
    setWindowIcon(WindowIcon());
    setModal(true);
}

void ModalScreen::hideScreen()
{
    // While exec() runs the screen is visible and done() ends that loop; otherwise hiding is
    // enough.
    if (isVisible())
        done(QDialog::Accepted);
    else
        hide();
}

void CentreOnDesktop(QWidget *w)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    // The larger of frame and client size is centred in each direction: a 1920 × 1040 desktop at
    // (0, 0) and an 801 × 601 window give left 559.5 and top 219.5, truncated to 559 and 219.
    const QSize outer = w->frameGeometry().size().expandedTo(w->size());
    const float left = float(desktop.width()) / 2.0f - float(outer.width()) / 2.0f;
    const float top = float(desktop.height()) / 2.0f - float(outer.height()) / 2.0f;
    w->move(desktop.x() + int(left), desktop.y() + int(top));
}

void RunModal(ModalScreen *screen)
{
    g_opened.append(screen->objectName());
    if (!race::TestStandIns().modalScreens) {
        screen->exec();
    } else {
        screen->show();
        if (!g_handlers.isEmpty()) {
            const ModalHandler handler = g_handlers.dequeue();
            handler(screen);
        }
        screen->hide();
    }
    // The style keeps the button faces it has drawn, keyed by each button's
    // own palette; those of a closed screen are never drawn again.
    QPixmapCache::clear();
}

void QueueModalHandler(ModalHandler handler)
{
    g_handlers.enqueue(std::move(handler));
}

QStringList &OpenedScreens()
{
    return g_opened;
}

void ClearModalLog()
{
    g_opened.clear();
    g_handlers.clear();
}

} // namespace ui
