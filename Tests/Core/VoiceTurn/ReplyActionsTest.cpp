#include "Core/VoiceTurn/ReplyActions.h"

#include "Core/Conversation/ResponseTagParser.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

constexpr ReplyFacts everything { false, true, true, true, true, true };

// Which actions are set, as short names in the turn's order.
QStringList names(const ReplyActions& actions)
{
    QStringList result;
    if (actions.handOff)
        result.append(QStringLiteral("handoff"));
    if (actions.newWozzles)
        result.append(QStringLiteral("wozzles"));
    if (actions.appsGoal)
        result.append(QStringLiteral("apps"));
    if (actions.actGoal)
        result.append(QStringLiteral("act"));
    if (actions.setting)
        result.append(QStringLiteral("setting"));
    if (actions.mayPlanWalkthrough)
        result.append(QStringLiteral("walkthrough"));
    if (actions.music)
        result.append(QStringLiteral("music"));
    return result;
}

} // namespace

TEST(ReplyActionsTest, ExcludesWhatTheOtherTagsRuleOut)
{
    const struct {
        const char* reply;
        ReplyFacts facts;
        QStringList expected;
    } cases[] = {
        { "On it. [VELKIN:new] [VELKINS:inbox|news] [APPS:mail Bo] [ACT:click] [SETTING:voice] [SPOTIFY:pause]",
            everything, { QStringLiteral("handoff"), QStringLiteral("walkthrough") } },
        { "Making them. [VELKINS:inbox|news] [SPOTIFY:pause]", everything,
            { QStringLiteral("wozzles"), QStringLiteral("walkthrough"), QStringLiteral("music") } },
        { "Sure. [APPS:mail Bo] [ACT:click send] [SETTING:voice] [SPOTIFY:pause]", everything,
            { QStringLiteral("apps"), QStringLiteral("act"), QStringLiteral("setting"), QStringLiteral("music") } },
        // Without agents the hand-off tag still keeps the work back.
        { "On it. [VELKIN:new] [ACT:click send]", { false, false, true, true, true, true },
            { QStringLiteral("walkthrough") } },
        { "Holding. [VELKINS:inbox] [APPS:mail Bo] [ACT:click] [SETTING:voice] [SPOTIFY:pause]",
            { true, true, true, true, true, true }, { QStringLiteral("setting") } },
        { "Onboarding. [APPS:mail Bo] [ACT:click] [SETTING:voice] [SPOTIFY:pause]", { false, false, false, false,
            false, false }, { QStringLiteral("walkthrough") } },
    };
    for (const auto& example : cases) {
        const auto parsed = ResponseTagParser::parse(QString::fromUtf8(example.reply));
        EXPECT_EQ(names(ReplyActions::from(parsed.tags, example.facts)), example.expected) << example.reply;
    }
}

TEST(ReplyActionsTest, CarriesTheTagsValues)
{
    const auto parsed = ResponseTagParser::parse(QStringLiteral("Sure. [APPS:mail Bo] [SETTING:voice] [SPOTIFY:track:Help]"));

    const auto actions = ReplyActions::from(parsed.tags, everything);

    EXPECT_EQ(actions.appsGoal, QStringLiteral("mail Bo"));
    EXPECT_EQ(actions.setting, SettingID::Voice);
    EXPECT_EQ(actions.music, (SpotifyRequest { SpotifyRequest::Play { SpotifyKind::Track, QStringLiteral("Help") } }));
}
