#pragma once
// How logic speaks to the user: never through a dialog class, always through
// this port. The application implements it with the real dialogs; tests use
// ScriptedInteraction, which records every message and answers from a queue.
#include <QString>

namespace trelvanto {

// The picture of the message dialog: 0 positive, 1 caution, 2 warning.
enum class MessageKind : int { Positive = 0, Caution = 1, Warning = 2 };

class Interaction {
public:
    virtual ~Interaction() = default;
    // Shows a message and waits until the user has read it.
    virtual void inform(MessageKind kind, const QString& text) = 0;
    // Asks a yes/no question ("Onay"); true only when the user chose "Evet".
    virtual bool confirm(const QString& question) = 0;
};

} // namespace trelvanto
