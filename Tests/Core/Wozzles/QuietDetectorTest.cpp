#include "Core/Wozzles/QuietDetector.h"

#include "Core/Wozzles/FocusAssertions.h"
#include "Core/Wozzles/MicrophoneUse.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Probes with fixed answers that count how often each is asked.
struct Probes {
    bool answers[4] = {};
    int calls[4] = {};

    QuietDetector detector()
    {
        const auto probe = [this](int i) {
            return [this, i] {
                ++calls[i];
                return answers[i];
            };
        };
        return QuietDetector({ probe(0), probe(1), probe(2), probe(3) });
    }
};

TEST(QuietDetectorTest, TheFirstProbeThatAnswersYesDecides)
{
    Probes probes;
    probes.answers[0] = true;
    EXPECT_TRUE(probes.detector().isQuiet());
    EXPECT_EQ(probes.calls[1] + probes.calls[2] + probes.calls[3], 0);

    Probes quietless;
    EXPECT_FALSE(quietless.detector().isQuiet());
    EXPECT_EQ(quietless.calls[0] + quietless.calls[1] + quietless.calls[2] + quietless.calls[3], 4);

    Probes focusOnly;
    focusOnly.answers[3] = true;
    EXPECT_TRUE(focusOnly.detector().isQuiet());
    EXPECT_FALSE(focusOnly.detector().isQuietIgnoringFocus());

    Probes sharing;
    sharing.answers[2] = true;
    EXPECT_TRUE(sharing.detector().isQuietIgnoringFocus());
    EXPECT_EQ(sharing.calls[3], 0);
}

TEST(QuietDetectorTest, ADetectorWithoutAFocusRuleIgnoresNothing)
{
    struct AlwaysQuiet : QuietDetecting {
        bool isQuiet() const override { return true; }
    };
    EXPECT_TRUE(AlwaysQuiet().isQuietIgnoringFocus());
}

TEST(FocusAssertionsTest, ReadsTheAssertionRecords)
{
    const struct {
        const char* json;
        std::optional<bool> focused;
    } cases[] = {
        { R"({"data": [{"storeAssertionRecords": [{}]}]})", true },
        { R"({"data": [{}, {"storeAssertionRecords": [1, 2]}], "other": 1})", true },
        { R"({"data": [{"storeAssertionRecords": []}]})", false },
        { R"({"data": []})", false },
        { R"({"data": [{}, {"unrelated": [1]}]})", false },
        { R"({"data": [{"storeAssertionRecords": "yes"}]})", false },
        { R"({})", std::nullopt },
        { R"({"data": {"storeAssertionRecords": [1]}})", std::nullopt },
        { R"({"data": [{"storeAssertionRecords": [1]}, 3]})", std::nullopt },
        { R"({"other": []})", std::nullopt },
        { R"([{"data": []}])", std::nullopt },
        { "not json", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FocusAssertions::isFocused(c.json), c.focused) << c.json;
}

TEST(MicrophoneUseTest, OnlyAnotherProcessRecordingCounts)
{
    using P = MicrophoneUse::Process;
    EXPECT_FALSE(MicrophoneUse::anotherAppIsCapturing({}, 501));
    EXPECT_FALSE(MicrophoneUse::anotherAppIsCapturing({ P { 501, true } }, 501));
    EXPECT_FALSE(MicrophoneUse::anotherAppIsCapturing({ P { 501, true }, P { 733, false } }, 501));
    EXPECT_TRUE(MicrophoneUse::anotherAppIsCapturing({ P { 501, true }, P { 733, false }, P { 734, true } }, 501));
}

} // namespace
} // namespace velkin
