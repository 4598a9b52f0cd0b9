/*
 * Checks the words and numbers the home tour needs: the spoken line built from the talk shortcut,
 * how long a line stays when it is not heard, and where a target's highlight is drawn. The last
 * turns screen coordinates with y up into coordinates counted down from the top of the target's
 * own screen.
 */
#include "Core/HomeLayout/HomeTourScript.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using M = Modifier;

// The keys are said by the names they have on this system's keyboards.
TEST(HomeTourScriptTest, LineTwoSaysTheTalkBindingAndAlwaysSaysHold)
{
    // Option is said as alt, Command as right alt and Function as super. A double tap or double
    // chord is still described as holding, and a binding with no modifiers leaves the gap before
    // the comma empty.
    const struct {
        ShortcutBinding binding;
        QString line;
    } cases[] = {
        { { ShortcutBinding::Hold { M::Control | M::Option } },
            u"and whenever you need me, hold control and alt, or hold this, and just tell me."_s },
        // Modifiers are said in canonical order, whatever order they came in.
        { { ShortcutBinding::Hold { M::Command | M::Control | M::Option } },
            u"and whenever you need me, hold control, alt and right alt, or hold this, and just tell me."_s },
        { { ShortcutBinding::DoubleTap { M::Control } },
            u"and whenever you need me, hold control, or hold this, and just tell me."_s },
        { { ShortcutBinding::DoubleChord { M::Function | M::Control } },
            u"and whenever you need me, hold control and super, or hold this, and just tell me."_s },
        { { ShortcutBinding::Hold { M::Control | M::Option | M::Shift | M::Command | M::Function } },
            u"and whenever you need me, hold control, alt, shift, right alt and super, or hold this, and just tell me."_s },
        { { ShortcutBinding::Hold {} }, u"and whenever you need me, hold , or hold this, and just tell me."_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeTourScript::lineTwo(c.binding), c.line);
}

TEST(HomeTourScriptTest, MutedLinesWaitForTheirReadingTime)
{
    // Each word adds 0.35 s, with a minimum of 2 s: two words would need 0.7 s and get 2. In the
    // last case the tab and newline do not split, so there are 7 words and 7 * 0.35 = 2.45.
    const struct {
        QString line;
        double seconds;
    } cases[] = {
        { HomeTourScript::lineOne(), 6.3 },
        { HomeTourScript::closingLine(), 3.85 },
        { u"two  words"_s, 2 },
        { QString(), 2 },
        // Only spaces split words.
        { u"one\ttwo\nthree four five six seven eight nine"_s, 2.45 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(HomeTourScript::fallbackDuration(c.line), c.seconds) << c.line.toStdString();
}

TEST(HomeTourScriptTest, OverlayRectsCountDownFromTheTopOfTheTargetsScreen)
{
    // The target's top is at 700 + 20 = 720, so y is 982 - 720 - 6 = 256, and the padding of 6 on
    // both sides makes 50 x 20 into 62 x 32. On the second screen the top is 982 + 1080 = 2062,
    // giving 2062 - 1802 - 10 = 250.
    EXPECT_EQ(HomeTourScript::overlayRect(QRectF(100, 700, 50, 20), 6, QRectF(0, 0, 1512, 982)),
        QRectF(94, 256, 62, 32));
    // A screen above and to the right of the main one.
    EXPECT_EQ(HomeTourScript::overlayRect(QRectF(1612, 1782, 50, 20), 10, QRectF(1512, 982, 1920, 1080)),
        QRectF(90, 250, 70, 40));
}

} // namespace
} // namespace velkin
