#pragma once
// The one way every secondary screen is opened: create it (its constructor is
// the screen's load), centre it on the desktop, show it modal over its owner,
// and destroy it when it has hidden itself.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace ui {

// Base of the secondary screens. A screen whose load finds it cannot work
// (a missing file, say) calls abortLoad(); it is then never shown.
class ModalScreen : public QDialog
{
    Q_OBJECT
public:
    explicit ModalScreen(QWidget *owner);

    bool loadAborted() const { return m_loadAborted; }
    void abortLoad() { m_loadAborted = true; }

    // Hides the screen; the modal call that showed it then returns.
    void hideScreen();

private:
    bool m_loadAborted = false;
};

// Centres w on the desktop: Left = desktop width / 2 - outer width / 2 and the
// same for Top, each half taken in single precision.
void CentreOnDesktop(QWidget *w);

// Shows screen modally (or hands it to the test handler) until it hides.
void RunModal(ModalScreen *screen);

// As ShowCentredModal below, with loaded(screen) called once the screen has
// loaded and before it is shown: the moment to connect to its signals and
// tell what it shows first.
template <class Screen, class Loaded, class... Args>
void ShowCentredModalLoaded(QWidget *owner, Loaded &&loaded, Args &&...args)
{
    std::unique_ptr<Screen> screen(new Screen(owner, std::forward<Args>(args)...));
    if (screen->loadAborted())
        return;
    loaded(*screen);
    CentreOnDesktop(screen.get());
    RunModal(screen.get());
}

template <class Screen, class... Args>
void ShowCentredModal(QWidget *owner, Args &&...args)
{
    ShowCentredModalLoaded<Screen>(owner, [](Screen &) {}, std::forward<Args>(args)...);
}

// Test support. With modal screens stood in for (race::TestStandIns()) a
// screen is shown without a nested event loop: the next queued handler (first in, first out) gets the screen
// and drives it; with none queued the screen is just hidden again. Every
// opened screen's objectName is logged.
using ModalHandler = std::function<void(ModalScreen *)>;
void QueueModalHandler(ModalHandler handler);
QStringList &OpenedScreens();
void ClearModalLog();

} // namespace ui
