#pragma once

#include <QStringView>

// The welcome tour's colours, as hex texts.
namespace velkin::TourInk {

inline constexpr QStringView showMeSubtitle = u"#A3A5AF";
inline constexpr QStringView videoProgress = u"#A8BDFF";
inline constexpr QStringView videoCaption = u"#E0CF7C";
// The still that stands for the video in pictures, top to bottom.
inline constexpr QStringView videoStillTop = u"#6B6B6B";
inline constexpr QStringView videoStillBottom = u"#383838";

} // namespace velkin::TourInk
