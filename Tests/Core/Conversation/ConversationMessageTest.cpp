#include "Core/Conversation/ConversationMessage.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using velkin::ConversationMessage;
using velkin::JSONError;
using velkin::JSONValue;
namespace JSONText = velkin::JSONText;

namespace {

ConversationMessage message()
{
    return {
        .id = QUuid::fromString(u"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"),
        .role = ConversationMessage::Role::Assistant,
        .text = QStringLiteral("Here you go."),
        .timestamp = QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9), QTimeZone::utc()),
    };
}

} // namespace

TEST(ConversationMessageTest, WritesTheSixKeysInTheFileForms)
{
    EXPECT_EQ(JSONText::write(message().toJson()),
        QByteArray(R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","isNote":false,"isSystemLine":false,)"
                   R"("role":"assistant","text":"Here you go.","timestamp":"2025-03-07T14:05:09Z"})"));
}

TEST(ConversationMessageTest, RoundTripsWithRunRecordAndThumbsUp)
{
    ConversationMessage full = message();
    full.isNote = true;
    full.isSystemLine = true;
    full.thumbsUpAt = full.timestamp.addSecs(60);
    full.work = velkin::WozzleWork { .taskID = QStringLiteral("T"), .startedAt = full.timestamp };
    EXPECT_EQ(ConversationMessage::fromJson(JSONText::read(JSONText::write(full.toJson()))), full);
}

TEST(ConversationMessageTest, FractionsOfASecondAreLostOnTheWayThroughTheFile)
{
    ConversationMessage precise = message();
    precise.timestamp = precise.timestamp.addMSecs(450);
    EXPECT_EQ(ConversationMessage::fromJson(precise.toJson()).timestamp, message().timestamp);
}

TEST(ConversationMessageTest, ReadsMinimalObjectsAndNullsAsDefaults)
{
    const ConversationMessage read = ConversationMessage::fromJson(JSONText::read(
        R"({"id": "e621e1f8-c36c-495a-93fc-0c247a3e6e5f", "role": "assistant", "text": "Here you go.",
            "timestamp": "2025-03-07T14:05:09Z", "isNote": null, "future": {"key": [1]}})"));
    EXPECT_EQ(read, message());
}

TEST(ConversationMessageTest, RefusesMissingKeysWrongTypesAndUnknownRoles)
{
    const char* const bad[] = {
        R"({"role": "user", "text": "a", "timestamp": "2025-03-07T14:05:09Z"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "text": "a", "timestamp": "2025-03-07T14:05:09Z"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "timestamp": "2025-03-07T14:05:09Z"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "text": "a"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "system", "text": "a", "timestamp": "2025-03-07T14:05:09Z"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "text": 5, "timestamp": "2025-03-07T14:05:09Z"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "text": "a", "timestamp": "yesterday"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "text": "a", "timestamp": "2025-03-07T14:05:09Z", "isNote": "no"})",
        R"({"id": "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "role": "user", "text": "a", "timestamp": "2025-03-07T14:05:09Z", "work": {"state": "done"}})",
        R"(["not", "an", "object"])",
    };
    for (const char* json : bad)
        EXPECT_THROW(ConversationMessage::fromJson(JSONText::read(json)), JSONError) << json;
}
