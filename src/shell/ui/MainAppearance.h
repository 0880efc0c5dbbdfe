#pragma once
// The main window's look from the settings' colour fields, and Qt's own texts in Turkish.
// GUI thread only.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QObject;
class QPalette;

namespace trelvanto::shell {

class TProperties;

// A Windows colour value (blue in the high byte) as a QColor.
QColor windowsColour(std::uint32_t colour);

// The style sheet of the main window (it reaches the dialogs opened over it too): toolbar and
// tool-button gradients and text, the customer-name bar's gradient and text, the grid styles
// (header text, first and second row, selected row and its text) and the focused-editor colour.
QString mainStyleSheet(const TProperties& properties);

// The form colour and form text colour as a palette based on `base`.
QPalette mainPalette(const TProperties& properties, const QPalette& base);

// Loads Qt's Turkish translation "qtbase_tr" from Qt's translations folder and installs it on
// the application; the translator belongs to `owner` and goes when it goes. Returns the reason
// when the translation could not be loaded (the program goes on untranslated).
std::optional<QString> installQtTranslation(QObject* owner);

} // namespace trelvanto::shell
