#pragma once

#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/KwinSession.h"
#include "TestSupport/ProgramRun.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/SecretService.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/WaylandSession.h"
#include "TestSupport/XServer.h"

#include <QByteArray>
#include <QJsonValue>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>

#include <functional>
#include <memory>

namespace velkin {

class ChatStore;

// A private desktop for runs of the Velkin program: an X server, a session
// bus with a throw-away keyring, folders of its own for configuration, data
// and runtime files, the fake server as its server, and a stand-in browser
// that writes down each page it is asked to open. Its runs start past the
// first-run intro, the permission set-up and the welcome tour; the
// stand-in is also the desktop's application for the files its runs open,
// in the data folder's "applications". Shared by the
// program tests and the program's benchmarks; `programPath` is the build of
// Velkin that the desktop's own launches (a link forwarded) run.
class ProgramDesktop {
public:
    explicit ProgramDesktop(QString programPath);
    virtual ~ProgramDesktop();

    // Starts the fake server, the X server of the given size, the bus and
    // the keyring, and writes the folders and preferences; throws
    // TestEnvironmentError saying what could not start. Set `accessibility`
    // and `acknowledgements` before.
    void start(QSize screen);
    // Runs the program's later runs in a Wayland session instead, mutter
    // with Xwayland and `screens` screens of `screen` pixels side by side,
    // on the desktop's bus, keyring and folders; throws TestEnvironmentError
    // when it cannot start. Call it after start().
    void startWaylandSession(QSize screen, int screens = 1);
    // The same in a KDE Plasma session: KWin with its portal (KwinSession).
    void startKwinSession(QSize screen, int screens = 1);
    // The X display the program's runs show their windows on: the X
    // server's, or the Wayland session's Xwayland.
    const XDisplay& desktop() const;

    // A sound server whose default source, "desk", hears what plays on its
    // sink, as a microphone would; the program's runs use it from then on.
    // Throws TestEnvironmentError when it cannot start.
    void startSoundServer(PulseAudioServer::Kind kind = PulseAudioServer::Kind::PulseAudio);
    // The "desk" microphone on the running sound server, its default source.
    void addDeskMicrophone();

    void writeFile(const QString& name, const QByteArray& content);
    // Writes the chats file the program loads with what `fill` puts into an
    // empty store.
    void storeChats(const std::function<void(ChatStore&)>& fill);
    // `count` chats of four exchanges each, as a user's first hour leaves
    // them.
    static void storeExchanges(ChatStore& chats, int count);
    // Agents that ran a task each, docked, their runs done or stopped by the
    // user (whose faces then doze), their folders in the home folder; their
    // chats.
    QList<QUuid> dockAgents(ChatStore& chats, int count, bool stoppedByUser);
    QByteArray readFile(const QString& name) const;
    // One stored preference, as the program last wrote it.
    QJsonValue preference(const QString& key) const;

    // The state of the sign-in page the program opened last, asked for on
    // the sign-in card with Return, pressed again until a page is open (a
    // press right after the card came is taken for a stray one); as patient
    // as the waits for the program's lines, since the card comes once the
    // program has started. Empty when none opened within 20 s (scaled for
    // this machine, as every limit here is: TestTime).
    QString signInState();
    void pressReturnOnTheCard() const;
    // A second launch that only carries a link; its exit status, -1 when it
    // did not end within 10 s, its log's end then written to the test's.
    int forward(const QString& link);
    // Signs in on the sign-in card of `run`, the browser's link coming back
    // through a second launch; whether the run took it in time.
    bool signIn(ProgramRun& run);

    const QString programPath;
    // Whether the desktop's accessibility bus runs, and is switched on as the
    // permission set-up leaves it; listening and the set-up's end need it.
    SessionBus::Accessibility accessibility = SessionBus::Accessibility::On;
    // How the fake server acknowledges what it receives.
    FakeVelkinServer::Acknowledgements acknowledgements = FakeVelkinServer::Acknowledgements::AtOnce;
    QTemporaryDir scratch;
    QProcessEnvironment environment;
    std::unique_ptr<FakeVelkinServer> server;
    // What the X server is started with besides its screen: "-extension",
    // "MIT-SHM" takes its shared memory away.
    QStringList serverArguments;
    std::unique_ptr<XServer> display;
    std::unique_ptr<WaylandSession> wayland;
    std::unique_ptr<KwinSession> kwin;
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<SecretService> keyring;
    std::unique_ptr<PulseAudioServer> sound;
};

} // namespace velkin
