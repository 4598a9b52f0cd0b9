/*
 * Compares a transcript as one whole phrase with fixed sets to get an allow, a deny or no answer,
 * and separately works out whose card such an answer can settle. The two steps do not call each
 * other: `answer` looks at no chat and `target` looks at no words. Nothing here changes a chat;
 * the results are plain values and the lines to say back.
 */
#include "Core/Presence/WozzleAllowVoice.h"

#include "Core/Prompting/TurnIntent.h"

#include <QSet>

#include <algorithm>

namespace velkin::WozzleAllowVoice {

namespace {

const QSet<QString>& allows()
{
    static const QSet<QString> phrases { QStringLiteral("allow"), QStringLiteral("allow it"), QStringLiteral("yes allow"),
        QStringLiteral("yes allow it"), QStringLiteral("approve"), QStringLiteral("approved"), QStringLiteral("allow that") };
    return phrases;
}

const QSet<QString>& denies()
{
    static const QSet<QString> phrases { QStringLiteral("no"), QStringLiteral("nope"), QStringLiteral("nah"),
        QStringLiteral("no thanks"), QStringLiteral("no thank you"), QStringLiteral("don't"), QStringLiteral("dont"),
        QStringLiteral("don't allow"), QStringLiteral("don't allow it"), QStringLiteral("do not allow"),
        QStringLiteral("do not allow it"), QStringLiteral("don't do it"), QStringLiteral("don't do that"), QStringLiteral("deny"),
        QStringLiteral("deny it"), QStringLiteral("cancel"), QStringLiteral("not allowed"), QStringLiteral("no don't"),
        QStringLiteral("no don't allow it"), QStringLiteral("no don't do it") };
    return phrases;
}

const QSet<QString>& explicitDenies()
{
    // Each of these phrases is also in `denies`, so `explicitOnly` narrows the denials and adds
    // none.
    static const QSet<QString> phrases { QStringLiteral("don't allow"), QStringLiteral("don't allow it"),
        QStringLiteral("do not allow"), QStringLiteral("do not allow it"), QStringLiteral("deny"), QStringLiteral("deny it"),
        QStringLiteral("no don't allow it"), QStringLiteral("not allowed") };
    return phrases;
}

} // namespace

std::optional<bool> answer(const QString& transcript, bool explicitOnly)
{
    const QStringList spoken = TurnIntent::words(transcript);
    // The listed phrases have at most four words, so the upper limit matters only to the agreement
    // check further down, which gets the whole transcript.
    if (spoken.isEmpty() || spoken.size() > 6)
        return std::nullopt;
    const QString phrase = spoken.join(u' ');
    if ((explicitOnly ? explicitDenies() : denies()).contains(phrase))
        return false;
    if (allows().contains(phrase))
        return true;
    // A bare "yes" is in neither set, so it is this check that can accept it; with `explicitOnly`
    // it ends as no answer.
    if (!explicitOnly && TurnIntent::isAgreement(transcript))
        return true;
    return std::nullopt;
}

bool isWaiting(const Chat& chat)
{
    // Looks through the whole chat, not just its newest run, so an older run that still asks keeps
    // the agent waiting.
    return std::any_of(chat.messages.cbegin(), chat.messages.cend(), [](const ConversationMessage& message) {
        return message.work && (message.work->isAskingForComputer() || message.work->isAskingForApp());
    });
}

Target target(const QList<Chat>& chats, const std::optional<QUuid>& current)
{
    QList<QUuid> waiting;
    for (const Chat& chat : chats) {
        if (chat.wozzle && !chat.archivedAt && isWaiting(chat))
            waiting.append(chat.id);
    }
    // An id that matches no chat, or a chat without an agent, is ignored here, and the number of
    // waiting agents decides instead.
    if (current) {
        const auto addressed = std::find_if(chats.cbegin(), chats.cend(), [&](const Chat& chat) { return chat.id == *current; });
        // The user speaks to one agent: only its card can be meant.
        if (addressed != chats.cend() && addressed->wozzle)
            return waiting.contains(*current) ? Target(Card { *current }) : Target(NoCard {});
    }
    if (waiting.size() == 1)
        return Card { waiting.first() };
    return waiting.isEmpty() ? Target(NoCard {}) : Target(Several {});
}

QString allowedLine(const QString& name)
{
    return QStringLiteral("Okay, ") + name + QStringLiteral(" can go ahead.");
}

QString deniedLine(const QString& name)
{
    return QStringLiteral("Okay, I told ") + name + QStringLiteral(" no.");
}

} // namespace velkin::WozzleAllowVoice
