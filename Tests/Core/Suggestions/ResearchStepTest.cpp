/*
 * Checks how a research step is read from JSON and written back. A step is a find, a run or a
 * done, and JSON that makes none of them reads as no value rather than as an error. Findings
 * inside a done step are judged one by one, so a bad one costs only itself. The builders below
 * spell out the expected steps, and the last test pins the written text.
 */
#include "Core/Suggestions/ResearchRecord.h"
#include "Core/Suggestions/ResearchStep.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

std::optional<ResearchStep> readStep(const char* json)
{
    return ResearchStep::fromJson(JSONText::read(json));
}

ResearchStep find(const char16_t* app, const char16_t* query)
{
    return { ResearchStep::Find { QString::fromUtf16(app), QString::fromUtf16(query) } };
}

// The empty default is also what the reader gives for arguments that are absent or not an object.
ResearchStep run(const char16_t* action, JSONValue::Object arguments = {})
{
    return { ResearchStep::Run { QString::fromUtf16(action), std::move(arguments) } };
}

ResearchStep done(QList<ResearchFinding> findings = {})
{
    return { ResearchStep::Done { std::move(findings) } };
}

} // namespace

TEST(ResearchStepTest, ReadsTheFirstKeyThatMakesAStep)
{
    // Keys are tried in a fixed order, whatever their order in the text: a complete find wins over
    // a run written before it. A find without its query is passed over, so the done beside it is
    // taken. An action must be text, and done counts by its presence, even when null.
    const struct {
        const char* json;
        std::optional<ResearchStep> step;
    } cases[] = {
        { R"({"find":{"app":"gmail","query":"invoices"}})", find(u"gmail", u"invoices") },
        { R"({"find":{"app":"","query":""}})", find(u"", u"") },
        { R"({"find":{"app":"gmail"}})", std::nullopt },
        { R"({"find":{"app":"gmail"},"done":{}})", done() },
        { R"({"run":{"action":"LIST"},"find":{"app":"a","query":"q"}})", find(u"a", u"q") },
        { R"({"run":{"action":"LIST"}})", run(u"LIST") },
        { R"({"run":{"action":"LIST","arguments":[1]}})", run(u"LIST") },
        { R"({"run":{"action":"LIST","arguments":null}})", run(u"LIST") },
        { R"({"run":{"action":"LIST","arguments":{"max":3}}})", run(u"LIST", { { QStringLiteral("max"), 3 } }) },
        { R"({"run":{"action":5}})", std::nullopt },
        { R"({"run":"LIST"})", std::nullopt },
        { R"({"done":true})", done() },
        { R"({"done":null})", done() },
        { R"({"done":{"findings":"none"}})", done() },
        { R"({"other":1})", std::nullopt },
        { R"({})", std::nullopt },
        { R"([])", std::nullopt },
        { R"("find")", std::nullopt },
        { R"(null)", std::nullopt },
    };
    for (const auto& test : cases)
        EXPECT_EQ(readStep(test.json), test.step) << test.json;
}

TEST(ResearchStepTest, KeepsOnlyTheFindingsThatRead)
{
    // The first finding has no detail, the second an empty title, and the third is no object, so
    // these three are dropped. A single space is title enough. The ftp link and the plain words
    // cost only the link, not the finding. The HTTPS link matches because QUrl lowers the case of
    // the scheme.
    const auto step = readStep(R"({"done":{"findings":[
        {"app":"gmail","title":"Invoice","url":"https://x.example"},
        {"app":"gmail","title":"","detail":"d"},
        42,
        {"app":"notion","title":" ","detail":"due Friday","url":"ftp://files.example/a"},
        {"app":"slack","title":"Launch","detail":"thread","url":"HTTPS://chat.example/t/1"},
        {"app":"linear","title":"Bug","detail":"open","url":"not a url"}
    ]}})");
    EXPECT_EQ(step, done({
        { QStringLiteral("notion"), QStringLiteral(" "), QStringLiteral("due Friday"), std::nullopt },
        { QStringLiteral("slack"), QStringLiteral("Launch"), QStringLiteral("thread"),
            QUrl(QStringLiteral("https://chat.example/t/1")) },
        { QStringLiteral("linear"), QStringLiteral("Bug"), QStringLiteral("open"), std::nullopt },
    }));
}

TEST(ResearchStepTest, WritesEachStepAndRecordInTheServersForm)
{
    EXPECT_EQ(JSONText::write(readStep(R"({"run":{"action":"LIST","arguments":"x"}})")->toJson()),
        QByteArray(R"({"run":{"action":"LIST","arguments":{}}})"));
    EXPECT_EQ(JSONText::write(find(u"gmail", u"q").toJson()), QByteArray(R"({"find":{"app":"gmail","query":"q"}})"));

    // One finding with a link and one without, so the round trip covers both forms.
    const ResearchStep found = done({ { QStringLiteral("a"), QStringLiteral("t"), QStringLiteral("d"),
                                        QUrl(QStringLiteral("https://x.example/p")) },
        { QStringLiteral("b"), QStringLiteral("u"), QStringLiteral("e"), std::nullopt } });
    EXPECT_EQ(ResearchStep::fromJson(found.toJson()), found);
    // An empty list of findings is still written out.
    EXPECT_EQ(JSONText::write(ResearchRecord { done(), QStringLiteral("nothing") }.toJson()),
        QByteArray(R"({"result":"nothing","step":{"done":{"findings":[]}}})"));
}
