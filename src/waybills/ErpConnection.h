#pragma once
// The waybill window's second connection: the ERP company's database (AktarimSirketi) over
// which it reads the open ERP order lines, the order look-up and the control sheet. When the
// ERP keeps its tables in the site database itself (no AktarimSirketi) it is the site
// connection. GUI thread only.
#include <memory>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProperties;
}

namespace trelvanto::waybills {

class ErpConnection {
public:
    // `slot` holds the opened connection (the data module's dbNetsis); both must outlive this.
    ErpConnection(const shell::TProperties& properties, std::unique_ptr<db::Database>& slot);

    // The connection, opened first when it is not: "Netsis Server'e bağlanamadı !..." and the
    // error text when it cannot be, then the error is thrown on (db::DbError).
    db::Database& database(db::Database& site, Interaction& interaction);

private:
    const shell::TProperties& properties_;
    std::unique_ptr<db::Database>& slot_;
};

} // namespace trelvanto::waybills
