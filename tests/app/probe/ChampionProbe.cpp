// A test's hands inside the real program: a Qt generic plugin that the
// program, unchanged, loads when started with QT_QPA_GENERIC_PLUGINS naming
// it. On a race whose run-off is due it closes the race as an operator
// would (a double-click on "Uzavřít závod", OK to the question), reports
// what the champion screen shows of the season on standard output, and
// closes it with its button. The program then runs on until it is ended.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// In UTF-8 whatever the system's code page, as the test reads it.
void Report(const QString &line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

QWidget *VisibleWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

class ChampionProbe : public QObject
{
public:
    ChampionProbe()
    {
        connect(&m_timer, &QTimer::timeout, this, &ChampionProbe::step);
        m_timer.start(100);
    }

private:
    void step()
    {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (QAbstractButton *ok = box->button(QMessageBox::Ok); ok && box != m_answered) {
                m_answered = box;
                Report(QStringLiteral("box: ") + box->text().replace(u'\n', u' '));
                QTimer::singleShot(0, ok, &QAbstractButton::click);
            }
            return;
        }
        if (QWidget *champion = VisibleWindow(QStringLiteral("Champion")); champion && !m_championSeen) {
            m_championSeen = true;
            QWidget *panel = champion->findChild<QWidget *>(QStringLiteral("seasonPanel"));
            Report(panel && panel->isVisible() ? QStringLiteral("panel: shown") : QStringLiteral("panel: none"));
            if (panel) {
                for (const QLabel *label : panel->findChildren<QLabel *>())
                    Report(QStringLiteral("panel text: ") + label->text().replace(u'\n', u' '));
            }
            if (auto *button = champion->findChild<QPushButton *>(QStringLiteral("Command1")))
                QTimer::singleShot(0, button, &QPushButton::click);
            return;
        }
        if (m_championSeen) {
            if (!VisibleWindow(QStringLiteral("Champion")) && !m_championClosed) {
                m_championClosed = true;
                Report(QStringLiteral("champion closed"));
            }
            return;
        }
        QWidget *main = VisibleWindow(QStringLiteral("Form1"));
        QWidget *closeRace = main ? main->findChild<QWidget *>(QStringLiteral("Label3")) : nullptr;
        if (!m_asked && closeRace && closeRace->isVisible()) {
            m_asked = true;
            const QPointF at(closeRace->width() / 2.0, closeRace->height() / 2.0);
            QCoreApplication::postEvent(closeRace,
                                        new QMouseEvent(QEvent::MouseButtonDblClick, at, closeRace->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        }
    }

    QTimer m_timer;
    QObject *m_answered = nullptr;
    bool m_asked = false;
    bool m_championSeen = false;
    bool m_championClosed = false;
};

} // namespace

class ChampionProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "champion_probe.json")
public:
    QObject *create(const QString &, const QString &) override { return new ChampionProbe; }
};

#include "ChampionProbe.moc"
