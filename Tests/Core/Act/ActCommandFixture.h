#pragma once

#include "Core/Act/ActCommand.h"

#include <optional>

// Acting commands in short, for the tests of the rules that build or read them.
namespace velkin::fixture {

inline ActCommand click(qint64 element, int clicks = 1, MouseButton button = MouseButton::Left)
{
    return { ActCommand::Click { { ClickTarget::Element { element } }, clicks, button } };
}

inline ActCommand type(std::optional<qint64> element, const char* text)
{
    return { ActCommand::Type { element, QString::fromUtf8(text) } };
}

inline ActCommand scroll(std::optional<qint64> element, ScrollDirection direction, int pages)
{
    return { ActCommand::Scroll { element, direction, pages } };
}

} // namespace velkin::fixture
