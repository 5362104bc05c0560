// The start list screen over a race day.

#include "ResultsTestHelpers.h"

#include "screens/results/StartListScreen.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QFontMetricsF>

using namespace resultstest;

namespace {

const QStringList kNames = {
    u"Petr Novák"_qs,      u"Jiří Dvořák"_qs,     u"Tomáš Černý"_qs,     u"Lukáš Procházka"_qs,
    u"Martin Kučera"_qs,   u"Ondřej Veselý"_qs,   u"Jan Horák"_qs,       u"Michal Němec"_qs,
    u"Zdeněk Pokorný"_qs,  u"Radek Marek"_qs,     u"Václav Růžička"_qs,  u"Vojtěch Šťastný"_qs,
    u"<i>Ivan"_qs,         u"Karel Svoboda"_qs,   u"Josef Dvořáček"_qs,  u"Pavel Kříž"_qs,
    u"Miroslav Beneš"_qs,  u"František Fiala"_qs, u"Jaroslav Sedláček"_qs, u"Stanislav Doležal"_qs,
};

// The first count riders of kNames, none of them ridden yet.
RiderFolder Riders(int count)
{
    return RiderFolder(QList<QList<int>>(count), kNames.mid(0, count));
}

} // namespace

class TestStartListScreen : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void entries_data()
    {
        QTest::addColumn<int>("riders");
        QTest::newRow("none") << 0;
        QTest::newRow("twelve") << 12;
        QTest::newRow("twenty") << 20;
    }
    void entries()
    {
        QFETCH(int, riders);
        const RiderFolder startList = Riders(riders);
        StartListScreen s(nullptr, startList.day);
        QCOMPARE(s.windowTitle(), u"Startovní listina"_qs);
        for (int k = 0; k < 20; ++k) {
            const QString index = u'_' + QString::number(k);
            const bool used = k < riders;
            QCOMPARE(Shown(&s, u"Label2"_qs + index), used);
            QCOMPARE(Shown(&s, u"Label3"_qs + index), used);
            if (used) {
                QCOMPARE(TextOf(&s, u"Label2"_qs + index), QString::number(k + 1) + u'.');
                QCOMPARE(TextOf(&s, u"Label3"_qs + index), kNames.at(k));
            }
        }
        if (riders == 20) {
            QCOMPARE(LabelOf(&s, u"Label3_12"_qs)->textFormat(), Qt::PlainText);
            SavePicture(&s, u"WinListina"_qs);
            s.hide();
        }
    }

    void twoColumnsOfTen()
    {
        const RiderFolder startList = Riders(12);
        StartListScreen s(nullptr, startList.day);
        QCOMPARE(s.size(), QSize(ui::Tw(7335), ui::Tw(5055)));
        for (int k = 0; k < 20; ++k) {
            const QString index = u'_' + QString::number(k);
            const int top = 840 + 360 * (k % 10);
            QLabel *number = LabelOf(&s, u"Label2"_qs + index);
            QLabel *name = LabelOf(&s, u"Label3"_qs + index);
            QCOMPARE(number->geometry(), ui::TwRect(k < 10 ? 240 : 4200, top, 375, 255));
            QCOMPARE(name->geometry(), ui::TwRect(k < 10 ? 1320 : 5280, top, 1695, 255));
            QCOMPARE(number->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            QCOMPARE(name->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
            QCOMPARE(number->font(), ui::Arial(12, true));
            QCOMPARE(number->palette().color(QPalette::WindowText), QColor(255, 255, 255));
            QVERIFY(QFontMetricsF(name->font()).horizontalAdvance(name->text()) <= name->width());
        }
        // Riders 11 and 12 head the right column.
        QCOMPARE(TextOf(&s, u"Label3_10"_qs), u"Václav Růžička"_qs);
        QCOMPARE(LabelOf(&s, u"Label3_10"_qs)->y(), LabelOf(&s, u"Label3_0"_qs)->y());
        QCOMPARE(LabelOf(&s, u"Label3_0"_qs)->font(), ui::Arial(12, true));
        QPushButton *ok = ButtonOf(&s, u"Command1"_qs);
        QCOMPARE(ok->geometry(), ui::TwRect(2760, 4680, 1815, 320));
        QCOMPARE(ok->font(), ui::Arial(8.25, true));
    }
};

QTEST_MAIN(TestStartListScreen)
#include "tst_startlistscreen.moc"
