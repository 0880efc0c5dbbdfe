#pragma once
// Where the catalogue's change log TB_STOKDEGISIM stands: its oldest and newest row numbers.
#include <QtGlobal>

namespace trelvanto::search {

struct ChangeLogState {
    qint64 first = 0; // the oldest row kept (0 when empty)
    qint64 last = 0;  // the newest row (0 when empty)
};

} // namespace trelvanto::search
