#include "Core/Computer/ComputerAction.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<MouseButton, 2> buttonText({ {
    { MouseButton::Left, u"left" },
    { MouseButton::Right, u"right" },
} });

constexpr EnumText<ScrollDirection, 4> directionText({ {
    { ScrollDirection::Up, u"up" },
    { ScrollDirection::Down, u"down" },
    { ScrollDirection::Left, u"left" },
    { ScrollDirection::Right, u"right" },
} });

} // namespace

QString toString(MouseButton button)
{
    return buttonText.toString(button);
}

std::optional<MouseButton> mouseButtonFromString(QStringView text)
{
    return buttonText.fromString(text);
}

QString toString(ScrollDirection direction)
{
    return directionText.toString(direction);
}

std::optional<ScrollDirection> scrollDirectionFromString(QStringView text)
{
    return directionText.fromString(text);
}

} // namespace velkin
