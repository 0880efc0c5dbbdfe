/*
 * Turns the site's colour properties into a Qt style sheet and window palette for the main window,
 * and installs Qt's Turkish translation. Colours are stored as unsigned values and pass through
 * windowsColour before use. mainStyleSheet builds one rule per widget group by filling colour
 * names and gradients into Qt style-sheet templates. mainPalette overrides only the window and
 * window-text roles of a given base palette.
 */
#include "shell/ui/MainAppearance.h"

#include "shell/Properties.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPalette>
#include <QTranslator>

namespace trelvanto::shell {

// Conversion to RGB is left to windowsColourToRgb; this only wraps the result in a QColor.
QColor windowsColour(std::uint32_t colour) {
    return QColor::fromRgb(windowsColourToRgb(colour));
}

namespace {

// QColor::name() gives the "#rrggbb" form that style sheets accept.
QString css(std::uint32_t colour) {
    return windowsColour(colour).name();
}

// A horizontal gradient ends at x2:1, y2:0 (left to right), a vertical one at x2:0, y2:1 (top to
// bottom). For example, gradient(a, b, false) yields "qlineargradient(x1:0, y1:0, x2:0, y2:1,
// stop:0 <a>, stop:1 <b>)". The two-argument arg fills %3 and %4 once the first two placeholders
// are taken.
QString gradient(std::uint32_t start, std::uint32_t stop, bool horizontal) {
    return QStringLiteral("qlineargradient(x1:0, y1:0, x2:%1, y2:%2, stop:0 %3, stop:1 %4)")
        .arg(horizontal ? 1 : 0)
        .arg(horizontal ? 0 : 1)
        .arg(css(start), css(stop));
}

} // namespace

QString mainStyleSheet(const TProperties& p) {
    QString sheet;
    sheet += QStringLiteral("QToolBar#tbrMain, QToolBar#tbrYan { background: %1; color: %2; "
                            "spacing: 2px; }\n")
                 .arg(gradient(p.P_TopBarColorStart, p.P_TopBarColorStop, false),
                      css(p.P_TopBarTextColor));
    sheet += QStringLiteral("QToolBar#tbrMain QToolButton, QToolBar#tbrYan QToolButton { "
                            "background: %1; color: %2; border: 1px solid transparent; "
                            "border-radius: 3px; padding: 3px 8px; }\n")
                 .arg(gradient(p.P_TopBarButtonColorStart, p.P_TopBarButtonColorStop, false),
                      css(p.P_TopBarTextColor));
    // Hover borders cover both toolbars, but the checked border and the bold text that follows
    // apply only to tbrMain's buttons.
    sheet += QStringLiteral("QToolBar#tbrMain QToolButton:checked, QToolBar#tbrMain "
                            "QToolButton:hover, QToolBar#tbrYan QToolButton:hover { border: 1px "
                            "solid %1; }\n")
                 .arg(css(p.P_NameBarColorStop));
    sheet += QStringLiteral("QToolBar#tbrMain QToolButton:checked { font-weight: bold; }\n");
    sheet += QStringLiteral("QToolBar QToolButton:disabled { color: gray; }\n");
    sheet += QStringLiteral("QLabel#pnlMusteriAdi { background: %1; color: %2; "
                            "font-weight: bold; padding: 4px 8px; }\n")
                 .arg(gradient(p.P_NameBarColorStar, p.P_NameBarColorStop, true),
                      css(p.P_NameBarTextColor));
    // The alternate colour shows only on views that have alternating row colours switched on.
    sheet += QStringLiteral("QTableView { background-color: %1; alternate-background-color: %2; "
                            "selection-background-color: %3; selection-color: %4; }\n")
                 .arg(css(p.P_GridFirstColor), css(p.P_GridNextColor), css(p.P_GridActiveColor),
                      css(p.P_GridActiveTextColor));
    sheet += QStringLiteral("QHeaderView::section { color: %1; background-color: %2; border: 0; "
                            "border-right: 1px solid #b8c4cc; border-bottom: 1px solid "
                            "#b8c4cc; padding: 2px 4px; }\n")
                 .arg(css(p.P_HeaderTextColor), css(p.P_FormColor));
    sheet += QStringLiteral("QLineEdit:focus, QComboBox:focus, QSpinBox:focus, "
                            "QDoubleSpinBox:focus, QDateEdit:focus, QPlainTextEdit:focus, "
                            "QTextEdit:focus { background-color: %1; }\n")
                 .arg(css(p.P_ComponentsFocusColor));
    return sheet;
}

// The base palette is copied, so every role other than Window and WindowText keeps the caller's
// values.
QPalette mainPalette(const TProperties& p, const QPalette& base) {
    QPalette palette = base;
    palette.setColor(QPalette::Window, windowsColour(p.P_FormColor));
    palette.setColor(QPalette::WindowText, windowsColour(p.P_FormTextColor));
    return palette;
}

std::optional<QString> installQtTranslation(QObject* owner) {
    // The translator is parented to owner, so it is freed together with owner once installed.
    auto* translator = new QTranslator(owner);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // On failure the translator is deleted at once, and the message names the full path of the
    // qtbase_tr.qm file that was expected.
    if (!translator->load(QStringLiteral("qtbase_tr"), folder)) {
        delete translator;
        return QStringLiteral("Qt çeviri dosyası yüklenemedi: %1")
            .arg(QDir(folder).filePath(QStringLiteral("qtbase_tr.qm")));
    }
    QCoreApplication::installTranslator(translator);
    return std::nullopt;
}

} // namespace trelvanto::shell
