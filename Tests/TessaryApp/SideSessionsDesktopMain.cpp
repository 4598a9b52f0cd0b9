#include "Audio/MediaBackend.h"
#include "SharedUI/ViewModules.h"
#include "SideSessionsDesktop.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/X11TestProgram.h"

#include <memory>

namespace velkin {

namespace {

std::unique_ptr<PulseAudioServer> s_sound;

} // namespace

PulseAudioServer* sideSessionsSoundServer()
{
    return s_sound.get();
}

} // namespace velkin

// The composition root in this process on a private X server and sound
// server, made before the application object: its windows, keys, clipboard
// and accessibility reads use the application's own connections.
int main(int argc, char** argv)
{
    velkin::MediaBackend::select();
    qputenv("QT_QUICK_BACKEND", "software");
    return velkin::X11TestProgram::run(argc, argv, QSize(1280, 800), [](velkin::XServer&) {
        try {
            velkin::s_sound = std::make_unique<velkin::PulseAudioServer>();
            qputenv("XDG_RUNTIME_DIR", velkin::s_sound->runtimeFolder().toUtf8());
            qputenv("PULSE_SERVER", velkin::s_sound->server().toUtf8());
        } catch (const velkin::TestEnvironmentError&) {
            velkin::s_sound.reset();
        }
    });
}
