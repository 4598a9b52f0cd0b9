#include "Audio/MediaBackend.h"
#include "CompositionSound.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ScopedEnvironment.h"

#include <QAudioDevice>
#include <QMediaDevices>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {

namespace {

std::unique_ptr<PulseAudioServer> s_sound;
std::string s_soundProblem;

} // namespace

PulseAudioServer* compositionSoundServer()
{
    return s_sound.get();
}

const std::string& compositionSoundProblem()
{
    return s_soundProblem;
}

} // namespace velkin

// The composition root in this process: the media back end is chosen before
// any multimedia object, and the desktop is the offscreen platform with no
// session bus, so that nothing reaches the machine's own desktop. Qt
// Multimedia keeps the first sound server it meets for the life of the
// process, so it meets the program's private one here, whichever test runs
// first; the rest of the application reaches that server only in the tests
// that ask for it.
int main(int argc, char** argv)
{
    velkin::MediaBackend::select();
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    {
        velkin::ScopedEnvironment sound;
        try {
            velkin::s_sound = std::make_unique<velkin::PulseAudioServer>();
            sound.set("XDG_RUNTIME_DIR", velkin::s_sound->runtimeFolder().toUtf8());
            sound.set("PULSE_SERVER", velkin::s_sound->server().toUtf8());
        } catch (const velkin::TestEnvironmentError& error) {
            velkin::s_soundProblem = error.what();
        }
        velkin::ensureQuickApplication();
        QMediaDevices::audioOutputs();
    }
    const int result = RUN_ALL_TESTS();
    velkin::s_sound.reset();
    return result;
}
