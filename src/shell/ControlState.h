#pragma once
// The persisted control state of the main window (the property store "PropertiesStore"): the
// three boxes of the order-approval notifier and the widths of the catalogue grid's columns.
// Restored when the main window is created, stored when the program closes; kept in the current
// user's settings under the company brand. Pages read and change the one ControlState the main
// window holds.
#include <QMap>
#include <QString>
#include <memory>

class QSettings;

namespace trelvanto::shell {

struct ControlState {
    // The boxes are checked at design time.
    bool chkKilit = true; // "Kilitliler Gelmesin"
    bool chkMesaj = true; // "Mesaj"
    bool chkSes = true;   // "Ses"
    // Catalogue grid column widths by field name.
    QMap<QString, int> columnWidths;
    bool operator==(const ControlState&) const = default;
};

// The current user's settings of the company brand (the registry on Windows).
std::unique_ptr<QSettings> controlStateSettings(const QString& companyBrand);

// Reads the group "PropertiesStore"; what is missing keeps its design value.
ControlState loadControlState(QSettings& settings);
// Replaces the group "PropertiesStore" with `state` and writes it out; a failed write is ignored.
void storeControlState(QSettings& settings, const ControlState& state);

} // namespace trelvanto::shell
