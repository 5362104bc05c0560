#pragma once
// Small controls the screens are made of: text labels that take double-clicks,
// clickable pictures with the program's cursor.

#include <QLabel>
#include <QPixmap>

namespace ui {

// Leaves the label's font as it is when its text fits the label's width;
// otherwise narrows the letters (down to five eighths of their width) and
// then makes the font smaller, until the text fits or the size reaches
// designedMinPoints, never below kReadablePoints (designed sizes, scaled
// like every font of the screens), so a long name is shown whole. A text
// that does not fit even so is ended with "…" (a ui::Label only) and shown
// whole in the label's tooltip.
inline constexpr double kReadablePoints = 7.5;
void ShrinkFontToFit(QLabel *label, double designedMinPoints);

// A label with plain text (never rich text), transparent background unless
// asked otherwise, that reports double-clicks while enabled.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    // Places the label and styles it in one call.
    static Label *Make(QWidget *parent, const QString &objectName, const QString &text,
                       const QRect &geometry, const QFont &font, const QColor &colour,
                       Qt::Alignment alignment);

    // Ends a text too wide for the label with "…" instead of cutting it.
    void setElided(bool on);
    // The text as painted: the whole text, or its start and "…".
    QString shownText() const;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_elided = false;
};

// A picture box: shows a picture scaled to its size and reports clicks while
// enabled. Shows the program's cursor while the mouse is over it.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    // A tag naming the face now shown, so tests and checks can tell faces apart.
    void setFaceName(const QString &name) { m_faceName = name; }
    QString faceName() const { return m_faceName; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QString m_faceName;
    bool m_pressed = false;
};

} // namespace ui
