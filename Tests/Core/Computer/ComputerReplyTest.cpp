#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"
#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ComputerReplyTest, ReadsReplyLines)
{
    struct Case {
        const char* line;
        std::optional<ComputerReply> expected;
    };
    const Case cases[] = {
        { R"({"text":"Done.","isError":false})", ComputerReply { QStringLiteral("Done."), std::nullopt, false } },
        { R"({"text":"Done.","image":null,"isError":false,"extra":[1]})", ComputerReply { QStringLiteral("Done."), std::nullopt, false } },
        { R"({"isError":true,"image":"AAAA","text":""})", ComputerReply { QString(), QStringLiteral("AAAA"), true } },
        { R"({"text":"Stopped.","isError":true})", ComputerReply::stopped() },
        { R"({"text":"x"})", std::nullopt },
        { R"({"isError":false})", std::nullopt },
        { R"({"text":1,"isError":false})", std::nullopt },
        { R"({"text":"x","isError":"false"})", std::nullopt },
        { R"({"text":"x","image":5,"isError":false})", std::nullopt },
        { R"(["text"])", std::nullopt },
    };
    for (const auto& [line, expected] : cases) {
        std::optional<ComputerReply> reply;
        try {
            reply = ComputerReply::fromJson(JSONText::read(line));
        } catch (const JSONError&) {
        }
        EXPECT_EQ(reply, expected) << line;
    }
}

TEST(ComputerReplyTest, WritesCompactSortedLinesWithoutEscapedSlashes)
{
    EXPECT_EQ(JSONText::write(ComputerReply { QStringLiteral("a/b"), std::nullopt, false }.toJson()),
        QByteArray(R"({"isError":false,"text":"a/b"})"));
    EXPECT_EQ(JSONText::write(ComputerReply { QStringLiteral("t"), QStringLiteral("i/+"), true }.toJson()),
        QByteArray(R"({"image":"i/+","isError":true,"text":"t"})"));

    const ComputerCall call { QStringLiteral("tok"), QStringLiteral("apps.run_app_action"),
        { { QStringLiteral("text"), QStringLiteral("line\nfeed") }, { QStringLiteral("n"), 7 } } };
    const QByteArray line = JSONText::write(call.toJson());
    EXPECT_EQ(line, QByteArray(R"({"arguments":{"n":7,"text":"line\nfeed"},"token":"tok","tool":"apps.run_app_action"})"));
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_EQ(ComputerCall::fromJson(JSONText::read(line)), call);
    EXPECT_THROW(ComputerCall::fromJson(JSONText::read(R"({"token":"t","tool":"x","arguments":[]})")), JSONError);
}
