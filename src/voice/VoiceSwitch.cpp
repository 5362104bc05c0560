#include "voice/VoiceSwitch.h"

#include "race/voice/Announcements.h"
#include "ui/MessageBoxes.h"
#include "voice/Announcer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSettings>
#include <QToolTip>
#include <QWidget>

namespace {

constexpr int kNoteMs = 2000;

} // namespace

VoiceSwitch::VoiceSwitch(Announcer &announcer, QSettings &settings, QObject *parent)
    : QObject(parent)
    , m_announcer(announcer)
    , m_settings(settings)
{
    connect(&m_announcer, &Announcer::turnedOn, this, [this] {
        remember(true);
        m_announcer.sayNotice(race::SayVoiceOn());
        note(race::SayVoiceOn());
    });
    connect(&m_announcer, &Announcer::unavailable, this, [this](const QString &reason) {
        // Off for the next start too: its message does not come back.
        remember(false);
        tellUnavailable(reason);
    });
}

void VoiceSwitch::startUp(bool requested)
{
    if (requested || m_settings.value(SettingKey(), false).toBool())
        m_announcer.turnOn();
}

void VoiceSwitch::toggle()
{
    m_announcer.isOn() || m_announcer.isStarting() ? turnOff() : m_announcer.turnOn();
}

void VoiceSwitch::turnOff()
{
    m_announcer.turnOff();
    remember(false);
    note(race::SayVoiceOff());
}

void VoiceSwitch::remember(bool on)
{
    m_settings.setValue(SettingKey(), on);
    // Written now: the program may end by std::exit (the exit button, the
    // reset), past the settings' own writing at their end.
    m_settings.sync();
}

void VoiceSwitch::tellUnavailable(const QString &reason)
{
    const QString text = QStringLiteral("Hlasová hlášení nejsou k dispozici: %1.").arg(reason);
    if (m_told) {
        note(text);
        return;
    }
    m_told = true;
    m_lastNote = text;
    // A message that leaves the race running: not modal, closed by OK.
    QMessageBox *box = ui::MakeBox(QApplication::activeWindow(), QStringLiteral("Grand Prix ZEVA"),
                                   text + QStringLiteral("\n\nZávod pokračuje bez hlasu."), ui::BoxIcon::Warning,
                                   false)
                           .release();
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
    m_message = box;
}

// A short note over the window in use, gone after two seconds.
void VoiceSwitch::note(const QString &text)
{
    m_lastNote = text;
    QWidget *window = QApplication::activeWindow();
    if (!window)
        return;
    // Centred over the window, not hanging from its middle.
    QPoint at = window->mapToGlobal(window->rect().center());
    at.rx() -= QFontMetrics(QToolTip::font()).horizontalAdvance(text) / 2;
    QToolTip::showText(at, text, window, QRect(), kNoteMs);
}

bool VoiceSwitch::eventFilter(QObject *watched, QEvent *event)
{
    // F3 is taken at the first object it reaches, so it toggles once.
    Q_UNUSED(watched);
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F3 || key->modifiers() != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        toggle();
    return true;
}
