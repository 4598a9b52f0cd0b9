#include "Core/Act/ActStepParser.h"

#include "ActCommandFixture.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Result = std::variant<ActStep, ActStepFailure>;
using C = ActCommand;

Result step(const char* words, ActCommand command)
{
    return ActStep { QString::fromUtf8(words), std::move(command) };
}

Result command(ActCommand command)
{
    return step("", std::move(command));
}

Result bad(const char* name)
{
    return ActStepFailure { ActStepFailure::BadTag { QString::fromUtf8(name) } };
}

const Result noTag = ActStepFailure { ActStepFailure::NoTag {} };
const Result twoTags = ActStepFailure { ActStepFailure::TwoTags {} };

using fixture::click;
using fixture::scroll;
using fixture::type;

ActCommand clickAt(qint64 x, qint64 y, MouseButton button = MouseButton::Left)
{
    return { C::Click { { ClickTarget::Point { x, y } }, 1, button } };
}

QString describe(const Result& result)
{
    if (const auto* failure = std::get_if<ActStepFailure>(&result))
        return failure->note();
    const auto& parsed = std::get<ActStep>(result);
    return QStringLiteral("words \"%1\", %2").arg(parsed.words, parsed.command.logName());
}

} // namespace

TEST(ActStepParserTest, ParsesTheLanguage)
{
    struct Case {
        const char* reply;
        qint64 elementCount;
        Result expected;
    };
    const Case cases[] = {
        { "just words", 5, noTag },
        { "[ CLICK:3]", 5, noTag },
        { "[CLICK :3]", 5, noTag },
        { "The reply on it. [CLICK:12]", 20, step("The reply on it.", click(12)) },
        { "[click:12]", 20, command(click(12)) },
        { "[CLICK:12:Double]", 20, command(click(12, 2)) },
        { "[CLICK: 12 : double ]", 20, command(click(12, 2)) },
        { "[CLICK:12:right]", 20, command(click(12, 1, MouseButton::Right)) },
        { "[CLICK:12:triple]", 20, bad("CLICK") },
        { "[CLICK:12:double:x]", 20, bad("CLICK") },
        { "[CLICK:120,45]", 0, command(clickAt(120, 45)) },
        { "[CLICK:120,45:right]", 0, command(clickAt(120, 45, MouseButton::Right)) },
        { "[CLICK:120,45,7]", 0, bad("CLICK") },
        { "[CLICK:12,]", 0, bad("CLICK") },
        { "[CLICK:-3]", 0, command(click(-3)) },
        { "[CLICK:+4]", 0, command(click(4)) },
        { "[CLICK:99999999999999999999]", 0, bad("CLICK") },
        { "[CLICK:3", 5, bad("CLICK") },
        { "[TYPE:hello]", 0, command(type(std::nullopt, "hello")) },
        { "[TYPE:  hello  ]", 0, command(type(std::nullopt, "hello  ")) },
        { "[TYPE:3:30 works]", 10, command(type(3, "30 works")) },
        { "[TYPE:12:3:30 works]", 10, command(type(std::nullopt, "12:3:30 works")) },
        { "[TYPE:12:3:30 works]", 12, command(type(12, "3:30 works")) },
        { "[TYPE:3:]", 10, bad("TYPE") },
        { "[TYPE:3:]", 2, command(type(std::nullopt, "3:")) },
        { "[TYPE: \n ]", 2, bad("TYPE") },
        { "[TYPE:see [1]]", 0, command(type(std::nullopt, "see [1]")) },
        { "[TYPE:a] b]", 0, command(type(std::nullopt, "a] b")) },
        { "[SET:4:]", 0, command({ C::Set { 4, QString() } }) },
        { "[SET:4: new value ]", 0, command({ C::Set { 4, QStringLiteral("new value ") } }) },
        { "[SET:99:a]", 3, command({ C::Set { 99, QStringLiteral("a") } }) },
        { "[SET:4]", 10, bad("SET") },
        { "[SET:x:5]", 10, bad("SET") },
        { "[SET:-4:a]", 10, bad("SET") },
        { "[KEY:cmd+return]", 0, command({ C::Key { *KeyCombo::parse(u"cmd+return") } }) },
        { "[KEY:hyper+a]", 0, bad("KEY") },
        { "[SCROLL:down]", 0, command(scroll(std::nullopt, ScrollDirection::Down, 1)) },
        { "[SCROLL:7:up:3]", 0, command(scroll(7, ScrollDirection::Up, 3)) },
        { "[SCROLL:down:25]", 0, command(scroll(std::nullopt, ScrollDirection::Down, 10)) },
        { "[SCROLL:down:0]", 0, command(scroll(std::nullopt, ScrollDirection::Down, 1)) },
        { "[SCROLL: Left ]", 0, command(scroll(std::nullopt, ScrollDirection::Left, 1)) },
        { "[SCROLL:7]", 0, bad("SCROLL") },
        { "[SCROLL:]", 0, bad("SCROLL") },
        { "[SCROLL:down:two]", 0, bad("SCROLL") },
        { "[SCROLL:down:1:2]", 0, bad("SCROLL") },
        { "[OPEN:Mail]", 0, command({ C::Open { QStringLiteral("Mail") } }) },
        { "[OPEN:]", 0, bad("OPEN") },
        { "[SWITCH: Notes ]", 0, command({ C::SwitchApp { QStringLiteral("Notes") } }) },
        { "[URL:https://example.com/a?b=c]", 0, command({ C::Url { QUrl(QStringLiteral("https://example.com/a?b=c")) } }) },
        { "[URL:best pizza]", 0, bad("URL") },
        { "[url:]", 0, bad("URL") },
        { "[CONFIRM:   ]", 0, bad("CONFIRM") },
        { "[CONFIRM: Send it? ]", 0, command({ C::Confirm { QStringLiteral("Send it?") } }) },
        { "[DONE]", 0, command({ C::Done { QString() } }) },
        { "[DONE:]", 0, command({ C::Done { QString() } }) },
        { "[done:all set] :)", 0, command({ C::Done { QStringLiteral("all set") } }) },
        { "hmm [STUCK]", 0, step("hmm", { C::Stuck { QString() } }) },
        { "[STUCK:no way in]", 0, command({ C::Stuck { QStringLiteral("no way in") } }) },
        { "[DONE:finished] [STUCK:no]", 0, twoTags },
        { "I'd use [CLICK:1] here. [CLICK:2]", 5, twoTags },
        { "[CLICK:x] and [DONE]", 5, twoTags },
        { "\n  on it\n[DONE:ok]", 0, step("on it", { C::Done { QStringLiteral("ok") } }) },
    };
    for (const auto& [reply, elementCount, expected] : cases) {
        const Result result = ActStepParser::parse(QString::fromUtf8(reply), elementCount);
        EXPECT_TRUE(result == expected) << reply << " gave " << describe(result).toStdString();
    }
}

TEST(ActStepParserTest, FailureNotes)
{
    EXPECT_EQ(std::get<ActStepFailure>(noTag).note(), QStringLiteral("Your last reply had no action tag. Answer with exactly one."));
    EXPECT_EQ(std::get<ActStepFailure>(twoTags).note(),
        QStringLiteral("Your last reply had more than one tag. Answer with exactly one."));
    EXPECT_EQ(std::get<ActStepFailure>(ActStepParser::parse(u"[click:1:x]", 3)).note(),
        QStringLiteral("Your last [CLICK] tag couldn't be read. Check its format."));
}
