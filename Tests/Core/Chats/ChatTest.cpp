#include "Core/Chats/Chat.h"

#include "Core/JSON/JSONText.h"

#include "Core/Wozzles/WozzleChatFixture.h"
#include "MessageFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Role = ConversationMessage::Role;

using fixture::at;

Chat chat(QList<ConversationMessage> messages = {})
{
    return Chat { .id = QUuid::createUuid(), .createdAt = at(0), .messages = std::move(messages) };
}

WozzleProfile profile()
{
    return { .name = QStringLiteral("Scout"),
        .job = QStringLiteral("Finds things."),
        .intro = {},
        .suggestions = {},
        .look = WozzleLook(1, WozzleHairStyle::Spiky, 2, WozzleCharacter::PuffPal),
        .folderPath = QStringLiteral("/agents/scout") };
}

ConversationMessage run(WozzleWork::State state, std::optional<qint64> finishedSecondsIn, QStringList questions = {})
{
    ConversationMessage message = fixture::message(Role::Assistant, QStringLiteral("Result"));
    WozzleWork work;
    work.state = state;
    work.taskID = QStringLiteral("T");
    work.startedAt = at(0);
    work.finishedAt = finishedSecondsIn ? std::optional(at(*finishedSecondsIn)) : std::nullopt;
    work.questions = std::move(questions);
    message.work = std::move(work);
    return message;
}

QStringList keys(const JSONValue& json)
{
    QStringList result;
    for (const auto& [key, value] : *json.object())
        result.append(key);
    return result;
}

TEST(ChatTest, LastActivityIsTheLastMessageByPosition)
{
    EXPECT_EQ(chat().lastActivity(), at(0));
    EXPECT_EQ(
        chat({ fixture::message(Role::User, QStringLiteral("a"), 900), fixture::message(Role::User, QStringLiteral("b"), 300) })
            .lastActivity(),
        at(300));
}

TEST(ChatTest, TitleComesFromTheAgentTheUserOrTheFirstUserMessage)
{
    EXPECT_EQ(chat().title(), QStringLiteral("New chat"));
    EXPECT_EQ(chat({ fixture::message(Role::Assistant, QStringLiteral("Hello!")),
                       fixture::message(Role::User, QStringLiteral("Plan my trip")) })
                  .title(),
        QStringLiteral("Plan my trip"));
    Chat titled = chat({ fixture::message(Role::User, QStringLiteral("Plan my trip")) });
    titled.customTitle = QString();
    EXPECT_EQ(titled.title(), QString());
    titled.wozzle = profile();
    titled.customTitle = QStringLiteral("Custom");
    EXPECT_EQ(titled.title(), QStringLiteral("Scout"));
}

TEST(ChatTest, LastResultAtIsTheFinishOfTheNewestDoneRun)
{
    EXPECT_EQ(chat().lastResultAt(), std::nullopt);
    EXPECT_EQ(chat({ run(WozzleWork::State::Done, 100), run(WozzleWork::State::Failed, 200) }).lastResultAt(), at(100));
    // The newest done run decides even without a finish time.
    EXPECT_EQ(
        chat({ run(WozzleWork::State::Done, 100), run(WozzleWork::State::Done, std::nullopt) }).lastResultAt(), std::nullopt);
}

TEST(ChatTest, TheAnswerHintShowsUntilTheUserWritesOrNewQuestionsCome)
{
    ConversationMessage note = fixture::message(Role::Assistant, QStringLiteral("Saved."));
    note.isNote = true;
    ConversationMessage line = fixture::message(Role::Assistant, QStringLiteral("Agent made."));
    line.isSystemLine = true;
    const ConversationMessage asked = run(WozzleWork::State::Done, 100, { QStringLiteral("Which date?") });
    const ConversationMessage answered = run(WozzleWork::State::Done, 100);
    const struct {
        const char* name;
        QList<ConversationMessage> messages;
        QUuid id;
        bool shows;
    } cases[] = {
        { "questions last", { asked }, asked.id, true },
        { "only notes and system lines after", { asked, note, line }, asked.id, true },
        { "a plain reply after", { asked, fixture::message(Role::Assistant, QStringLiteral("More")) }, asked.id, true },
        { "a run without questions after", { asked, run(WozzleWork::State::Done, 200) }, asked.id, true },
        { "the user wrote", { asked, note, fixture::message(Role::User, QStringLiteral("June")) }, asked.id, false },
        { "newer questions", { asked, run(WozzleWork::State::Done, 200, { QStringLiteral("And?") }) }, asked.id, false },
        { "no questions", { answered }, answered.id, false },
        { "no such message", { asked }, QUuid::createUuid(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(chat(c.messages).showsAnswerHint(c.id), c.shows) << c.name;
}

TEST(ChatTest, JsonWritesOptionalKeysOnlyWhenPresent)
{
    const Chat bare = chat();
    EXPECT_EQ(keys(bare.toJson()),
        QStringList(
            { QStringLiteral("createdAt"), QStringLiteral("hasUnread"), QStringLiteral("id"), QStringLiteral("messages") }));
    EXPECT_EQ(Chat::fromJson(JSONText::read(JSONText::write(bare.toJson()))), bare);

    Chat full = chat({ fixture::message(Role::User, QStringLiteral("Hi")), run(WozzleWork::State::Done, 60) });
    full.customTitle = QStringLiteral("Mine");
    full.hasUnread = true;
    full.wozzle = profile();
    full.sidePanelFile = QStringLiteral("index.html");
    full.dockedAt = at(10);
    full.archivedAt = at(20);
    full.pinnedAt = at(30);
    EXPECT_EQ(Chat::fromJson(JSONText::read(JSONText::write(full.toJson()))), full);
}

TEST(ChatTest, ReadingIsStrictAboutRequiredKeysAndTypes)
{
    const QByteArray id = R"("id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "createdAt": "2025-03-07T09:00:00Z", "messages": [])";
    const Chat read = Chat::fromJson(JSONText::read("{" + id + R"(, "hasUnread": false, "pinnedAt": null, "unknown": 1})"));
    EXPECT_EQ(read.pinnedAt, std::nullopt);
    EXPECT_EQ(read.id, QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    const QByteArray bad[] = {
        "{" + id + "}",
        "{" + id + R"(, "hasUnread": "no"})",
        R"({"createdAt": "2025-03-07T09:00:00Z", "messages": [], "hasUnread": false})",
        "{" + id + R"(, "hasUnread": false, "customTitle": 3})",
        "{" + id + R"(, "hasUnread": false, "dockedAt": "yesterday"})",
        "{" + id + R"(, "hasUnread": false, "wozzle": {"name": "Scout"}})",
    };
    for (const QByteArray& json : bad)
        EXPECT_THROW(Chat::fromJson(JSONText::read(json)), JSONError) << json.toStdString();
}

} // namespace
} // namespace velkin
