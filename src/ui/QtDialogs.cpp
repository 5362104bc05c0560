/*
 * Makes Qt's built-in dialogs match the screens: LoadQtCzech installs Qt's Czech translation, and
 * ScaleQtDialogs enlarges the application font and wraps the style in ScaledStyle so metrics and
 * spacing grow by the same factor.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QTranslator>

#include <cmath>

namespace ui {

namespace {

// Every size the style gives, times the factor.
class ScaledStyle : public QProxyStyle
{
public:
    explicit ScaledStyle(double factor) : m_factor(factor) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        // Only positive values are scaled; zero and negative ones come back as the base style
        // gives them. A 16-pixel metric at factor 1.5 becomes 24.
        return size > 0 ? int(std::lround(size * m_factor)) : size;
    }

    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                      Qt::Orientation orientation, const QStyleOption *option,
                      const QWidget *widget) const override
    {
        const int size = QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget);
        return size > 0 ? int(std::lround(size * m_factor)) : size;
    }

private:
    double m_factor;
};

} // namespace

bool LoadQtCzech()
{
    // Parented to the application so that, once installed, it outlives this call; deleted below
    // when no folder has the file.
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString &folder : folders) {
        if (translator->load(QStringLiteral("qtbase_cs"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    delete translator;
    return false;
}

void ScaleQtDialogs(double factor)
{
    if (factor == 1.0)
        return;
    QFont font = QApplication::font();
    // The font is sized either in points or in pixels; pointSizeF() is not positive in the second
    // case, so the pixel size is scaled instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * factor)));
    QApplication::setFont(font);
    QApplication::setStyle(new ScaledStyle(factor));
}

} // namespace ui
