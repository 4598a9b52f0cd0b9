#pragma once

#include <QStringView>

#include <array>

// The interview card's colours, as hex texts; none is the user's.
namespace velkin::InterviewInk {

struct Stop {
    double position;
    QStringView hex;
};

// The status pill.
inline constexpr std::array<Stop, 5> pillGloss { {
    { 0, u"#F4F7FB" }, { 0.12, u"#E8EFFA" }, { 0.45, u"#B4D0F9" }, { 0.8, u"#95C2EF" }, { 1, u"#8FBBE5" },
} };
inline constexpr QStringView pillLip = u"#AFCFEE";
inline constexpr QStringView pillStroke = u"#231B87";
inline constexpr QStringView pillRing = u"#747477";
inline constexpr QStringView pillText = u"#000000";
inline constexpr QStringView iconGrey = u"#4A4A50";
// The thought bubbles.
inline constexpr std::array<Stop, 3> bubbleFill { {
    { 0, u"#FCDFC6" }, { 0.55, u"#FEC798" }, { 1, u"#FDD9B8" },
} };
inline constexpr QStringView bubbleDark = u"#3A3A3C";
inline constexpr QStringView bubbleEdge = u"#DBA984";
inline constexpr QStringView bubbleText = u"#291D0E";
inline constexpr QStringView typingDot = u"#7D6B5C";
// The answer field.
inline constexpr QStringView fieldFill = u"#202022";
inline constexpr QStringView fieldEdge = u"#343436";
inline constexpr QStringView placeholderActive = u"#7B7A80";
inline constexpr QStringView placeholderIdle = u"#5A5C60";
inline constexpr QStringView typed = u"#EEEEF2";
// The mascot.
inline constexpr QStringView hair = u"#4A9EC4";
inline constexpr QStringView skin = u"#7A4A2E";
inline constexpr QStringView outline = u"#101014";
inline constexpr QStringView mint = u"#5CCB9E";
inline constexpr QStringView glow = u"#6FD3F5";
inline constexpr QStringView mouth = u"#1A0F0A";

} // namespace velkin::InterviewInk
