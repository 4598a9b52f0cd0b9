#include "Core/Presence/WozzleMoodRules.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;
using Mood = WozzleMood;

ConversationMessage stopped(bool byUser, std::optional<qint64> finishedSecondsIn)
{
    WozzleWork run = fixture::work(State::Stopped);
    run.stoppedByUser = byUser;
    run.finishedAt = finishedSecondsIn ? std::optional(fixture::at(*finishedSecondsIn)) : std::nullopt;
    return fixture::runMessage(run, QStringLiteral("Stopped."));
}

TEST(WozzleMoodRulesTest, MoodFollowsSpeechListeningAndTheLatestRun)
{
    const QDateTime now = fixture::at(600);
    const std::optional<QUuid> nobody;
    const struct {
        const char* name;
        QList<ConversationMessage> messages;
        Mood mood;
    } cases[] = {
        { "no run", {}, Mood::Idle },
        { "working", { fixture::runMessage(State::Working) }, Mood::Thinking },
        { "waiting", { fixture::runMessage(State::Waiting) }, Mood::Thinking },
        { "done", { fixture::runMessage(State::Done) }, Mood::Idle },
        { "failed", { fixture::runMessage(State::Failed) }, Mood::Idle },
        { "stopped by the user ten minutes ago", { stopped(true, 0) }, Mood::Dozing },
        { "and written to since", { stopped(true, 0), fixture::userMessage(QStringLiteral("hey"), 10) }, Mood::Idle },
        { "a later reply is no reason to wake", { stopped(true, 0), fixture::assistantMessage(QStringLiteral("note"), 10) },
            Mood::Dozing },
        { "stopped by the time limit or at quit", { stopped(false, 0) }, Mood::Idle },
        { "stopped without a finish time", { stopped(true, std::nullopt) }, Mood::Idle },
        { "stopped half an hour ago", { stopped(true, 600 - 1800) }, Mood::Idle },
        { "stopped just under half an hour ago", { stopped(true, 600 - 1799) }, Mood::Dozing },
        { "an older stop does not count", { stopped(true, 0), fixture::runMessage(State::Done) }, Mood::Idle },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleMoodRules::mood(fixture::agentChat(c.messages), nobody, nobody, now), c.mood) << c.name;
}

TEST(WozzleMoodRulesTest, SpeakingBeatsListeningAndOnlyAgentsHaveMoods)
{
    const QDateTime now = fixture::at(0);
    const Chat agent = fixture::agentChat({ fixture::runMessage(State::Working) });
    const QUuid other = QUuid::createUuid();
    EXPECT_EQ(WozzleMoodRules::mood(agent, agent.id, agent.id, now), Mood::Talking);
    EXPECT_EQ(WozzleMoodRules::mood(agent, agent.id, other, now), Mood::Listening);
    EXPECT_EQ(WozzleMoodRules::mood(agent, other, other, now), Mood::Thinking);
    const Chat plain = fixture::plainChat({ fixture::runMessage(State::Working) });
    EXPECT_EQ(WozzleMoodRules::mood(plain, plain.id, plain.id, now), Mood::Idle);
}

} // namespace
} // namespace velkin
