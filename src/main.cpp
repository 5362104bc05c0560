// Grand Prix ZEVA: runs one race day of the kart race.

#include "race/RaceFiles.h"
#include "screens/main/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gp_zeva"));

    Form1 form(race::ConfigPath(QCoreApplication::arguments()));
    if (!form.Form_Load())
        return 1;
    form.show();
    return QApplication::exec();
}
