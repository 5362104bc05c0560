// Runs one heat of a race folder the way the operator would, on a clock the
// caller gives, so that a test can kill it in the middle and start it again.
//
// Usage: gpz_heat_driver CONFIG HEAT STEPS MODE
//   STEPS  comma list of L<lane>@<ms> (a lap press) and R<lane>@<ms> (a
//          retirement), every one of them an action the heat takes
//   MODE   "run"     start the program, open the heat from its icon, press
//                    START and every step, confirm;
//          "hold"    the same without the confirmation: when all is pressed
//                    it waits to be killed;
//          "recover" start the program, answer OK to the recovery question,
//                    press the steps not yet recorded, confirm.
// Prints "started" once START is recorded and "step N" after step N.

#include "race/RaceFiles.h"
#include "screens/heat/HeatScreen.h"
#include "screens/heat/HeatTestSupport.h"
#include "screens/main/MainScreen.h"
#include "support/MainControls.h"
#include "ui/MessageBoxes.h"
#include "ui/ShowCentredModal.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>

namespace {

// The heat's clocks: ten o'clock at START, then the steps' own times.
testsupport::FakeOutside g_outside;

struct Step {
    bool retire = false;
    int lane = 0;
    qint64 ms = 0;
};

QList<Step> ParseSteps(const QString &text)
{
    QList<Step> steps;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts)) {
        const qsizetype at = item.indexOf(u'@');
        steps.append({item.startsWith(u'R'), item.mid(1, at - 1).toInt(), item.mid(at + 1).toLongLong()});
    }
    return steps;
}

void Say(const char *format, int n = 0)
{
    std::printf(format, n);
    std::printf("\n");
    std::fflush(stdout);
}

// Presses steps from `first` on, with a short random pause after each.
void Press(HeatScreen *screen, const QList<Step> &steps, qsizetype first)
{
    for (qsizetype i = first; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        heattest::SetClock(g_outside.clock, step.ms);
        if (step.retire)
            heatcontrols::Retire(screen, step.lane);
        else
            heatcontrols::PressLane(screen, step.lane);
        Say("step %d", int(i + 1));
        QThread::usleep(QRandomGenerator::global()->bounded(200, 2500));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: gpz_heat_driver CONFIG HEAT STEPS run|hold|recover\n");
        return 2;
    }
    const int heat = args.at(2).toInt();
    const QList<Step> steps = ParseSteps(args.at(3));
    const QString mode = args.at(4);
    const testsupport::UiTestMode standIns;

    bool ran = false;
    ui::QueueModalHandler([&](ui::ModalScreen *opened) {
        auto *screen = qobject_cast<HeatScreen *>(opened);
        if (!screen)
            return;
        ran = true;
        qsizetype first = 0;
        if (mode == QStringLiteral("recover")) {
            first = screen->heat().actions().size() - 1;
            Say("recovered %d", int(first));
        } else {
            heattest::SetClock(g_outside.clock, 0);
            heatcontrols::PressStart(screen);
            Say("started");
        }
        Press(screen, steps, first);
        if (mode == QStringLiteral("hold")) {
            Say("all");
            for (;;)
                QThread::sleep(1);
        }
        heatcontrols::Confirm(screen);
    });

    MainScreen form(g_outside.outside(), args.at(1));
    if (mode == QStringLiteral("recover")) {
        heattest::SetClock(g_outside.clock, steps.isEmpty() ? 0 : steps.last().ms);
        ui::QueueAnswer(true);
        if (!form.start())
            return 1;
    } else {
        if (!form.start())
            return 1;
        // As a click on the heat's icon.
        maincontrols::ChooseHeat(&form, heat);
    }
    for (const ui::ShownBox &box : ui::ShownBoxes())
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
    return ran && form.raceDay().heatRidden(heat) ? 0 : 1;
}
