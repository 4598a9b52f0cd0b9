#pragma once

// A notice card under the notch, in points.
namespace velkin::NotchNoticeLayout {

inline constexpr double width = 300;
inline constexpr double cornerRadius = 18;
inline constexpr double padding = 12;
inline constexpr double buttonWidth = width - 2 * padding;

constexpr double bodyHeight(bool hasButton)
{
    return hasButton ? 132 : 84;
}

} // namespace velkin::NotchNoticeLayout
