/*
 * Checks the steps for answering a permission card by voice, each on its own. A transcript gives
 * allow, deny or no answer. A list of chats and an optional addressed chat give the one card
 * meant, several, or none; a chat can be meant only if it asks, is not archived and has a profile.
 * The reply lines put the outcome into words.
 */
#include "Core/Presence/WozzleAllowVoice.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;
using WozzleAllowVoice::Card;
using WozzleAllowVoice::NoCard;
using WozzleAllowVoice::Several;
using WozzleAllowVoice::Target;

TEST(WozzleAllowVoiceTest, AnswerReadsShortAllowAndDenyPhrases)
{
    // Strict mode takes only phrases with the word allow, so a bare yes or no gives nullopt there.
    // A negation decides over the allow that follows it, with either kind of apostrophe. Thanks
    // may accompany an answer but is none itself. Six words still pass, seven do not.
    const struct {
        const char* transcript;
        std::optional<bool> loose;
        std::optional<bool> strict;
    } cases[] = {
        { "Allow", true, true },
        { "Yes, allow it.", true, true },
        { "no", false, std::nullopt },
        { "Nope!", false, std::nullopt },
        { "cancel", false, std::nullopt },
        { "Don’t allow it!", false, false },
        { "don't allow it", false, false },
        { "Do NOT allow", false, false },
        { "no don't allow it", false, false },
        { "yes", true, std::nullopt },
        { "go ahead then", true, std::nullopt },
        { "sounds good thank you", true, std::nullopt },
        { "thanks", std::nullopt, std::nullopt },
        { "Allow it, please!", std::nullopt, std::nullopt },
        { "yes yes yes yes yes yes", true, std::nullopt },
        { "yes yes yes yes yes yes yes", std::nullopt, std::nullopt },
        { "allow allow allow allow allow allow allow", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
        { "?!", std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        const QString transcript = QString::fromUtf8(c.transcript);
        EXPECT_EQ(WozzleAllowVoice::answer(transcript, false), c.loose) << c.transcript;
        EXPECT_EQ(WozzleAllowVoice::answer(transcript, true), c.strict) << c.transcript;
    }
}

// Makes a chat whose working run has one open request, either for the computer or for an app
// action, so that both kinds are covered. The target test relies on two calls giving chats with
// different ids.
Chat asking(bool computer)
{
    WozzleWork run = fixture::work(State::Working);
    if (computer)
        run.computer = ComputerPermission { ComputerPermission::State::Asking, std::nullopt, std::nullopt };
    else
        run.appActions
            = { { AppActionPermission::State::Asking, QStringLiteral("Slack"), QStringLiteral("Post"), {}, std::nullopt } };
    return fixture::agentChat({ fixture::runMessage(run) });
}

TEST(WozzleAllowVoiceTest, WaitingMeansAWorkingRunAsksOnACard)
{
    EXPECT_TRUE(WozzleAllowVoice::isWaiting(asking(true)));
    EXPECT_TRUE(WozzleAllowVoice::isWaiting(asking(false)));
    Chat finished = asking(true);
    // The request itself is still Asking; the finished run alone ends the waiting.
    finished.messages[0].work->state = State::Done;
    EXPECT_FALSE(WozzleAllowVoice::isWaiting(finished));
    EXPECT_FALSE(WozzleAllowVoice::isWaiting(fixture::agentChat({ fixture::runMessage(State::Working) })));
}

TEST(WozzleAllowVoiceTest, TargetIsTheAddressedAgentOrTheOnlyOneWaiting)
{
    const Chat a = asking(true);
    const Chat b = asking(false);
    const Chat idle = fixture::agentChat();
    Chat archived = asking(true);
    archived.archivedAt = fixture::at(0);
    Chat plainAsking = asking(true);
    plainAsking.wozzle.reset();
    const std::optional<QUuid> nobody;
    EXPECT_EQ(WozzleAllowVoice::target({ a, idle }, nobody), Target(Card { a.id }));
    EXPECT_EQ(WozzleAllowVoice::target({ a, b, idle }, nobody), Target(Several {}));
    // No card for three different reasons: no request, an archived chat, and no profile.
    EXPECT_EQ(WozzleAllowVoice::target({ idle, archived, plainAsking }, nobody), Target(NoCard {}));
    // Both chats wait, yet the addressed one decides, so this is not Several.
    EXPECT_EQ(WozzleAllowVoice::target({ a, b }, b.id), Target(Card { b.id }));
    // In agent A's chat while only B waits: nothing.
    EXPECT_EQ(WozzleAllowVoice::target({ idle, b }, idle.id), Target(NoCard {}));
    // An unknown chat or one without a profile addresses nobody in particular.
    EXPECT_EQ(WozzleAllowVoice::target({ idle, b }, QUuid::createUuid()), Target(Card { b.id }));
    EXPECT_EQ(WozzleAllowVoice::target({ plainAsking, b }, plainAsking.id), Target(Card { b.id }));
}

TEST(WozzleAllowVoiceTest, SpokenReplies)
{
    EXPECT_EQ(WozzleAllowVoice::allowedLine(QStringLiteral("Scout")), QStringLiteral("Okay, Scout can go ahead."));
    EXPECT_EQ(WozzleAllowVoice::deniedLine(QStringLiteral("Scout")), QStringLiteral("Okay, I told Scout no."));
    // A fixed text without a name, since more than one agent is waiting.
    EXPECT_EQ(WozzleAllowVoice::severalLine, u"More than one Velkin needs your OK. Answer on its card.");
}

} // namespace
} // namespace velkin
