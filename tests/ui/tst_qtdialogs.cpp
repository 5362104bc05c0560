// Qt's own dialogs: in Czech once Qt's translation is loaded, and as large as
// --scale makes the screens.

#include "ui/MessageBoxes.h"
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyle>
#include <QTest>
#include <QToolBar>

class TestQtDialogs : public QObject
{
    Q_OBJECT
private slots:
    void printPreviewInCzech()
    {
        // Without Qt's Czech catalogue there is nothing to load, so the test is skipped rather
        // than failed.
        if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_cs.qm")))
            QSKIP("Qt's Czech translation (Debian's qt6-translations-l10n) is not installed");
        QVERIFY(ui::LoadQtCzech());
        QPrinter printer;
        QPrintPreviewDialog preview(&printer);
        QStringList texts;
        // Every action of the preview dialog is collected, so that "Tisk" present and "Print"
        // absent show the dialog was built translated.
        for (QAction *action : preview.findChildren<QAction *>())
            texts << action->text();
        QVERIFY2(texts.contains(QStringLiteral("Tisk")), qPrintable(texts.join(u'|')));
        QVERIFY2(!texts.contains(QStringLiteral("Print")), qPrintable(texts.join(u'|')));
    }

    // Runs last: the factor holds for the rest of the process.
    void dialogsGrowWithTheScale()
    {
        // The sizes are measured before scaling, because ScaleQtDialogs keeps its factor for the
        // rest of the process.
        const double points = QApplication::font().pointSizeF();
        const int iconSize = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        QPrinter printer;
        // The temporary dialog lives only for this statement; only its toolbar's icon size is
        // kept.
        const QSize toolIcons = QPrintPreviewDialog(&printer).findChild<QToolBar *>()->iconSize();

        // With a factor of 2, each expected value is exactly twice the value measured before
        // scaling.
        ui::ScaleQtDialogs(2.0);
        const auto box = ui::MakeBox(nullptr, QStringLiteral("Jízda 2"), QStringLiteral("Obnovit?"),
                                     ui::BoxIcon::Warning, true);
        QCOMPARE(box->font().pointSizeF(), 2 * points);
        QCOMPARE(box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize), 2 * iconSize);
        // Reading the icon in device-independent pixels keeps the check independent of the
        // display's pixel ratio.
        QCOMPARE(box->iconPixmap().deviceIndependentSize().toSize(), QSize(2 * iconSize, 2 * iconSize));
        // This preview is made after scaling, so it shows that dialogs built later also take the
        // factor.
        QPrintPreviewDialog preview(&printer);
        QCOMPARE(preview.font().pointSizeF(), 2 * points);
        QCOMPARE(preview.findChild<QToolBar *>()->iconSize(), 2 * toolIcons);
    }
};

QTEST_MAIN(TestQtDialogs)
#include "tst_qtdialogs.moc"
