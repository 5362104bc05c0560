/*
 * Factory helpers for the entries screen: buttons, the editable rider list with its dark,
 * yellow-bordered style, word-wrapped paragraphs, and a tab order chained through a list of
 * controls.
 */
#include "screens/entries/EntriesLook.h"

#include "ui/Controls.h"
#include "ui/Twips.h"

#include <QListWidget>
#include <QPushButton>

namespace entrieslook {

QPushButton *MakeButton(QWidget *parent, const QString &objectName, const QString &caption,
                        const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setFont(ui::Arial(8.25, true));
    // With autoDefault off, the button does not become the dialog's default when it gets focus, so
    // Enter does not press it.
    button->setAutoDefault(false);
    return button;
}

QListWidget *MakeRiderList(QWidget *parent, const QString &objectName, const QRect &geometry)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setGeometry(geometry);
    list->setFont(ui::Arial(10, true));
    // Items are edited in place with the platform edit key or a double click, not on a single
    // click.
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    list->setStyleSheet(QStringLiteral("QListWidget { background: rgba(0, 0, 0, 150); color: white; "
                                       "border: %1px solid #f2c200; }"
                                       "QListWidget::item { padding: %2px; }"
                                       "QListWidget::item:selected { background: #f29d00; color: black; }"
                                       // A tick that shows on the dark field: a yellow box, an
                                       // empty one with a white frame.
                                       "QListWidget::indicator { "
                                       "border: %1px solid white; background: #2a0508; }"
                                       "QListWidget::indicator:checked { background: #ffd620; }")
                            .arg(ui::Px(1))
                            .arg(ui::Px(1)));
    return list;
}

ui::Label *MakeParagraph(QWidget *parent, const QString &objectName, const QString &text, const QRect &geometry,
                         const QFont &font, const QColor &colour)
{
    ui::Label *paragraph =
        ui::Label::Make(parent, objectName, text, geometry, font, colour, Qt::AlignLeft | Qt::AlignTop);
    paragraph->setWordWrap(true);
    return paragraph;
}

// Links each control to the next: for a, b, c it sets a then b and b then c; a list of zero or one
// control sets nothing.
void ChainTabOrder(std::initializer_list<QWidget *> controls)
{
    QWidget *before = nullptr;
    for (QWidget *control : controls) {
        if (before)
            QWidget::setTabOrder(before, control);
        before = control;
    }
}

} // namespace entrieslook
