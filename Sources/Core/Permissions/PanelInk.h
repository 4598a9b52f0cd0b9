#pragma once

#include <QStringView>

#include <array>

// The permission panel's and drag tile's palette, as hex text for RGBColor.
// Gradients run from the top (first stop) to the bottom (last stop).
namespace velkin::PanelInk {

struct Stop {
    double position;
    QStringView hex;
};

inline constexpr QStringView title = u"#F7F7FA";
inline constexpr QStringView subtitle = u"#9F9FA7";
inline constexpr QStringView close = u"#9A99A7";
inline constexpr QStringView check = u"#009F6C";
inline constexpr std::array<Stop, 3> glossy { { { 0, u"#E2EEF9" }, { 0.5, u"#A3C6FD" }, { 1, u"#9FCFF6" } } };
inline constexpr QStringView glossyOuter = u"#221793";
inline constexpr QStringView glossyInner = u"#3D2DC4";
inline constexpr QStringView glossyLabel = u"#0B0B0B";
inline constexpr std::array<Stop, 3> mint { { { 0, u"#EFF4EB" }, { 0.5, u"#D6EDD5" }, { 1, u"#C9E1DC" } } };
inline constexpr QStringView mintBorder = u"#818181";
inline constexpr QStringView mintLabel = u"#3C3C3C";
inline constexpr std::array<Stop, 3> disabled { { { 0, u"#95A0B2" }, { 0.5, u"#8195AC" }, { 1, u"#768CA3" } } };
inline constexpr QStringView disabledLabel = u"#5B6B81";
inline constexpr std::array<Stop, 3> dash { { { 0, u"#DEBAFF" }, { 0.5, u"#C3D5F2" }, { 1, u"#9FB9E2" } } };
inline constexpr QStringView dashOutline = u"#2D23B2";
// The drag tile's card is tinted at `tileCardOpacity`.
inline constexpr QStringView tileCard = u"#E7EAF1";
inline constexpr double tileCardOpacity = 0.82;
inline constexpr QStringView tileBorder = u"#D5D9DD";
inline constexpr QStringView tileBadge = u"#D9E8FA";
inline constexpr QStringView tileArrow = u"#3B7CF0";
inline constexpr QStringView tileHint = u"#454749";
inline constexpr QStringView rowFill = u"#F4F8FC";
inline constexpr std::array<Stop, 2> rowRim { { { 0, u"#E3EFFD" }, { 1, u"#BDD2EC" } } };
inline constexpr QStringView rowLabel = u"#4B4D4F";
// Behind the panel in its pictures.
inline constexpr QStringView dimmedPage = u"#4F4F4F";

} // namespace velkin::PanelInk
