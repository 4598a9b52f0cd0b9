#pragma once

#include <QStringView>

// The named colours of the home panel and the notch's cards, as hex text for
// RGBColor. The views' style singletons turn them into colours.
namespace velkin::HomeInk {

inline constexpr QStringView hover = u"#2A2A2A";
inline constexpr QStringView preview = u"#A5A5A5";
inline constexpr QStringView secondary = u"#9A9A9A";
inline constexpr QStringView unread = u"#008EFF";
inline constexpr QStringView suggestionsBadge = u"#E7E7E7";
inline constexpr QStringView suggestionsBadgeText = u"#1A1A1A";
inline constexpr QStringView apps = u"#2E2E2D";
inline constexpr QStringView appsLabel = u"#D0D0D0";
inline constexpr QStringView suggestionsPink = u"#FF91C2";
inline constexpr QStringView suggestionsViolet = u"#9B6BFF";
// The fill of the agent cards, the notices and the morning greeting.
inline constexpr QStringView card = u"#1F2122";

} // namespace velkin::HomeInk
