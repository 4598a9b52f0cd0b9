#include "Core/Integrations/AppsStepParser.h"

#include "Core/JSON/JSONText.h"
#include "TestSupport/Utf8.h"

#include <gtest/gtest.h>

using velkin::AppsCommand;
using velkin::AppsStep;
using velkin::AppsStepFailure;
using velkin::JSONValue;
namespace AppsStepParser = velkin::AppsStepParser;
namespace JSONText = velkin::JSONText;

namespace {

using ParseResult = std::variant<AppsStep, AppsStepFailure>;

ParseResult step(const char* words, AppsCommand::Find find)
{
    return AppsStep { utf8(words), { std::move(find) } };
}

ParseResult run(const char* words, const char* action, const char* arguments, std::optional<QString> account = std::nullopt)
{
    return AppsStep { utf8(words), { AppsCommand::Run { utf8(action), *JSONText::read(QByteArray(arguments)).object(),
                                                        std::move(account) } } };
}

ParseResult done(const char* words, const char* answer)
{
    return AppsStep { utf8(words), { AppsCommand::Done { utf8(answer) } } };
}

ParseResult stuck(const char* words, const char* problem)
{
    return AppsStep { utf8(words), { AppsCommand::Stuck { utf8(problem) } } };
}

ParseResult badTag(const char* kind)
{
    return AppsStepFailure { AppsStepFailure::BadTag { utf8(kind) } };
}

const ParseResult noTag = AppsStepFailure { AppsStepFailure::NoTag {} };
const ParseResult twoTags = AppsStepFailure { AppsStepFailure::TwoTags {} };
const ParseResult badArguments = AppsStepFailure { AppsStepFailure::BadArguments {} };

} // namespace

TEST(AppsStepParserTest, ParsesModelReplies)
{
    const QSet<QString> slugs { QStringLiteral("gmail"), QStringLiteral("mcp_notes") };
    const std::pair<const char*, ParseResult> cases[] = {
        // Finds, in one app or in all.
        { "on it [FIND:gmail:unread from ann]", step("on it", { QStringLiteral("gmail"), QStringLiteral("unread from ann") }) },
        { "[FIND: Gmail :unread]", step("", { QStringLiteral("gmail"), QStringLiteral("unread") }) },
        { "[FIND:slack:channels]", step("", { std::nullopt, QStringLiteral("slack:channels") }) },
        { "[FIND:latest notes]", step("", { std::nullopt, QStringLiteral("latest notes") }) },
        { "[find:gmail:  ]", badTag("FIND") },
        { "[find:  ]", badTag("FIND") },
        { "[FIND:no closing bracket", badTag("FIND") },
        // Done and stuck: the content runs to the last "]".
        { "[Done:all set]", done("", "all set") },
        { "sure.\n[DONE:sent it [see above]] trailing words", done("sure.", "sent it [see above]") },
        { "[DONE:]", done("", "") },
        { "[STUCK: gmail refused ]", stuck("", "gmail refused") },
        { "[stuck:nope", badTag("STUCK") },
        // Runs, with an account and arguments in their several forms.
        { "sending [RUN:gmail_send_email@ Work ] {\"to\":\"a\"}", run("sending", "GMAIL_SEND_EMAIL", R"({"to":"a"})", QStringLiteral("Work")) },
        { "[RUN:SLACK_LIST_CHANNELS]", run("", "SLACK_LIST_CHANNELS", "{}") },
        { "[RUN:SLACK_LIST_CHANNELS]\n```json\n```", run("", "SLACK_LIST_CHANNELS", "{}") },
        { "[RUN:SLACK_LIST_CHANNELS]\n```json\n{\"limit\": 5, \"a\": {\"b\": [1]}}\n```", run("", "SLACK_LIST_CHANNELS", R"({"limit":5,"a":{"b":[1]}})") },
        { "[RUN:A@x@y] {}", run("", "A", "{}", QStringLiteral("x@y")) },
        { "[RUN:SLACK_LIST_CHANNELS] [1,2]", badArguments },
        { "[RUN:SLACK_LIST_CHANNELS] {\"a\":}", badArguments },
        { "[RUN:SLACK_LIST_CHANNELS] } {", badArguments },
        { "[RUN:SLACK_LIST_CHANNELS] {\"a\": \"\xff\"}", run("", "SLACK_LIST_CHANNELS", R"({"a":"\ufffd"})") },
        { "[RUN:send-email]", badTag("RUN") },
        { "[RUN:X@]", badTag("RUN") },
        { "[RUN:X@ \t]", badTag("RUN") },
        { "[RUN:]", badTag("RUN") },
        { "[RUN:X {}", badTag("RUN") },
        { "[RUN:GMAIL\nSEND]", badTag("RUN") },
        // Nested and repeated tags.
        { "[FIND:x] then [RUN:Y]", twoTags },
        { "[DONE:I ran [RUN:X] for you]", twoTags },
        { "[DONE:a] [done:b]", twoTags },
        // No tag at all, or only look-alikes.
        { "just words", noTag },
        { "", noTag },
        { "[FINDS:x] [DONE x] [ DONE:x] [SEARCH:x]", noTag },
    };
    for (const auto& [reply, expected] : cases)
        EXPECT_EQ(AppsStepParser::parse(utf8(reply), slugs), expected) << reply;
}

TEST(AppsStepParserTest, FindQueriesAreCutToTwoHundredCharacters)
{
    const QString query(250, u'q');
    const auto parsed = AppsStepParser::parse(QStringLiteral("[FIND:") + query + u']', {});
    EXPECT_EQ(parsed, (ParseResult { AppsStep { QString(), { AppsCommand::Find { std::nullopt, query.left(200) } } } }));
}

TEST(AppsStepParserTest, FailureNotes)
{
    EXPECT_EQ(std::get<AppsStepFailure>(noTag).note(), u"Your last reply had no tag. Answer with exactly one.");
    EXPECT_EQ(std::get<AppsStepFailure>(twoTags).note(), u"Your last reply had more than one tag. Answer with exactly one.");
    EXPECT_EQ(std::get<AppsStepFailure>(badArguments).note(),
              u"The arguments after your last [RUN] weren't one JSON object. Put them right after the tag as {\"key\": value}.");
    EXPECT_EQ(std::get<AppsStepFailure>(badTag("FIND")).note(), u"Your last [FIND] tag couldn't be read. Check its format.");
    EXPECT_EQ((AppsCommand { AppsCommand::Stuck {} }).logName(), u"stuck");
    EXPECT_EQ((AppsCommand { AppsCommand::Find {} }).logName(), u"find");
}
