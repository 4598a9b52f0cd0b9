#pragma once

#include <QStringView>

// The named colours of the intro card, as hex text for RGBColor; the views'
// style turns them into colours. Opacities stand beside the colours they
// apply to.
namespace velkin::IntroInk {

inline constexpr QStringView title = u"#F0F0F5";
inline constexpr QStringView subtitle = u"#9598A4";
inline constexpr QStringView back = u"#9395A1";
inline constexpr QStringView cardFill = u"#03030B";
inline constexpr double cardFillOpacity = 0.68;
inline constexpr QStringView flatCard = u"#1B1C20";
inline constexpr QStringView dimmedPage = u"#4F4F4F";
// White at this opacity.
inline constexpr double hairlineOpacity = 0.16;
inline constexpr QStringView chipFill = u"#292A2E";
inline constexpr QStringView chipBorder = u"#36373B";
inline constexpr QStringView chipHover = u"#3D3D40";
inline constexpr QStringView chipLabel = u"#EEEEF2";
inline constexpr QStringView chipPickedLabel = u"#171716";
inline constexpr QStringView tileFill = u"#26272B";
inline constexpr QStringView tileBorder = u"#464649";
inline constexpr QStringView tilePicked = u"#343538";
inline constexpr QStringView ring = u"#F9F4F5";
inline constexpr QStringView signInMessage = u"#8E8E93";

} // namespace velkin::IntroInk
