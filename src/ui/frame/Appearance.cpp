/*
 * Gives the application its look from two settings, the root font size and the light or dark mode,
 * kept in file-level variables. Applying either one stores its new value and rebuilds the
 * stylesheet from both, so the two calls can come in any order and neither loses the other's
 * choice. Colours come partly from the palette, which the sheet also reads through palette(...),
 * and partly from hex values in the sheet builder. The setters change QApplication, so they belong
 * on the GUI thread once it exists.
 */
#include "ui/frame/Appearance.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>

namespace pdv::ui {

namespace {

// The size a restyle uses when it runs before a density has been applied.
int g_basePx = 12;
bool g_dark = false;

void restyle()
{
    qApp->setStyleSheet(styleSheetFor(g_basePx, g_dark));
}

} // namespace

// setColor without a group sets active, inactive and disabled alike, so disabled text gets no grey
// from here; the sheet's :disabled rules do that for push buttons. Base equals the sheet's light
// surface colour, so change the two together.
QPalette lightPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xf4, 0xf5, 0xf7));
    p.setColor(QPalette::WindowText, QColor(0x1f, 0x29, 0x37));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf0, 0xf2, 0xf5));
    p.setColor(QPalette::Text, QColor(0x1f, 0x29, 0x37));
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, QColor(0x1f, 0x29, 0x37));
    p.setColor(QPalette::Highlight, QColor(0x25, 0x63, 0xeb));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0xc8, 0xcd, 0xd4));
    p.setColor(QPalette::PlaceholderText, QColor(0x8a, 0x93, 0x9f));
    p.setColor(QPalette::ToolTipBase, QColor(0x1f, 0x29, 0x37));
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

// Sets the same roles as the light palette, so switching modes leaves no colour behind. Window is
// darker than Base, which makes fields and cards stand out as lighter surfaces.
QPalette darkPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x11, 0x18, 0x27));
    p.setColor(QPalette::WindowText, QColor(0xe5, 0xe7, 0xeb));
    p.setColor(QPalette::Base, QColor(0x1f, 0x29, 0x37));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x30, 0x40));
    p.setColor(QPalette::Text, QColor(0xe5, 0xe7, 0xeb));
    p.setColor(QPalette::Button, QColor(0x26, 0x30, 0x40));
    p.setColor(QPalette::ButtonText, QColor(0xe5, 0xe7, 0xeb));
    p.setColor(QPalette::Highlight, QColor(0x3b, 0x82, 0xf6));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0x4b, 0x55, 0x63));
    p.setColor(QPalette::PlaceholderText, QColor(0x9c, 0xa3, 0xaf));
    p.setColor(QPalette::ToolTipBase, QColor(0xe5, 0xe7, 0xeb));
    p.setColor(QPalette::ToolTipText, QColor(0x11, 0x18, 0x27));
    return p;
}

