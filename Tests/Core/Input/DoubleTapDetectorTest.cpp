/*
 * Replays timed keyboard scripts against a detector that looks for a modifier chord pressed twice
 * in quick succession. Each step feeds either a modifier flag word or some other input, and the
 * detector keeps its state between steps, so times must ascend within a script.
 */
#include "Core/Input/DoubleTapDetector.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::TapScript;

namespace {

constexpr quint64 both = control | function;

// A flag word at a time, or another key or click at a time (`isOther`), and
// whether it completes a double tap.
struct Step {
    double time;
    quint64 flags;
    // The answer expected from handle for this step.
    bool completes = false;
    // When set, the step goes to handleOtherInput, which returns nothing to check, and the time
    // and flags are unused.
    bool isOther = false;
};

} // namespace

TEST(DoubleTapDetectorTest, ReportsTheSecondPressOfAQuickPair)
{
    struct Script {
        const char* name;
        QList<Step> steps;
    };
    // The gap runs from release to second press: 0.1 to 0.5 is just short enough. A press held for
    // 0.4 s is already no tap. A completing press does not start the next pair, so 0.6 stays
    // silent and 0.8 completes.
    const Script scripts[] = {
        { "a double tap, then a new sequence",
          { { 0, both }, { 0.2, none }, { 0.5, both, true }, { 0.55, none }, { 0.6, both }, { 0.7, none }, { 0.8, both, true } } },
        { "a gap of exactly 0.4 s", { { 0, both }, { 0.1, none }, { 0.5, both, true } } },
        { "a hold is no tap", { { 0, both }, { 0.4, none }, { 0.5, both } } },
        { "another key between the taps", { { 0, both }, { 0.1, none }, { 0.2, 0, false, true }, { 0.3, both } } },
        { "control alone is not the chord", { { 0, control }, { 0.1, none }, { 0.2, control }, { 0.3, none }, { 0.4, control } } },
        { "another modifier between the taps", { { 0, both }, { 0.1, none }, { 0.15, shift }, { 0.2, none }, { 0.3, both } } },
        { "the second key of the chord comes later",
          { { 0, control }, { 0.05, both }, { 0.1, none }, { 0.2, control }, { 0.25, both, true } } },
    };
    for (const Script& script : scripts) {
        // A fresh detector for each script, so no half-finished tap leaks into the next one.
        DoubleTapDetector detector(Modifier::Control | Modifier::Function);
        for (qsizetype i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            if (step.isOther) {
                detector.handleOtherInput();
                continue;
            }
            EXPECT_EQ(detector.handle(step.flags, at(step.time)), step.completes) << script.name << ", step " << i + 1;
        }
    }
}
