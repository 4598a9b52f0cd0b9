/*
 * Pins the flat JSON form of an answered suggestion: the answer is a lowercase word beside its
 * time, and a written value reads back equal to the original.
 */
#include "Core/Suggestions/AnsweredSuggestion.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(AnsweredSuggestionTest, JsonFormWithTheAnswerAsText)
{
    const QDateTime at(QDate(2025, 3, 7), QTime(8, 30), Qt::UTC);
    const AnsweredSuggestion declined { QStringLiteral("Scout"), QStringLiteral("Compare pricing"),
        AnsweredSuggestion::Answer::No, QStringLiteral("not now"), at };
    EXPECT_EQ(JSONText::write(declined.toJson()),
        QByteArray(R"({"answer":"no","at":"2025-03-07T08:30:00Z","reason":"not now","title":"Compare pricing","wozzle":"Scout"})"));
    EXPECT_EQ(AnsweredSuggestion::fromJson(declined.toJson()), declined);

    const auto seen = AnsweredSuggestion::fromJson(
        JSONText::read(R"({"wozzle":"Scout","title":"T","answer":"seen","at":"2025-03-07T08:30:00Z"})"));
    EXPECT_EQ(seen.answer, AnsweredSuggestion::Answer::Seen);
    EXPECT_EQ(seen.reason, std::nullopt);

    // The word must match exactly. A capital letter, an unknown word and an empty string each
    // throw, so a misspelt answer is never taken for one of the real ones or replaced by a
    // default.
    for (const char* answer : { "Yes", "maybe", "" }) {
        const QByteArray json = QByteArray(R"({"wozzle":"S","title":"T","answer":")") + answer
            + QByteArray(R"(","at":"2025-03-07T08:30:00Z"})");
        EXPECT_THROW(AnsweredSuggestion::fromJson(JSONText::read(json)), JSONError) << answer;
    }
}
