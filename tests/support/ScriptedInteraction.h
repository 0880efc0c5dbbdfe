#pragma once
// A scripted Interaction for tests: records every message and question
// and answers questions from a queue (an empty queue answers "Hayır").
#include "common/Interaction.h"

#include <QList>
#include <QQueue>

namespace trelvanto {

class ScriptedInteraction final : public Interaction {
public:
    struct Message {
        MessageKind kind;
        QString text;
        bool operator==(const Message&) const = default;
    };

    void inform(MessageKind kind, const QString& text) override { messages.append({kind, text}); }
    bool confirm(const QString& question) override {
        questions.append(question);
        return answers.isEmpty() ? false : answers.dequeue();
    }

    QString lastMessage() const { return messages.isEmpty() ? QString() : messages.last().text; }

    QList<Message> messages;
    QStringList questions;
    QQueue<bool> answers;
};

} // namespace trelvanto
