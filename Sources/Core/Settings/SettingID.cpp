#include "Core/Settings/SettingID.h"

#include "Core/Settings/VoiceCatalog.h"
#include "Core/Support/EnumText.h"

#include <QStringList>

#include <string_view>

namespace velkin {

namespace {

using ID = SettingID;

constexpr EnumText<ID, SettingIDs::count> rawValues({ {
    { ID::ShowInDock, u"show-in-dock" },
    { ID::ScreenRecordings, u"screen-recordings" },
    { ID::QuickPeek, u"quick-peek" },
    { ID::Updates, u"updates" },
    { ID::WelcomeTour, u"welcome-tour" },
    { ID::MemoryFiles, u"memory-files" },
    { ID::ForgetEverything, u"forget-everything" },
    { ID::ReportProblem, u"report-problem" },
    { ID::SpeechSpeed, u"speech-speed" },
    { ID::Voice, u"voice" },
    { ID::Microphone, u"microphone" },
    { ID::MicTest, u"mic-test" },
    { ID::AutoDetectLanguage, u"auto-detect-language" },
    { ID::DictationLanguage, u"dictation-language" },
    { ID::CustomWords, u"custom-words" },
    { ID::TalkShortcut, u"talk-shortcut" },
    { ID::DictationShortcut, u"dictation-shortcut" },
    { ID::CursorColor, u"cursor-color" },
    { ID::DockCursor, u"dock-cursor" },
    { ID::AgentFolder, u"agent-folder" },
    { ID::AlwaysAllowComputerUse, u"always-allow-computer-use" },
    { ID::SuggestTasks, u"suggest-tasks" },
    { ID::AnnounceWozzles, u"announce-wozzles" },
    { ID::UpdatesBesideCursor, u"updates-beside-cursor" },
    { ID::LegacyAgents, u"legacy-agents" },
    { ID::FilesAndFolders, u"files-and-folders" },
    { ID::Integrations, u"integrations" },
} });

struct SettingInfo {
    ID id;
    SettingsPage page;
    std::u16string_view label;
    std::u16string_view place;
    // Empty for the voice, whose text names the catalogue's voices.
    std::u16string_view about;
    bool pointsAtTrailing;
};

using Page = SettingsPage;

// In declared order, so a setting's row is found by its value.
constexpr std::array<SettingInfo, SettingIDs::count> settings { {
    { ID::ShowInDock, Page::General, u"Show in Dock", u"General \u203A Behavior \u203A Show in Dock",
        u"the dock icon; off keeps velkin in the notch only", true },
    { ID::ScreenRecordings, Page::General, u"Show in screen recordings",
        u"General \u203A Behavior \u203A Show in screen recordings",
        u"whether screen sharing and recording tools can capture velkin", true },
    { ID::QuickPeek, Page::General, u"Quick peek on notch hover",
        u"General \u203A Behavior \u203A Quick peek on notch hover",
        u"hovering the notch shows each velkin's newest files", true },
    { ID::Updates, Page::General, u"App updates", u"General \u203A Updates \u203A App updates",
        u"checks for a new version of velkin", true },
    { ID::WelcomeTour, Page::General, u"Replay the welcome tour",
        u"General \u203A Welcome tour \u203A Replay the welcome tour", u"plays the welcome tour again", false },
    { ID::MemoryFiles, Page::General, u"Memory files", u"General \u203A Memory \u203A Memory files",
        u"PROFILE.md and VOLATILE.md, what you remember about them; they can read and edit them", true },
    { ID::ForgetEverything, Page::General, u"Forget everything", u"General \u203A Memory \u203A Forget everything",
        u"wipes everything you remember about them", true },
    { ID::ReportProblem, Page::General, u"Report a problem", u"General \u203A Support \u203A Report a problem",
        u"emails the velkin team", false },
    { ID::SpeechSpeed, Page::Voice, u"Speech speed", u"Voice \u203A Speech speed",
        u"how fast you talk: 0.5x, 0.75x, 1x, 1.25x or 1.5x", false },
    { ID::Voice, Page::Voice, u"Voice", u"Voice \u203A Voice", u"", false },
    { ID::Microphone, Page::Microphone, u"Input device", u"Microphone \u203A Input device",
        u"which microphone you listen through", false },
    { ID::MicTest, Page::Microphone, u"Test", u"Microphone \u203A Test", u"tests the microphone with moving bars",
        false },
    { ID::AutoDetectLanguage, Page::Dictation, u"Auto-detect language",
        u"Dictation \u203A Language \u203A Auto-detect language", u"you work out the language they speak in", true },
    { ID::DictationLanguage, Page::Dictation, u"Language", u"Dictation \u203A Language",
        u"the language dictation listens for", false },
    { ID::CustomWords, Page::Dictation, u"Words to spell right", u"Dictation \u203A Words to spell right",
        u"names and jargon dictation should spell right", false },
    { ID::TalkShortcut, Page::Shortcuts, u"Talk to Velkin", u"Shortcuts \u203A Talk to Velkin",
        u"the keys for push to talk and text mode", false },
    { ID::DictationShortcut, Page::Shortcuts, u"Dictation", u"Shortcuts \u203A Dictation",
        u"the keys for dictation and hands-free dictation", false },
    { ID::CursorColor, Page::Cursor, u"Color", u"Cursor \u203A Color", u"the colour of your blue cursor", false },
    { ID::DockCursor, Page::Cursor, u"Dock cursor", u"Cursor \u203A Visibility \u203A Dock cursor",
        u"on hides your blue cursor and stops it following the pointer", true },
    { ID::AgentFolder, Page::Agents, u"Agent folder", u"Agents \u203A Workspace \u203A Agent folder",
        u"where velkins work and put the things they make", true },
    { ID::AlwaysAllowComputerUse, Page::Agents, u"Always allow computer use",
        u"Agents \u203A Autonomy \u203A Always allow computer use",
        u"velkins use the computer's apps without asking first", true },
    { ID::SuggestTasks, Page::Agents, u"Suggest agent tasks", u"Agents \u203A Autonomy \u203A Suggest agent tasks",
        u"velkins suggest tasks every morning", true },
    { ID::AnnounceWozzles, Page::Agents, u"Speak when a Velkin starts or finishes",
        u"Agents \u203A Announcements \u203A Speak when a Velkin starts or finishes",
        u"whether you say out loud when a velkin starts or finishes", true },
    { ID::UpdatesBesideCursor, Page::Agents, u"Show updates beside the cursor",
        u"Agents \u203A Announcements \u203A Show updates beside the cursor",
        u"a velkin's updates show in a small bubble by the pointer", true },
    { ID::LegacyAgents, Page::Agents, u"See legacy agents", u"Agents \u203A Legacy agents \u203A See legacy agents",
        u"shows agents from before velkins", true },
    { ID::FilesAndFolders, Page::Agents, u"Files & Folders",
        u"Agents \u203A What agents can reach \u203A Files & Folders",
        u"the computer's privacy settings for what agents can open", false },
    { ID::Integrations, Page::Integrations, u"Integrations", u"Integrations",
        u"connects apps like gmail, calendar and notion", false },
} };

const SettingInfo& info(ID id)
{
    const SettingInfo& row = settings[std::size_t(id)];
    Q_ASSERT(row.id == id);
    return row;
}

} // namespace

std::array<SettingID, SettingIDs::count> SettingIDs::allCases()
{
    return rawValues.allCases();
}

QString SettingIDs::toRawValue(SettingID id)
{
    return rawValues.toString(id);
}

std::optional<SettingID> SettingIDs::fromRawValue(QStringView text)
{
    return rawValues.fromString(text);
}

SettingsPage SettingIDs::page(SettingID id)
{
    return info(id).page;
}

QString SettingIDs::label(SettingID id)
{
    return QStringView(info(id).label).toString();
}

QString SettingIDs::place(SettingID id)
{
    return QStringView(info(id).place).toString();
}

QString SettingIDs::about(SettingID id)
{
    if (id == ID::Voice) {
        QStringList names;
        for (const auto& voice : VoiceCatalog::voices())
            names.append(voice.name);
        return QStringLiteral("the voice you answer in: ") + names.join(QStringLiteral(", "));
    }
    return QStringView(info(id).about).toString();
}

bool SettingIDs::pointsAtTrailing(SettingID id)
{
    return info(id).pointsAtTrailing;
}

} // namespace velkin
