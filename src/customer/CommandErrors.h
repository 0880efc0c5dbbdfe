#pragma once
// What happens to an error that escapes one of the customer commands (a database error while
// loading a list or a customer): it never leaves the widget's handler, it goes here.
#include <exception>
#include <functional>

namespace trelvanto {
class Interaction;
}

namespace trelvanto::customer {

// The application's error capture; the main window passes its own.
using ErrorCapture = std::function<void(const std::exception& error)>;

// Hands the error to `capture`. Without one it is shown as a caution: the lost-connection
// message for a lost connection, else "Hata : " and the error's text.
void reportCommandError(const std::exception& error, const ErrorCapture& capture,
                        Interaction& interaction);

} // namespace trelvanto::customer
