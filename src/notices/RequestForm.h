#pragma once
// The request and suggestion form ("İstek Öneri"): what the user writes goes to
// TB_ISTEKSIKAYET with CARI_KOD the customer acted for and KAYITID the user's own code (the
// customer's for customers, the representative's for representatives).
#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::notices {

// "Gönder": an empty message (blanks only count as empty) shows "Mesaj Boş geçilemez" as a
// caution and writes nothing; otherwise the request is written. True when written. Throws
// DbError when the write fails.
bool sendRequest(db::Database& site, const shell::TProgramUser& user, const QString& message,
                 Interaction& interaction);

} // namespace trelvanto::notices
