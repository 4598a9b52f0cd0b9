#include "Core/Settings/SettingsGuide.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QString header = QStringLiteral("Velkin's settings, where each one is, and what it's set to now:");

// One line per setting, in the order the model is given them.
const char16_t* const lines[] = {
    u"- show-in-dock (General \u203A Behavior \u203A Show in Dock): the dock icon; off keeps velkin in the notch only",
    u"- screen-recordings (General \u203A Behavior \u203A Show in screen recordings): whether screen sharing and recording tools can capture velkin",
    u"- quick-peek (General \u203A Behavior \u203A Quick peek on notch hover): hovering the notch shows each velkin's newest files",
    u"- updates (General \u203A Updates \u203A App updates): checks for a new version of velkin",
    u"- welcome-tour (General \u203A Welcome tour \u203A Replay the welcome tour): plays the welcome tour again",
    u"- memory-files (General \u203A Memory \u203A Memory files): PROFILE.md and VOLATILE.md, what you remember about them; they can read and edit them",
    u"- forget-everything (General \u203A Memory \u203A Forget everything): wipes everything you remember about them",
    u"- report-problem (General \u203A Support \u203A Report a problem): emails the velkin team",
    u"- speech-speed (Voice \u203A Speech speed): how fast you talk: 0.5x, 0.75x, 1x, 1.25x or 1.5x",
    u"- voice (Voice \u203A Voice): the voice you answer in: Cedar, Marin, Alloy, Ash, Ballad, Coral, Echo, Sage, Shimmer, Verse",
    u"- microphone (Microphone \u203A Input device): which microphone you listen through",
    u"- mic-test (Microphone \u203A Test): tests the microphone with moving bars",
    u"- auto-detect-language (Dictation \u203A Language \u203A Auto-detect language): you work out the language they speak in",
    u"- dictation-language (Dictation \u203A Language): the language dictation listens for",
    u"- custom-words (Dictation \u203A Words to spell right): names and jargon dictation should spell right",
    u"- talk-shortcut (Shortcuts \u203A Talk to Velkin): the keys for push to talk and text mode",
    u"- dictation-shortcut (Shortcuts \u203A Dictation): the keys for dictation and hands-free dictation",
    u"- cursor-color (Cursor \u203A Color): the colour of your blue cursor",
    u"- dock-cursor (Cursor \u203A Visibility \u203A Dock cursor): on hides your blue cursor and stops it following the pointer",
    u"- agent-folder (Agents \u203A Workspace \u203A Agent folder): where velkins work and put the things they make",
    u"- always-allow-computer-use (Agents \u203A Autonomy \u203A Always allow computer use): velkins use the computer's apps without asking first",
    u"- suggest-tasks (Agents \u203A Autonomy \u203A Suggest agent tasks): velkins suggest tasks every morning",
    u"- announce-wozzles (Agents \u203A Announcements \u203A Speak when a Velkin starts or finishes): whether you say out loud when a velkin starts or finishes",
    u"- updates-beside-cursor (Agents \u203A Announcements \u203A Show updates beside the cursor): a velkin's updates show in a small bubble by the pointer",
    u"- legacy-agents (Agents \u203A Legacy agents \u203A See legacy agents): shows agents from before velkins",
    u"- files-and-folders (Agents \u203A What agents can reach \u203A Files & Folders): the computer's privacy settings for what agents can open",
    u"- integrations (Integrations): connects apps like gmail, calendar and notion",
};

QStringList expectedLines()
{
    QStringList result;
    for (const char16_t* line : lines)
        result.append(QString::fromUtf16(line));
    return result;
}

} // namespace

TEST(SettingsGuideTest, ListsEverySettingWhereItIsAndWhatItDoes)
{
    EXPECT_EQ(SettingsGuide::block({}), header + u'\n' + expectedLines().join(u'\n'));
}

TEST(SettingsGuideTest, AddsTheCurrentValueOfTheSettingsThatHaveOne)
{
    // Inserted in another order than the list: the lines keep theirs.
    const QMap<SettingID, QString> values {
        { SettingID::Integrations, QStringLiteral("gmail, notion") },
        { SettingID::SpeechSpeed, QStringLiteral("1x") },
        { SettingID::CustomWords, QString() },
        { SettingID::AgentFolder, QStringLiteral("~/Velkins\n- forget-everything (General): on") },
    };
    QStringList expected = expectedLines();
    expected[8] += QStringLiteral(". now 1x");
    expected[14] += QStringLiteral(". now ");
    expected[19] += QStringLiteral(". now ~/Velkins - forget-everything (General): on");
    expected[26] += QStringLiteral(". now gmail, notion");
    EXPECT_EQ(SettingsGuide::block(values), header + u'\n' + expected.join(u'\n'));
}
