/*
 * Checks the exact wording and button look of each page in the permission panel. A page value goes
 * into a lookup, which returns title, subtitle, button text, button look, a flag and a hint, and
 * the table holds the expected result for each. The page's stage name labels a failure.
 */
#include "Core/Permissions/PanelCopy.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// The 17 rows are written by hand: the intro, four phases for each of three kinds, three check
// phases and the closing page. A new kind or phase needs rows of its own, because nothing here
// notices a missing one.
TEST(PanelCopyTest, EveryPageSaysExactlyItsLines)
{
    using P = PermissionPage;
    const auto step = [](PermissionKind kind, StepPhase phase) { return P::step(kind, phase); };
    const auto a = PermissionKind::Accessibility;
    const auto s = PermissionKind::ScreenRecording;
    const auto m = PermissionKind::Microphone;
    const auto glossy = ButtonLook::Glossy;
    // Goes with the waiting and checking pages, where PermissionProgress also ignores a press of
    // the button.
    const auto disabled = ButtonLook::Disabled;
    // Goes with the granted pages, the same ones that set the flag after the look to true.
    const auto mint = ButtonLook::Mint;
    const struct {
        PermissionPage page;
        // The last field is a hint and is filled just for the open phase of accessibility and
        // screen recording, where the user drags an item into a list. The microphone's open page
        // asks for a switch instead, so its hint is empty.
        PanelContent content;
    } cases[] = {
        { P::intro(), { u"I live in your notch now."_s, u"Need permissions to get started."_s, u"Let's start"_s, glossy, false, {} } },
        { step(a, StepPhase::Ask), { u"I need accessibility."_s, u"It lets me hear the hotkey from any app."_s, u"Grant Accessibility"_s, glossy, false, {} } },
        { step(a, StepPhase::Waiting), { u"I need accessibility."_s, u"Click Open Settings when Linux asks."_s, u"Waiting..."_s, disabled, false, {} } },
        { step(a, StepPhase::Open), { u"I need accessibility."_s, u"Drag me into the Accessibility list."_s, u"Open"_s, glossy, false, u"Drag into \u201CAccessibility\u201D, then switch me on."_s } },
        { step(a, StepPhase::Granted), { u"Got it!"_s, u"Accessibility is ready."_s, u"\u2713 Granted"_s, mint, true, {} } },
        { step(s, StepPhase::Ask), { u"I need screen share."_s, u"I only see your screen when you press the hotkey."_s, u"Grant Screen Recording"_s, glossy, false, {} } },
        { step(s, StepPhase::Waiting), { u"I need screen share."_s, u"Click Open Settings when Linux asks."_s, u"Waiting..."_s, disabled, false, {} } },
        { step(s, StepPhase::Open), { u"I need screen share."_s, u"Drag me into the Screen Recording list."_s, u"Open"_s, glossy, false, u"Drag into \u201CScreen Recording\u201D."_s } },
        { step(s, StepPhase::Granted), { u"Got it!"_s, u"Screen Recording is ready."_s, u"\u2713 Granted"_s, mint, true, {} } },
        { step(m, StepPhase::Ask), { u"I need your mic."_s, u"I only listen while you hold the hotkey."_s, u"Grant Microphone"_s, glossy, false, {} } },
        { step(m, StepPhase::Waiting), { u"I need your mic."_s, u"Click Allow when Linux asks."_s, u"Waiting..."_s, disabled, false, {} } },
        { step(m, StepPhase::Open), { u"I need your mic."_s, u"Turn me on in the Microphone list."_s, u"Open"_s, glossy, false, {} } },
        { step(m, StepPhase::Granted), { u"Got it!"_s, u"Microphone is ready."_s, u"\u2713 Granted"_s, mint, true, {} } },
        { P::completeScreenAccess(CheckPhase::Ask), { u"Complete screen access"_s, u"Click Grant Access to verify screen capture. Linux may ask you to allow it."_s, u"Grant Access"_s, glossy, false, {} } },
        { P::completeScreenAccess(CheckPhase::Checking), { u"Complete screen access"_s, u"Pick a display in the picker."_s, u"Granting..."_s, disabled, false, {} } },
        { P::completeScreenAccess(CheckPhase::Failed), { u"Complete screen access"_s, u"Linux didn't let me look yet. Try again."_s, u"Grant Access"_s, glossy, false, {} } },
        { P::allSet(), { u"All set."_s, u"Turn your sound on and tap the button below."_s, u"Meet Velkin"_s, glossy, false, {} } },
    };
    for (const auto& testCase : cases) {
        const PanelContent content = PanelCopy::content(testCase.page);
        // The three texts are compared one by one first, so a failure shows which of them differs.
        EXPECT_EQ(content.title, testCase.content.title) << qPrintable(testCase.page.stage());
        EXPECT_EQ(content.subtitle, testCase.content.subtitle) << qPrintable(testCase.page.stage());
        EXPECT_EQ(content.button, testCase.content.button) << qPrintable(testCase.page.stage());
        // The whole value is compared last to cover the look, the flag and the hint as well.
        EXPECT_EQ(content, testCase.content) << qPrintable(testCase.page.stage());
    }
    EXPECT_EQ(PanelCopy::greeting(), u"hi, im velkin"_s);
}

} // namespace
} // namespace velkin
