#pragma once

#include "Core/Settings/SettingsPage.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velkin {

// The settings the assistant can describe, show or point at. The raw value
// (kebab-case) is what the model writes in a setting tag; the declared order
// is the order of the settings list the model is given. Each setting also
// knows where it lives in the settings window and what it does.
enum class SettingID {
    ShowInDock,
    ScreenRecordings,
    QuickPeek,
    Updates,
    WelcomeTour,
    MemoryFiles,
    ForgetEverything,
    ReportProblem,
    SpeechSpeed,
    Voice,
    Microphone,
    MicTest,
    AutoDetectLanguage,
    DictationLanguage,
    CustomWords,
    TalkShortcut,
    DictationShortcut,
    CursorColor,
    DockCursor,
    AgentFolder,
    AlwaysAllowComputerUse,
    SuggestTasks,
    AnnounceWozzles,
    UpdatesBesideCursor,
    LegacyAgents,
    FilesAndFolders,
    Integrations,
};

namespace SettingIDs {

inline constexpr std::size_t count = 27;

// Every identifier, in declared order.
std::array<SettingID, count> allCases();

// "show-in-dock", "speech-speed", ...
QString toRawValue(SettingID id);

// Exact and case-sensitive: callers that accept the model's spelling trim and
// lower-case first.
std::optional<SettingID> fromRawValue(QStringView text);

// The page that holds the setting.
SettingsPage page(SettingID id);
// The row's name, shown beside the companion when it points at the row.
QString label(SettingID id);
// The path through the settings window: "General › Behavior › Show in Dock".
QString place(SettingID id);
// What the setting does, written for the model ("you" is the assistant).
QString about(SettingID id);
// Whether the row ends in a control at its right edge.
bool pointsAtTrailing(SettingID id);

} // namespace SettingIDs

} // namespace velkin
