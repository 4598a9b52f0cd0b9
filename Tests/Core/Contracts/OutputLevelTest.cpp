#include "Core/Contracts/OutputLevel.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(OutputLevelTest, SilenceAndTheVolumeAnUnmuteLeaves)
{
    const struct {
        bool muted;
        std::optional<float> volume;
        bool silent;
        std::optional<float> afterUnmute;
    } cases[] = {
        { false, 0.005f, true, 0.5f },
        { false, 0.01f, false, 0.5f },
        { false, 0.02f, false, 0.5f },
        { false, 0.05f, false, 0.05f },
        { true, 0.8f, true, 0.8f },
        { false, std::nullopt, false, std::nullopt },
        { true, std::nullopt, true, std::nullopt },
    };
    for (const auto& test : cases) {
        const OutputLevel level { test.muted, test.volume };
        SCOPED_TRACE(test.volume ? *test.volume : -1.0f);
        EXPECT_EQ(level.isSilent(), test.silent);
        EXPECT_EQ(level.volumeAfterUnmute(), test.afterUnmute);
    }
}
