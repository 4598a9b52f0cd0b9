/*
 * Drives the sound part of the settings model: the microphone test and its level meter, the device
 * choice, and the voice samples. Each test acts on model() and then checks the model's state, the
 * stored settings, or calls.calls, whose order shows that a running test or sample is stopped
 * before the next one starts. Where a test needs its own devices, permission answer or sample
 * playback, it sets that effect through change() before the step that uses it.
 */
#include "SettingsFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

using SettingsSoundTest = SettingsFixture;

// At namespace scope, so the effect lambdas can return it without capturing anything.
const QList<InputDevice> devices {
    { QStringLiteral("desk"), QStringLiteral("Desk mic"), false, false },
    { QStringLiteral("usb"), QStringLiteral("USB mic"), false, false },
};

TEST_F(SettingsSoundTest, TheMeterLightsBarsFromThePeakAndLetsThemFall)
{
    change([](SettingsEffects& effects) { effects.inputDevices = [] { return devices; }; });
    model().toggleMicTest();
    ASSERT_EQ(model().micTest(), SettingsModel::MicTest::Running);
    const QDateTime start = clock.now();
    calls.level(1.0);
    // The fall is even over 300 ms: after 150 ms, half of the 16 bars are left. Later the count
    // stays at 0, and a time before the reading gives 16, not more.
    const struct {
        qint64 ms;
        int bars;
    } cases[] = { { 0, 16 }, { 150, 8 }, { 300, 0 }, { 1000, 0 }, { -100, 16 } };
    for (const auto& [ms, bars] : cases)
        EXPECT_EQ(model().litBars(start.addMSecs(ms)), bars) << ms;

    model().stopMicTest();
    EXPECT_EQ(model().litBars(start), 0);
    calls.level(1.0);
    EXPECT_EQ(model().litBars(start), 0) << "a reading after the stop is dropped";
}

TEST_F(SettingsSoundTest, ChoosingADeviceRestartsARunningTestOnIt)
{
    change([](SettingsEffects& effects) { effects.inputDevices = [] { return devices; }; });
    model().refreshDevices();
    model().selectDevice(QStringLiteral("usb"));
    EXPECT_EQ(settings.microphoneDeviceUID(), u"usb");
    EXPECT_TRUE(calls.calls.isEmpty()) << "no test runs";
    model().toggleMicTest();
    model().selectDevice(QStringLiteral("desk"));
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("start test usb"), QStringLiteral("stop test"),
                               QStringLiteral("start test desk") }));
    // An empty UID is stored as nullopt, and the test still running moves to the default device.
    model().selectDevice({});
    EXPECT_EQ(settings.microphoneDeviceUID(), std::nullopt);
    EXPECT_EQ(calls.calls.last(), u"start test default");

    settings.setMicrophoneDeviceUID(QStringLiteral("gone"));
    // The next model() call starts from the stored UID, which matches neither listed device, so
    // the system default is shown.
    m_model.reset();
    EXPECT_EQ(model().selectedDeviceUID(), std::nullopt);
    EXPECT_EQ(model().currentSettingValues().value(SettingID::Microphone), u"System default");
}

TEST_F(SettingsSoundTest, AStopWhileAskingForTheMicrophoneWinsOverTheLateAnswer)
{
    // Holds the permission question open, so the stop comes while the model still waits; the later
    // yes must not start a test.
    OneShot<bool> answer;
    change([&answer](SettingsEffects& effects) {
        effects.requestMicrophone = [answer]() -> QCoro::Task<bool> { co_return co_await answer; };
    });
    model().toggleMicTest();
    model().stopMicTest();
    answer.resolve(true);
    EXPECT_EQ(model().micTest(), SettingsModel::MicTest::Idle);
    EXPECT_FALSE(calls.calls.contains(u"start test default"));

    change([](SettingsEffects& effects) {
        effects.requestMicrophone = []() -> QCoro::Task<bool> { co_return false; };
    });
    model().toggleMicTest();
    EXPECT_EQ(model().micTest(), SettingsModel::MicTest::Denied);
    // A refusal outlasts the stop instead of turning to Idle.
    model().stopMicTest();
    EXPECT_EQ(model().micTest(), SettingsModel::MicTest::Denied);
}

TEST_F(SettingsSoundTest, TappingVoicesSelectsPlaysAndStopsSamples)
{
    // 1.3 is stored as 1.25, the rate the samples below play at.
    model().selectSpeed(1.3);
    EXPECT_EQ(settings.speechRate(), 1.25);
    model().tapVoice(QStringLiteral("ash"));
    EXPECT_EQ(settings.voice(), u"ash");
    EXPECT_EQ(playingVoice(), u"ash");
    // Kept so that the ash sample's end can be reported after echo has started.
    std::function<void()> firstFinished = calls.sampleFinished;
    model().tapVoice(QStringLiteral("echo"));
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("play ash 1.25"), QStringLiteral("stop sample"),
                               QStringLiteral("play echo 1.25") }));
    firstFinished();
    EXPECT_EQ(playingVoice(), u"echo") << "an older sample's end changes nothing";
    model().tapVoice(QStringLiteral("echo"));
    EXPECT_EQ(playingVoice(), QString()) << "a tap on the playing voice only stops it";
    EXPECT_EQ(model().voiceID(), u"echo");

    change([](SettingsEffects& effects) { effects.canPlaySample = [] { return false; }; });
    // An unknown voice is stored as marin, and choosing works even when no sample can play.
    model().tapVoice(QStringLiteral("nobody"));
    EXPECT_EQ(settings.voice(), u"marin");
    EXPECT_EQ(playingVoice(), QString());
}

TEST_F(SettingsSoundTest, AnActiveCompanionStopsTheSampleAndTheTest)
{
    model().tapVoice(QStringLiteral("sage"));
    model().toggleMicTest();
    // Following the cursor leaves the sample playing; listening ends both the sample and the
    // microphone test.
    model().setActivity(BuddyMode::followingCursor());
    EXPECT_EQ(playingVoice(), u"sage");
    model().setActivity(BuddyMode::listening());
    EXPECT_EQ(playingVoice(), QString());
    EXPECT_EQ(model().micTest(), SettingsModel::MicTest::Idle);
    EXPECT_TRUE(calls.calls.contains(u"stop sample"));
    EXPECT_TRUE(calls.calls.contains(u"stop test"));
}

} // namespace
} // namespace velkin
