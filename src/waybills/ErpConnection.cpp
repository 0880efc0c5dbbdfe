/*
 * Hands out the waybill window's ERP connection: the site connection when no transfer company is
 * set, otherwise the connection kept in the shared slot, opened on first use or whenever it is no
 * longer open.
 */
#include "waybills/ErpConnection.h"

#include "common/Interaction.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "shell/ConnectionFactory.h"
#include "shell/Properties.h"
#include "waybills/WaybillMessages.h"

namespace trelvanto::waybills {

ErpConnection::ErpConnection(const shell::TProperties& properties,
                             std::unique_ptr<db::Database>& slot)
    : properties_(properties), slot_(slot) {}

db::Database& ErpConnection::database(db::Database& site, Interaction& interaction) {
    if (properties_.AktarimSirketi.trimmed().isEmpty())
        return site;
    if (slot_ && slot_->handle().isOpen())
        return *slot_;
    try {
        slot_ = db::Database::open(shell::erpConnection(properties_));
    } catch (const db::DbError& error) {
        // Emptying the slot makes the next call try a fresh open instead of returning a connection
        // that failed to open.
        slot_.reset();
        interaction.inform(MessageKind::Caution, text::erpServerUnreachable(error.message()));
        throw;
    }
    return *slot_;
}

} // namespace trelvanto::waybills
