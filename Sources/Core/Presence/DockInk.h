#pragma once

#include <QStringView>

// The agent dock's fixed colours, as "#RRGGBB".
namespace velkin::DockInk {

inline constexpr QStringView card = u"#1F2122";
inline constexpr QStringView close = u"#353536";
inline constexpr QStringView closeGlyph = u"#D0D0D0";
inline constexpr QStringView label = u"#5F6368";
inline constexpr QStringView chip = u"#36373A";
inline constexpr QStringView chipBorder = u"#4A4B4E";
inline constexpr QStringView history = u"#555D63";
inline constexpr QStringView historyTime = u"#8E8E93";
inline constexpr QStringView pill = u"#3A3A3C";
inline constexpr QStringView chevron = u"#E0B43C";
inline constexpr QStringView workingDot = u"#8E8E93";
// The mic disc while the card listens.
inline constexpr QStringView listeningMic = u"#2F7BF6";
// The ask to allow an app action: its detail lines and its "Don't allow".
inline constexpr QStringView approvalDetail = u"#CFCFCF";
inline constexpr QStringView approvalChip = u"#2B2B2B";
inline constexpr QStringView approvalChipText = u"#E6E6E6";

} // namespace velkin::DockInk
