#pragma once

#include <QList>
#include <QString>

namespace velkin {

// One exchange as the language model sees it.
struct ConversationTurn {
    QString userText;
    QString assistantText;

    bool operator==(const ConversationTurn&) const = default;
};

// A bounded list of exchanges, oldest first, that keeps the newest ones.
struct ConversationHistory {
    static constexpr qsizetype maximumTurns = 20;

    QList<ConversationTurn> turns;

    void append(QString userText, QString assistantText);

    bool operator==(const ConversationHistory&) const = default;
};

} // namespace velkin
