/*
 * Points the sound server address at a socket nobody listens on, then takes each audio class in
 * turn through its calls. Queries have to answer with nothing, probes with false, and the two
 * microphone classes have to throw an AudioStartError. One PulseAudioClient is shared by the
 * device list, the route, the volume and the probes, so its state without a server is what they
 * all see.
 */
#include "Audio/AudioInputDevices.h"
#include "Audio/AudioStartError.h"
#include "Audio/MediaBackend.h"
#include "Audio/MicrophoneCapture.h"
#include "Audio/MicrophoneMeter.h"
#include "Audio/OutputRoute.h"
#include "Audio/PulseAudioClient.h"
#include "Audio/SystemOutputVolume.h"
#include "Audio/SystemQuietProbes.h"
#include "Core/Support/Log.h"
#include "SoundServerFixture.h"
#include "TestSupport/LogCapture.h"

#include <QElapsedTimer>

namespace velkin {
namespace {

// Everything that asks the sound server, on a machine without one.
TEST(NoSoundServerTest, TheMicrophoneHasNoInputAndEveryProbeSaysNo)
{
    // Claimed before the environment is touched, so a skipped run changes nothing.
    if (!claimMultimedia())
        GTEST_SKIP() << "another test of this process already used Qt Multimedia; run each test on its own, as ctest does";
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    // Both variables have to be set before the client below is built, or it could find the sound
    // server of the user's own session.
    environment.set("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // An address nobody answers at; with an explicit address nothing starts
    // a server either.
    environment.set("PULSE_SERVER", "unix:" + runtime.filePath(QStringLiteral("none")).toUtf8());
    MediaBackend::select();
    ensureCoreApplication();

    PulseAudioClient pulse;
    AudioInputDevices devices({ pulse });
    LogCapture log;
    // Matches only the start of the message, so lines count whatever reason follows the colon.
    const auto noServerLines = [&log] { return log.lines(Log::audio()).filter(QStringLiteral("No sound server: ")).size(); };
    EXPECT_TRUE(devices.all().isEmpty());
    EXPECT_EQ(devices.offersInput(), std::nullopt) << "no server answers: nothing to say";
    EXPECT_EQ(devices.systemDefault(), std::nullopt);
    // The server is tried again every second and at queries, and the
    // settings ask several times a second: the lasting want of one is
    // logged once.
    ASSERT_TRUE(waitUntil([&] { return noServerLines() > 0; }, std::chrono::seconds(5)));
    QElapsedTimer asking;
    asking.start();
    // Spans two retry delays, so repeated attempts as well as repeated queries get the chance to
    // log a second line. elapsed() gives milliseconds, and the bare count() fits it only while
    // retryDelay is in milliseconds too.
    while (asking.elapsed() < 2 * PulseAudioClient::retryDelay.count()) {
        devices.offersInput();
        QTest::qWait(100);
    }
    EXPECT_EQ(noServerLines(), 1) << log.lines(Log::audio()).join(u'\n').toStdString();

    // Names a device that the empty list cannot contain.
    const auto noDevice = [] { return std::optional(QStringLiteral("gone")); };
    MicrophoneCapture microphone({ noDevice, devices });
    int failures = 0;
    microphone.setOnFailed([&failures](const InputDevice&) {
        ++failures;
        return std::nullopt;
    });
    // Caught by hand because the domain, code and message are checked too; ADD_FAILURE covers a
    // start that returns normally.
    try {
        microphone.start([](QByteArray) {}, [](double) {});
        ADD_FAILURE() << "the microphone started";
    } catch (const AudioStartError& error) {
        EXPECT_EQ(error.domain(), QStringLiteral("MicrophoneCapture"));
        EXPECT_EQ(error.code(), 1);
        EXPECT_EQ(error.message(), QStringLiteral("No input device"));
    }
    // No device was resolved, so there was nothing to replace.
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(microphone.isRunning());

    MicrophoneMeter meter({ noDevice, devices });
    try {
        meter.start([](double) {});
        ADD_FAILURE() << "the meter started";
    } catch (const AudioStartError& error) {
        EXPECT_EQ(error.domain(), QStringLiteral("MicrophoneMeter"));
        EXPECT_EQ(error.message(), QStringLiteral("No input device"));
    }
    EXPECT_FALSE(meter.isRunning());

    OutputRoute route({ pulse });
    EXPECT_EQ(route.current(), std::nullopt);
    // Nothing is expected of watch(), stop() and, further down, unmute() but that they return
    // without a server.
    route.watch([] {});
    route.stop();

    SystemOutputVolume volume({ pulse });
    EXPECT_EQ(volume.current(), std::nullopt);
    volume.unmute();

    const QuietDetector::Probes probes = SystemQuietProbes::make(pulse);
    EXPECT_FALSE(probes.microphoneInUse());
    EXPECT_FALSE(probes.screenSharing());
    EXPECT_FALSE(probes.focused());
}

} // namespace
} // namespace velkin
