/*
 * Plays speech through a test sound server that has one listening source and meters that source.
 * The level callback feeds two counters that the test polls, and the server's count of client
 * recordings shows how many inputs are open.
 */
#include "Audio/MicrophoneMeter.h"
#include "SoundServerFixture.h"

#include <atomic>

namespace velkin {
namespace {

using namespace std::chrono_literals;

using MicrophoneMeterTest = SoundServerFixture;

TEST_F(MicrophoneMeterTest, ReportsLevelsAndRunsOneInputAtATime)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    const QString speechFile = speech(QStringLiteral("Testing, testing, one two three."));

    // Atomic, so the counts hold even if levels arrive on another thread than the polling one.
    std::atomic<double> loudest = 0;
    std::atomic<int> levels = 0;
    MicrophoneMeter meter({ [] { return std::optional(QStringLiteral("desk")); }, *devices });
    const auto onLevel = [&](double level) {
        ++levels;
        if (level > loudest)
            loudest = level;
    };
    meter.start(onLevel);
    // The second start must not open another input: one recording is expected below.
    meter.start(onLevel);
    EXPECT_TRUE(meter.isRunning());

    const auto speaker = server->play(speechFile);
    ASSERT_TRUE(waitFor([&loudest] { return loudest > 0.02; }, 8s));
    EXPECT_GT(levels, 0);
    EXPECT_EQ(clientRecordings(), 1);

    meter.stop();
    EXPECT_FALSE(meter.isRunning());
    EXPECT_TRUE(waitFor([this] { return clientRecordings() == 0; }, 3s));
}

} // namespace
} // namespace velkin
