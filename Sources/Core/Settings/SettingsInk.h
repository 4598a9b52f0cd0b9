#pragma once

#include <QStringView>

// The colours of the settings window, as "#RRGGBB" texts. Several share a
// value but keep separate names: each names the place it paints.
namespace velkin::SettingsInk {

inline constexpr QStringView sidebar = u"#1C1C1B";
inline constexpr QStringView content = u"#1E1E1E";
inline constexpr QStringView hairline = u"#2E2E2D";
inline constexpr QStringView back = u"#2E2E2C";
inline constexpr QStringView account = u"#282827";
inline constexpr QStringView monogram = u"#3E3E3D";
inline constexpr QStringView selectedRow = u"#3E3E3D";
inline constexpr QStringView hoverRow = u"#30302F";
inline constexpr QStringView navText = u"#D5D6D3";
inline constexpr QStringView sectionLabel = u"#6B6C78";
inline constexpr QStringView footer = u"#52535E";
inline constexpr QStringView subtitle = u"#8E8E93";
inline constexpr QStringView card = u"#2C2C2C";
inline constexpr QStringView cardBorder = u"#3A3A3A";
inline constexpr QStringView divider = u"#3C3C3B";
inline constexpr QStringView rowDetail = u"#9A9A9A";
inline constexpr QStringView rowHover = u"#333333";
inline constexpr QStringView toggleOff = u"#616871";
inline constexpr QStringView knobOff = u"#C8CBCD";
inline constexpr QStringView chip = u"#3A3A3A";
inline constexpr QStringView chipText = u"#A5A5A5";
inline constexpr QStringView field = u"#333333";
inline constexpr QStringView placeholder = u"#8A8A8A";
inline constexpr QStringView selectionRing = u"#A2C4FA";
inline constexpr QStringView meterIdle = u"#4A4A4A";
inline constexpr QStringView whiteTop = u"#FFFFFF";
inline constexpr QStringView whiteBottom = u"#E2E2E2";
inline constexpr QStringView whiteEdge = u"#9C9C9C";
inline constexpr QStringView darkLabel = u"#111111";
inline constexpr QStringView blueLabel = u"#101828";
inline constexpr QStringView readyDot = u"#34C759";
inline constexpr QStringView reconnectDot = u"#FFB020";
inline constexpr QStringView statusText = u"#CFCFCF";
inline constexpr QStringView danger = u"#FF6B6B";
// The community links' icons.
inline constexpr QStringView whatsApp = u"#25D366";
inline constexpr QStringView reddit = u"#FF4500";
// Titles, names and every other white text.
inline constexpr QStringView label = u"#FFFFFF";
// The knob of a switched-on switch, shadows and the fade under the page top.
inline constexpr QStringView black = u"#000000";
// The empty mark of an unchosen microphone.
inline constexpr QStringView unchosenMark = u"#6A6A6A";

} // namespace velkin::SettingsInk
