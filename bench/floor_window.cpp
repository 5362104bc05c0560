// The floor of the whole-process figures: the least a Qt Widgets program
// does to show one window. It shows an empty window of the main screen's size
// and ends as soon as that window has first been painted.

#include <QApplication>
#include <QWidget>

namespace {

class Window : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("floor"));
    window.resize(517, 221);
    window.show();
    return QApplication::exec();
}
