#pragma once
// Turns the announcer on and off: F3 on any of the program's windows, and at
// start with --voice or when it was left on last time (remembered in the
// settings). Installed on the application as an event filter, it takes F3
// alone and lets every other key through untouched. When the voice cannot
// speak, the first attempt says why in a message that does not stop the race,
// later ones only in a short note; the program goes on silent.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>

class Announcer;

class QSettings;

class VoiceSwitch : public QObject
{
    Q_OBJECT
public:
    VoiceSwitch(Announcer &announcer, QSettings &settings, QObject *parent = nullptr);

    // At start: on when requested (--voice) or left on last time, once the
    // speaker is ready.
    void startUp(bool requested);
    void toggle();

    // The last short note shown ("Hlas zapnut", "Hlas vypnut"), and the
    // message of a voice that cannot speak while it is open.
    QString lastNote() const { return m_lastNote; }
    QMessageBox *unavailableMessage() const { return m_message; }

    static QString SettingKey() { return QStringLiteral("hlas/zapnuto"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void turnOff();
    void remember(bool on);
    void tellUnavailable(const QString &reason);
    void note(const QString &text);

    Announcer &m_announcer;
    QSettings &m_settings;
    bool m_told = false;
    QString m_lastNote;
    QPointer<QMessageBox> m_message;
};
