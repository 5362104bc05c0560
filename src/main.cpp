// Grand Prix ZEVA: runs one race day of the kart race.

#include "race/Outside.h"
#include "race/RaceFiles.h"
#include "screens/main/MainScreen.h"

#include <QApplication>
#include <QEvent>

namespace {

// Start-up measuring aid: with GP_ZEVA_QUIT_AFTER_PAINT set the program ends
// right after the main screen has first been painted.
class QuitAfterFirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gp_zeva"));

    MainScreen mainScreen(race::SystemOutside(), race::ConfigPath(QCoreApplication::arguments()));
    if (!mainScreen.start())
        return 1;
    if (qEnvironmentVariableIsSet("GP_ZEVA_QUIT_AFTER_PAINT"))
        mainScreen.installEventFilter(new QuitAfterFirstPaint(&mainScreen));
    mainScreen.show();
    return QApplication::exec();
}
