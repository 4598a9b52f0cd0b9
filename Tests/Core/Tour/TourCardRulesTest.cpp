#include "Core/Tour/StatusBars.h"
#include "Core/Tour/TourKeycaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

TEST(TourKeycapsTest, LargeCapsPrintTheirLabelSmallOnesOnlyWhenGivenASize)
{
    struct Case {
        double size;
        std::optional<double> radius, glyphSize, labelSize;
        KeycapLayout expected;
    };
    const Case cases[] = {
        // A key row's cap, with a label or not: every metric follows the size,
        // so the names of caps side by side stand at one height.
        { 84, {}, {}, {}, { 13, 24, 29, 60, 11, 84 * 0.8 } },
        // The circle card's hint row.
        { 44, 8, 14, 9, { 8, 14, 13.5, 32, 9, 44 * 0.8 } },
        // The demonstration's keys: exactly 60 is small, so the glyph stands alone, centred.
        { 60, 10, 20, {}, { 10, 20, 30, std::nullopt, 11, 60 * 0.8 } },
        // Over 60 the label shows even without a label size.
        { 61, {}, {}, {}, { 61 * 13.0 / 84, 61 * 24.0 / 84, 61 * 29.0 / 84, 61 * 60.0 / 84, 11, 61 * 0.8 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TourKeycaps::layout(c.size, c.radius, c.glyphSize, c.labelSize), c.expected) << c.size;
}

TEST(TourKeycapsTest, CapsPrintThePCKeysNamesAndTheTypingCardsKey)
{
    // Each cap as a PC keyboard prints the key; of the two Alt keys, which.
    const std::pair<Modifier, KeycapFace> faces[] = {
        { Modifier::Control, { u"Ctrl"_s, {} } },
        { Modifier::Option, { u"Alt"_s, u"left"_s } },
        { Modifier::Shift, { u"Shift"_s, {} } },
        { Modifier::Command, { u"Alt"_s, u"right"_s } },
        { Modifier::Function, { u"Super"_s, {} } },
    };
    for (const auto& [modifier, face] : faces)
        EXPECT_EQ(TourKeycaps::face(modifier), face) << ModifierKeys::rawValue(modifier).toStdString();

    EXPECT_EQ(TourKeycaps::textModeKey(ShortcutBinding::standard(ShortcutAction::TextMode)), Modifier::Control);
    EXPECT_EQ(TourKeycaps::textModeKey({ ShortcutBinding::DoubleTap { Modifier::Option } }), Modifier::Option);
    EXPECT_EQ(TourKeycaps::textModeKey({ ShortcutBinding::DoubleChord { Modifier::Shift | Modifier::Option } }),
        Modifier::Control)
        << "a chord falls back to control";
    EXPECT_EQ(TourKeycaps::textModeKey({ ShortcutBinding::Hold { Modifier::Shift | Modifier::Option } }),
        Modifier::Control);
}

TEST(StatusBarsTest, PulseOutOfStepAndStandStillWithReducedMotion)
{
    EXPECT_EQ(StatusBars::heights(12.3, true), StatusBars::base);
    // A whole number of pulses: each bar at its phase.
    const std::array<double, 4> whole = StatusBars::heights(5, false);
    EXPECT_NEAR(whole[0], 4.5, 1e-9);
    EXPECT_NEAR(whole[1], 13.6, 0.05);
    EXPECT_NEAR(whole[2], 10.8, 0.05);
    EXPECT_NEAR(whole[3], 6.6, 0.05);
    for (const double t : { 0.0, 0.1, 0.2, 7.77 }) {
        for (const double height : StatusBars::heights(t, false))
            EXPECT_GE(height, 3) << t;
    }
    EXPECT_EQ(StatusBars::heights(std::nan(""), false), StatusBars::base);
}

} // namespace
} // namespace velkin
