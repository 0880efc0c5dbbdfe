#pragma once
// Values as handed to the driver, the same for every statement path.
#include "db/Backend.h"

#include <QVariant>

namespace trelvanto::db {

// Date-times travel as local wall-clock text, which both servers read into their timestamp
// columns without any time-zone shift; SQLite gets dates as ISO text. Booleans bind as 0/1:
// the site keeps its flags in SMALLINT columns, which PostgreSQL will not fill from a boolean.
QVariant bindableValue(const QVariant& value, Backend backend);

} // namespace trelvanto::db
