#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace velkin {

// The pages of the settings window, in sidebar order.
enum class SettingsPage { General, Voice, Microphone, Dictation, Shortcuts, Cursor, Agents, Integrations };

namespace SettingsPages {

// The sidebar groups the pages under these, in this order.
enum class Section { Top, Tessary, Work };

inline constexpr std::size_t count = 8;

std::array<SettingsPage, count> allCases();

// The case name: "general", "voice", ...
QString toRawValue(SettingsPage page);
// Exact case names only.
std::optional<SettingsPage> fromRawValue(QStringView text);

Section section(SettingsPage page);
QString title(SettingsPage page);
QString subtitle(SettingsPage page);
// The name of the glyph the sidebar row draws.
QString symbol(SettingsPage page);

// The section's header in the sidebar; the top section has none.
std::optional<QString> label(Section section);

} // namespace SettingsPages

} // namespace velkin
