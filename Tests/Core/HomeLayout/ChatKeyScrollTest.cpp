#include "Core/HomeLayout/ChatKeyScroll.h"

#include <Qt>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A list scrolled to 500 of 0 to 2000, 400 high: each key's place, kept
// within the list's ends; keys that do not scroll leave it to others.
TEST(ChatKeyScrollTest, KeysMoveTheChatByLinesPagesAndToItsEndsWithinThem)
{
    const struct {
        int key;
        bool control;
        double at;
        std::optional<double> to;
    } cases[] = {
        { Qt::Key_Down, false, 500, 540 },
        { Qt::Key_Up, false, 500, 460 },
        { Qt::Key_PageDown, false, 500, 860 },
        { Qt::Key_PageUp, false, 500, 140 },
        { Qt::Key_PageUp, false, 100, 0 },
        { Qt::Key_PageDown, false, 1900, 2000 },
        { Qt::Key_Home, true, 500, 0 },
        { Qt::Key_End, true, 500, 2000 },
        { Qt::Key_Home, false, 500, std::nullopt },
        { Qt::Key_Space, false, 500, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatKeyScroll::target(c.key, c.control, c.at, 0, 2000, 400), c.to) << c.key;
}

} // namespace
} // namespace velkin
