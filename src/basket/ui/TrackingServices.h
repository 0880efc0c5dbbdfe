#pragma once
// What the follow-list and order-list widgets work with. The site connection is asked for each
// time (sign-in and reconnection replace it); null means there is none and the widget does
// nothing. The references outlive the widgets.
#include <QString>
#include <exception>
#include <functional>

namespace trelvanto {
class Clock;
class Interaction;
} // namespace trelvanto
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::basket::ui {

struct TrackingServices {
    std::function<db::Database*()> site;
    const shell::TProgramUser& user;
    Interaction& interaction;
    const Clock& clock;
    // Where errors of commands go (required).
    std::function<void(const std::exception&)> reportError;
};

} // namespace trelvanto::basket::ui
