/*
 * Persists the main window's ControlState in a QSettings store. loadControlState reads the three
 * flags from the PropertiesStore group and the column widths from its grdAramaColumnWidths
 * subgroup. storeControlState rewrites that group in the same layout. Both work on a store such as
 * the one controlStateSettings creates, whose organization is the brand, or "Trelvanto" when the
 * brand is empty.
 */
#include "shell/ControlState.h"

#include <QSettings>

namespace trelvanto::shell {

namespace {

const QString kGroup = QStringLiteral("PropertiesStore");
const QString kWidths = QStringLiteral("grdAramaColumnWidths");

bool readFlag(const QSettings& settings, const QString& key, bool fallback) {
    const QVariant value = settings.value(key);
    // A stored value is converted with QVariant::toBool, so only a missing key leaves the design
    // default in place.
    return value.isValid() ? value.toBool() : fallback;
}

} // namespace

std::unique_ptr<QSettings> controlStateSettings(const QString& companyBrand) {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       companyBrand.isEmpty() ? QStringLiteral("Trelvanto")
                                                              : companyBrand,
                                       QStringLiteral("Trelvanto"));
}

ControlState loadControlState(QSettings& settings) {
    ControlState state;
    settings.beginGroup(kGroup);
    state.chkKilit = readFlag(settings, QStringLiteral("chkKilit"), state.chkKilit);
    state.chkMesaj = readFlag(settings, QStringLiteral("chkMesaj"), state.chkMesaj);
    state.chkSes = readFlag(settings, QStringLiteral("chkSes"), state.chkSes);
    settings.beginGroup(kWidths);
    for (const QString& field : settings.childKeys()) {
        bool ok = false;
        const int width = settings.value(field).toInt(&ok);
        // A width that is not numeric, or is zero or negative, is skipped, so that field gets no
        // entry in columnWidths.
        if (ok && width > 0)
            state.columnWidths.insert(field, width);
    }
    settings.endGroup();
    settings.endGroup();
    return state;
}

void storeControlState(QSettings& settings, const ControlState& state) {
    // The group is removed first so that widths of fields no longer in the map disappear;
    // otherwise stale keys would be read back at the next start.
    settings.remove(kGroup);
    settings.beginGroup(kGroup);
    settings.setValue(QStringLiteral("chkKilit"), state.chkKilit);
    settings.setValue(QStringLiteral("chkMesaj"), state.chkMesaj);
    settings.setValue(QStringLiteral("chkSes"), state.chkSes);
    settings.beginGroup(kWidths);
    for (auto it = state.columnWidths.cbegin(); it != state.columnWidths.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
    settings.endGroup();
    settings.sync();
}

} // namespace trelvanto::shell
