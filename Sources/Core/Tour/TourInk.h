/*
 * Holds the tour's palette as #RRGGBB texts plus one opacity. The texts are views of string
 * literals, so they own nothing and stay valid as long as the program runs; code that paints must
 * turn them into colours first. TourCopy also has the names title, body, back, skip and sound, so
 * opening both namespaces with using directives makes those names ambiguous.
 */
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

// The tour card: its body, header, dots, texts and pieces.
inline constexpr QStringView cardFill = u"#03030B";
// Separate because the hex texts carry no alpha.
inline constexpr double cardFillOpacity = 0.68;
// Opaque, and close to cardFill at its opacity over dimmedPage: for red, 3 * 0.68 + 79 * 0.32 is
// about 27, or 1B. A change to one of them loses that match.
inline constexpr QStringView flatCard = u"#1B1C20";
inline constexpr QStringView hairline = u"#5C5C5F";
inline constexpr QStringView title = u"#FFFFFF";
inline constexpr QStringView body = u"#A0A3B1";
inline constexpr QStringView back = u"#9799A4";
inline constexpr QStringView skip = u"#9C9EAC";
inline constexpr QStringView sound = u"#9699A2";
// Equal to back, yet a separate constant: changing one leaves the other as it was.
inline constexpr QStringView status = u"#9799A4";
inline constexpr QStringView sideWord = u"#9799A5";
inline constexpr QStringView dotUpcoming = u"#343539";
inline constexpr QStringView dotVisited = u"#93B1E6";
inline constexpr QStringView dotRing = u"#2621A0";
inline constexpr QStringView dotPillTop = u"#CCCCFF";
inline constexpr QStringView dotPillBottom = u"#92B5E5";
inline constexpr QStringView barRest = u"#424245";
inline constexpr QStringView chipTop = u"#F6ECE5";
inline constexpr QStringView chipBottom = u"#FAD8BE";
inline constexpr QStringView chipEdge = u"#DBA984";
inline constexpr QStringView chipText = u"#291D0E";
inline constexpr QStringView chipPlaceholder = u"#3A3A3C";
inline constexpr QStringView pickerFill = u"#2C2D30";
inline constexpr QStringView pickerEdge = u"#545659";
inline constexpr QStringView pickerIcon = u"#9A9CA9";
inline constexpr QStringView pickerChevron = u"#9FA1AB";
inline constexpr QStringView keyTop = u"#313131";
inline constexpr QStringView keyBottom = u"#202020";
inline constexpr QStringView keyEdge = u"#3B3B3B";
// One flat fill, where keyTop and keyBottom give two colours.
inline constexpr QStringView keyHeldFill = u"#211F1D";
inline constexpr QStringView keyGlyph = u"#F4F4F7";
inline constexpr QStringView keyLabel = u"#9796A7";
inline constexpr QStringView disabledButtonTop = u"#9BA6B8";
inline constexpr QStringView disabledButtonBottom = u"#8194AA";
inline constexpr QStringView disabledLabel = u"#2A3A4D";
// Behind the card in pictures.
inline constexpr QStringView dimmedPage = u"#4F4F4F";

// The circle card's demonstration.
inline constexpr QStringView demoKeysBackground = u"#1A1A1C";
inline constexpr QStringView demoPaper = u"#F2EDE4";
inline constexpr QStringView demoSun = u"#F2B94B";
inline constexpr QStringView demoHillBack = u"#9DBF8E";
// Darker than demoHillBack, which keeps the two hills apart.
inline constexpr QStringView demoHillFront = u"#7FA873";
inline constexpr QStringView demoTrunk = u"#8B6B4A";
inline constexpr QStringView demoLeaves = u"#6E9B5E";

} // namespace velkin::TourInk
