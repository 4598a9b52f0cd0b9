#include "Core/VoiceTurn/EarlierExchange.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Role = ConversationMessage::Role;

ConversationMessage message(Role role, const QString& text, bool isNote = false)
{
    return { QUuid::createUuid(), role, text, QDateTime(), isNote };
}

ImageAttachment image(const QString& name)
{
    return { QUuid::createUuid(), name, "jpeg", QSize(2, 2) };
}

} // namespace

TEST(EarlierExchangeTest, NeedsTheCompanionToHaveTheLastWord)
{
    const QList messages { message(Role::User, QStringLiteral("find flights")),
        message(Role::Assistant, QStringLiteral("I can have a Velkin do that.")),
        message(Role::User, QStringLiteral("hmm")) };

    EXPECT_EQ(EarlierExchange::find(messages, {}, std::nullopt), EarlierExchange {});
}

TEST(EarlierExchangeTest, SkipsNotesAndTheTurnsOwnMessages)
{
    const auto request = message(Role::User, QStringLiteral("find flights\n\U0001F4CE plan.png"));
    const auto offer = message(Role::Assistant, QStringLiteral("I can have a Velkin do that."));
    const auto yes = message(Role::User, QStringLiteral("yes"));
    const auto placeholder = message(Role::Assistant, QString());
    const QList messages { request, offer, message(Role::Assistant, QStringLiteral("Didn't send it."), true), yes,
        placeholder };
    const QList attachments { image(QStringLiteral("plan.png")) };

    const auto recorded = EarlierExchange::find(messages, { yes.id, placeholder.id },
        TurnAttachments { request.id, attachments });
    EXPECT_EQ(recorded, (EarlierExchange { request.text, attachments, true }));

    // Images recorded for another message are not this request's.
    const auto other = EarlierExchange::find(messages, { yes.id, placeholder.id },
        TurnAttachments { QUuid::createUuid(), attachments });
    EXPECT_EQ(other, (EarlierExchange { request.text, {}, true }));
}

TEST(EarlierExchangeTest, AReplyWithoutARequestHasNoText)
{
    const QList messages { message(Role::Assistant, QStringLiteral("morning!")) };

    EXPECT_EQ(EarlierExchange::find(messages, {}, std::nullopt), (EarlierExchange { std::nullopt, {}, true }));
}