QString styleSheetFor(int basePx, bool dark)
{
    const QString surface = dark ? QStringLiteral("#1f2937") : QStringLiteral("#ffffff");
    const QString border = dark ? QStringLiteral("#374151") : QStringLiteral("#d9dde3");
    const QString muted = dark ? QStringLiteral("#9ca3af") : QStringLiteral("#6b7280");
    const QString sidebar = dark ? QStringLiteral("#0b1220") : QStringLiteral("#1e293b");
    // Sizes use integer division: a base of 13 gives padding 6, titles of 19 and card titles of
    // 16.
    const int pad = basePx / 2;
    // Each arg() call fills the lowest-numbered marker left, wherever it occurs, so the calls
    // below must keep the order of %1 to %13. The initial badge is round because its radius (%12,
    // basePx) is half its side (%11, twice basePx). Rules that test a property such as role or
    // variant are matched when a widget is polished, so changing one later needs a repolish.
    QString css = QStringLiteral(R"css(
* { font-size: %1px; }
QLabel[role="display"] { font-size: %2px; font-weight: 700; }
QLabel[role="title"] { font-size: %3px; font-weight: 700; }
QLabel[role="cardTitle"] { font-size: %4px; font-weight: 600; }
QLabel[role="muted"] { color: %5; }
QLabel[role="error"] { color: #dc2626; }
QLabel[role="warning"] { color: #d97706; font-weight: 600; }
QPushButton { padding: %6px %7px; border: 1px solid %8; border-radius: 6px; background: %9; }
QPushButton:disabled { color: %5; }
QPushButton[variant="primary"] { background: palette(highlight); color: palette(highlighted-text); border: none; }
QPushButton[variant="danger"] { background: #dc2626; color: white; border: none; }
QPushButton[variant="primary"]:disabled, QPushButton[variant="danger"]:disabled { background: %8; color: %5; }
QPushButton[variant="ghost"] { background: transparent; border: none; }
QPushButton[optionCard="true"] { text-align: left; padding: %7px; }
QPushButton[optionCard="true"]:checked { border: 2px solid palette(highlight); }
QLineEdit, QComboBox, QSpinBox, QPlainTextEdit, QTextEdit { padding: %10px; border: 1px solid %8; border-radius: 6px; background: %9; }
QFrame[card="true"], #dialogBox, #modalBox, #accessCard { background: %9; border: 1px solid %8; border-radius: 10px; }
QLabel[badge="true"] { padding: 1px %10px; border-radius: 8px; background: %8; }
QLabel[badge="true"][variant="success"] { background: #16a34a; color: white; }
QLabel[badge="true"][variant="warning"] { background: #d97706; color: white; }
QLabel[badge="true"][variant="danger"] { background: #dc2626; color: white; }
QLabel[badge="true"][variant="info"] { background: palette(highlight); color: white; }
QLabel[initialBadge="true"] { min-width: %11px; min-height: %11px; max-width: %11px; max-height: %11px; border-radius: %12px; background: palette(highlight); color: white; font-weight: 700; }
#sidebar { background: %13; }
#sidebar QLabel, #sidebar QPushButton { color: #e5e7eb; }
#sidebar QPushButton { background: transparent; border: none; text-align: left; }
#sidebar QPushButton[current="true"] { background: rgba(255, 255, 255, 0.12); font-weight: 600; }
#sidebar QLabel[role="keycap"] { color: #94a3b8; border: 1px solid #475569; border-radius: 4px; padding: 0 4px; }
#sidebar QLabel[role="muted"] { color: #94a3b8; }
#sidebar QLabel[role="highlight"] { color: #93c5fd; font-weight: 600; }
QLabel[role="highlight"] { color: palette(highlight); font-weight: 600; }
)css")
                      .arg(basePx)
                      .arg(basePx * 3)
                      .arg(basePx * 3 / 2)
                      .arg(basePx * 5 / 4)
                      .arg(muted)
                      .arg(pad)
                      .arg(basePx)
                      .arg(border)
                      .arg(surface)
                      .arg(pad - 1)
                      .arg(basePx * 2)
                      .arg(basePx)
                      .arg(sidebar);
    return css;
}

void applyUiDensity(Densidade densidade)
{
    // The size goes into both the application font and the sheet, so code that reads
    // QApplication::font() agrees with styled widgets.
    g_basePx = densidadePx(densidade);
    QFont font = QApplication::font();
    font.setPixelSize(g_basePx);
    QApplication::setFont(font);
    restyle();
}

void applyDarkMode(bool dark)
{
    g_dark = dark;
    // Fusion draws from the palette, while native styles may ignore parts of it and leave a dark
    // theme half light.
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The palette goes first because the sheet rebuilt next refers to its highlight colours.
    QApplication::setPalette(dark ? darkPalette() : lightPalette());
    restyle();
}

// Tells the mode last applied, not the stored theme preference; false before the first call.
bool darkModeApplied()
{
    return g_dark;
}

} // namespace pdv::ui
