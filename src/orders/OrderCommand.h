#pragma once
// How a command of the order administration ended, for the window that ran it.
namespace trelvanto::orders {

enum class CommandResult {
    Nothing,  // its precondition did not hold: nothing asked, nothing changed
    Declined, // the user said "Hayır"
    Refused,  // the order's state forbade it (a message said why); nothing changed
    Done,     // it ran
};

} // namespace trelvanto::orders
