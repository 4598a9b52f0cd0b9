#pragma once

#include <QStringView>

// The named colours of the home panel and the notch's cards, as hex text for
// RGBColor. The views' style singletons turn them into colours.
namespace velkin::HomeInk {

inline constexpr QStringView hover = u"#2A2A2A";
inline constexpr QStringView preview = u"#A5A5A5";
// The job line under an agent's name on its profile page.
inline constexpr QStringView jobText = u"#C8C8C8";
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
// The suggestions page, its cards, chips and pager.
inline constexpr QStringView suggestionCard = u"#3A3A3A";
inline constexpr QStringView suggestionBody = u"#D0D0D0";
inline constexpr QStringView suggestionChip = u"#4A4A4A";
inline constexpr QStringView suggestionChipText = u"#E0E0E0";
inline constexpr QStringView pagerText = u"#CFCFCF";
inline constexpr QStringView pagerGlyph = u"#1A1A1A";
inline constexpr QStringView pagerGlyphDisabled = u"#3A3A3A";
inline constexpr QStringView pagerDisabled = u"#8A8A8A";

// An agent's run in its chat: progress, failure, next-step chips, the
// question cards and the file cards.
inline constexpr QStringView progress = u"#9A9A9A";
inline constexpr QStringView progressLine = u"#8A8A8A";
inline constexpr QStringView failedText = u"#E6A0A0";
inline constexpr QStringView chip = u"#2B2B2B";
inline constexpr QStringView chipText = u"#E6E6E6";
inline constexpr QStringView chipBorder = u"#444444";
inline constexpr QStringView questionCard = u"#262626";
inline constexpr QStringView detailText = u"#CFCFCF";
inline constexpr QStringView noteText = u"#1C1C1E";
inline constexpr QStringView kindLine = u"#6A6A6A";
// The notes under an agent's introduction.
inline constexpr QStringView suggestedLabel = u"#8F919C";
inline constexpr QStringView noteSend = u"#E4EEF8";
inline constexpr QStringView noteSendInk = u"#221795";

// The home window's own surfaces.
inline constexpr QStringView sidebar = u"#1C1C1B";
inline constexpr QStringView content = u"#1E1E1E";
inline constexpr QStringView bandMid = u"#151515";
inline constexpr QStringView field = u"#222220";
inline constexpr QStringView plus = u"#FAFAF7";
inline constexpr QStringView plusDim = u"#5A5A58";
inline constexpr QStringView hairline = u"#2E2E2D";
inline constexpr QStringView monogram = u"#3E3E3D";
inline constexpr QStringView icons = u"#D5D6D3";
inline constexpr QStringView placeholder = u"#8A8A8A";
inline constexpr QStringView selectedTop = u"#D2E5FE";
inline constexpr QStringView selectedBottom = u"#95C3F0";
inline constexpr QStringView selectedTitle = u"#101828";
inline constexpr QStringView selectedSecondary = u"#2A3A55";
inline constexpr QStringView bubble = u"#3C3C3D";
inline constexpr QStringView userTop = u"#B9D6FB";
inline constexpr QStringView userBottom = u"#8FB9EE";
inline constexpr QStringView userText = u"#101828";
inline constexpr QStringView userLink = u"#1B4FB8";
inline constexpr QStringView agentLink = u"#9CC3FF";
inline constexpr QStringView divider = u"#8F8F8F";
inline constexpr QStringView capsule = u"#3A3A3A";
inline constexpr QStringView close = u"#757575";
inline constexpr QStringView logo = u"#7A7A7A";
inline constexpr QStringView popover = u"#2A2A2A";
inline constexpr QStringView popoverBorder = u"#3A3A3A";
inline constexpr QStringView keycap = u"#3A3A3A";
inline constexpr QStringView keycapBorder = u"#4A4A4A";
inline constexpr QStringView typeFill = u"#1F1F1F";
inline constexpr QStringView typeBorder = u"#585858";
inline constexpr QStringView typeDraft = u"#E6E6E6";
inline constexpr QStringView composerField = u"#292929";
inline constexpr QStringView fieldBorderTop = u"#EEF3F9";
inline constexpr QStringView fieldBorderBottom = u"#A1C7FC";
inline constexpr QStringView sendDisabled = u"#8A9BB2";
inline constexpr QStringView hint = u"#999999";
inline constexpr QStringView releaseHint = u"#8A8A8A";
inline constexpr QStringView scrollDown = u"#2E2E2E";
inline constexpr QStringView attach = u"#C8C8C3";
inline constexpr QStringView mic = u"#1E2A5A";
inline constexpr QStringView deleteFill = u"#E5484D";
inline constexpr QStringView fieldPlaceholder = u"#6A6A6A";
inline constexpr QStringView sidePanel = u"#1B1B1B";
inline constexpr QStringView sidePanelBorder = u"#2E2E2E";

} // namespace velkin::HomeInk
