/*
 * Checks that a suggestion's source needs only its title, and that a member which is present but
 * unreadable refuses the source as a whole.
 */
#include "Core/Suggestions/SuggestionSource.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

SuggestionSource readSource(const char* json)
{
    return SuggestionSource::fromJson(JSONText::read(json));
}

} // namespace

TEST(SuggestionSourceTest, AbsentMembersAreLeftOutAndNullMeansAbsent)
{
    const SuggestionSource full { QStringLiteral("Q3 plan"), QUrl(QStringLiteral("https://docs.example/q3")),
        QStringLiteral("notion"), QStringLiteral("edited yesterday") };
    EXPECT_EQ(SuggestionSource::fromJson(full.toJson()), full);
    EXPECT_EQ(JSONText::write(SuggestionSource { QStringLiteral("Inbox") }.toJson()), QByteArray(R"({"title":"Inbox"})"));
    EXPECT_EQ(readSource(R"({"title":"Inbox","url":null,"app":null,"later":1})"), SuggestionSource { QStringLiteral("Inbox") });
}

TEST(SuggestionSourceTest, UnreadableMembersFailTheWholeSource)
{
    // One fault each: no title, an empty link, words without a scheme, a space in the host, and an
    // app that is not text. An empty link throws, whereas a null one counts as absent.
    for (const char* json : {
             R"({"url":"https://a.example"})",
             R"({"title":"T","url":""})",
             R"({"title":"T","url":"no scheme here"})",
             R"({"title":"T","url":"https://exa mple.com"})",
             R"({"title":"T","app":7})",
         }) {
        EXPECT_THROW(readSource(json), JSONError) << json;
    }
}
