/*
 * Checks on a private sound server that the microphone probe tells another program's recording
 * from our own, by starting first our capture and then a separate recorder on the same source.
 */
#include "Audio/MicrophoneCapture.h"
#include "Audio/SystemQuietProbes.h"
#include "SoundServerFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

using SystemQuietProbesTest = SoundServerFixture;

TEST_F(SystemQuietProbesTest, OnlyAnotherProgramsRecordingMakesTheMicrophoneBusy)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    const QuietDetector::Probes probes = SystemQuietProbes::make(*pulse);
    EXPECT_FALSE(probes.microphoneInUse());

    // Our own recording does not count.
    MicrophoneCapture microphone({ [] { return std::optional(QStringLiteral("desk")); }, *devices });
    microphone.start([](QByteArray) {}, [](double) {});
    // The server must list our stream first, or the check below could pass merely because nothing
    // was recording yet.
    ASSERT_TRUE(waitFor([this] { return clientRecordings() == 1; }, 3s));
    EXPECT_FALSE(probes.microphoneInUse());

    {
        // The end of this scope destroys the recorder, and the probe must then fall back to false
        // although our own recording still runs.
        TestProcess recorder(QStringLiteral("parecord"),
            { QStringLiteral("--device=desk"), files.filePath(QStringLiteral("other.wav")) }, server->environment());
        EXPECT_TRUE(waitFor([&probes] { return probes.microphoneInUse(); }, 5s));
    }
    EXPECT_TRUE(waitFor([&probes] { return !probes.microphoneInUse(); }, 5s));

    // Linux has no common source for these; they never make it quiet.
    EXPECT_FALSE(probes.screenSharing());
    EXPECT_FALSE(probes.focused());
}

} // namespace
} // namespace velkin
