// The welcome tour after the permission set-up, its windows over the shared
// scrim and its flow with the services it uses, then the walk through home
// that makes the starter agents.
#include "TessaryApp/Composition.h"

#include "Agents/IntroSpawner.h"
#include "Agents/StarterPreparer.h"
#include "Agents/SuggestionPreparer.h"
#include "Agents/WozzleRunner.h"
#include "Audio/AudioInputDevices.h"
#include "Audio/SettingsMeter.h"
#include "Audio/SoundtrackPlayer.h"
#include "Capture/ScreenCaptureService.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Intro/IntroVideoConfig.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Tour/TourTiming.h"
#include "Desktop/DesktopScreens.h"
#include "Desktop/MotionPreference.h"
#include "HTTP/HTTPLoading.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "Onboarding/Tour/HomeTour.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Onboarding/Tour/TourWindowController.h"
#include "Overlay/OverlayController.h"
#include "Providers/IntroClient.h"
#include "Providers/OpenRouterProvider.h"
#include "Session/InteractionCoordinator.h"
#include "Session/InterviewSession.h"
#include "Session/IntroPointDemo.h"
#include "SettingsPages/SettingsModel.h"
#include "TessaryApp/DesktopOpener.h"

#include <QActionGroup>
#include <QDir>
#include <QMenu>
#include <QTemporaryFile>
#include <QTimer>

namespace velkin {

namespace {

// The companion's flight to its place beside the card.
constexpr double parkFlight = 0.5;
// After the tour, before the scrim is handed on or let go.
constexpr int scrimHandOver = 1000;
// Seconds the intro video's download may stay silent.
constexpr double introVideoTimeout = 20;

// Finishes at once with false. It gives the `speakLine` callbacks a task of the same type as
// `speakTourLine` when the composition is gone, so the tour hears "not spoken" instead of waiting.
QCoro::Task<bool> unspoken() { co_return false; }

// The tour's windows give points of Qt's desktop (y down); the overlay takes
// the system's global points (y up).
QPointF tourGlobalPoint(QPointF desktop)
{
    // The primary screen's frame is read again at each call, so a change of primary screen between
    // two clicks is taken into account.
    return CoordinateMapper::globalFromDesktop(desktop, DesktopScreens::primaryFrame());
}

// A menu of the microphones at a point of the desktop; it deletes itself
// once closed.
void popUpMicMenu(const QList<InputDevice>& devices, const std::optional<QString>& selectedUID, QPointF at,
    std::function<void(const QString&)> choose)
{
    // Made on the heap without a parent because `popup` below returns while the menu is still
    // open; a local menu would be destroyed at the end of this function.
    auto* menu = new QMenu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An action group is exclusive by default, so one microphone at most carries the check mark.
    // As a child of the menu, the group goes with it.
    auto* group = new QActionGroup(menu);
    for (const InputDevice& device : devices) {
        QAction* item = menu->addAction(device.name);
        item->setCheckable(true);
        // With no selected identifier the comparison is false for each device, and the menu opens
        // with nothing checked.
        item->setChecked(selectedUID == device.uid);
        group->addAction(item);
        // The click comes after this function has returned, so `choose` and the identifier are
        // copied into the handler; a reference to `device` or to the list could dangle by then.
        QObject::connect(item, &QAction::triggered, menu, [choose, uid = device.uid] { choose(uid); });
    }
    menu->popup(at.toPoint());
}

} // namespace

// Built on the first call and handed out again afterwards.
TourWindowController& Composition::tourWindows()
{
    if (m_tourWindows)
        return *m_tourWindows;
    // The soundtrack comes first because the window controller is given its bare pointer. This
    // object keeps ownership, so the player has to stay alive for as long as the controller may
    // use it.
    m_introSoundtrack = std::make_unique<SoundtrackPlayer>(QStringLiteral("Velkin intro video"));
    // The scrim and the overlay are looked up inside the callbacks, at the moment of use. The
    // callbacks hold a plain `this`, so the controller must not outlive this object.
    m_tourWindows = std::make_unique<TourWindowController>(TourWindowController::Dependencies {
        .views = m_views,
        .clock = m_clock,
        .showScrim = [this](double after, double fade) { scrim().show(after, fade); },
        .fadeOutScrim = [this](double seconds) { scrim().fadeOut(seconds); },
        .showMenu = popUpMicMenu,
        .reducesMotion = [&motion = motion()] { return motion.reducesMotion(); },
        .onCardClick = [this](QPointF at) { overlay().flashClickRing(tourGlobalPoint(at)); },
        .soundtrack = m_introSoundtrack.get(),
    });
    return *m_tourWindows;
}

// Builds the tour on the first call and wires it to the services. Code that merely wants to tell a
// running tour something should test `m_tour`, as `homeCollapsed` does, since calling this would
// create one.
TourFlow& Composition::tour()
{
    if (m_tour)
        return *m_tour;
    // The pointer turns null when this object is destroyed. A late callback then does nothing or
    // gives a neutral answer: false, an empty list or no device.
    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_tour = std::make_unique<TourFlow>(settings, tourWindows(),
        TourFlow::Dependencies {
            .fullName = [] { return userFullName(); },
            .colorHex = [&settings] { return settings.buddyColorHex(); },
            .isSpeechMuted = [&settings] { return settings.speechMuted(); },
            .setSpeechMuted = [root](bool muted) {
                // Muting goes through the notch state, while `isSpeechMuted` above reads the
                // settings.
                if (root)
                    root->m_notch->setSpeechMuted(muted);
            },
            .startMeter = [root, &settings](std::function<void(double)> onLevel) {
                return root && root->settingsMeter().start(settings.microphoneDeviceUID(), std::move(onLevel));
            },
            .stopMeter = [root] {
                if (root)
                    root->settingsMeter().stop();
            },
            .inputDevices = [root] { return root ? root->audioInputDevices().all() : QList<InputDevice>(); },
            .currentInputDevice = [root, &settings]() -> std::optional<InputDevice> {
                if (!root)
                    return std::nullopt;
                return root->audioInputDevices().resolved(settings.microphoneDeviceUID());
            },
            .selectInputDevice = [&settings](const QString& uid) { settings.setMicrophoneDeviceUID(uid); },
            .cancelTurn = [root](std::optional<double> returnDuration) {
                if (root && root->m_coordinator)
                    root->m_coordinator->cancelCurrentTurn(returnDuration);
            },
            .park = [root](const ParkingSpot& spot) {
                // The flight is started and not waited for, so the tour carries on while the
                // companion is still on its way to the card.
                if (root)
                    detach(root->overlay().park(tourGlobalPoint(spot.point), spot.displayID, parkFlight), root.data(),
                        Log::session());
            },
            .caption = [root](const QString& text) {
                if (root)
                    root->overlay().caption(text);
            },
            .speakLine = [root](QString line) { return root ? root->speakTourLine(std::move(line)) : unspoken(); },
            .willShowScrim = [root] {
                // The scrim is shared with the permission set-up, which has to give up its hold
                // before the tour puts the scrim up for itself.
                if (root && root->m_permissions)
                    root->m_permissions->releaseScrim();
            },
            .openTextBox = [root](std::optional<quint32> display) {
                if (root)
                    root->notchWindows().openTextBox(display);
            },
            .closeTextBox = [root] {
                if (root)
                    root->notchWindows().closeTextBox();
            },
            .textBoxHasDraft = [root] { return root && root->m_notch->textBoxHasDraft(); },
            .isTurnActive = [root] { return root && root->m_coordinator && !root->m_coordinator->state().isIdle(); },
            .startInterview = [root](std::function<void(const InterviewEvent&)> events) {
                if (root)
                    root->interview().start(std::move(events));
            },
            .cancelInterview = [root] {
                // Cancelling and acting test the member instead of going through `interview()`, so
                // both do nothing when no interview exists.
                if (root && root->m_interview)
                    root->m_interview->cancel();
            },
            .interviewAction = [root](const InterviewAction& action) {
                if (root && root->m_interview)
                    root->m_interview->perform(action);
            },
            .fetchIntro = [root]() -> QCoro::Task<std::optional<IntroVideoConfig>> {
                if (!root)
                    co_return std::nullopt;
                // A lambda's captures live in the closure, not in the coroutine's frame. `root` is
                // therefore read before the await and not after it, and the task is a named local
                // that the frame keeps until it ends. The other awaiting callbacks here follow the
                // same pattern.
                auto fetching = root->fetchIntro();
                co_return co_await fetching;
            },
            .runPointDemo = [root](CancelToken cancel) -> QCoro::Task<void> {
                if (!root)
                    co_return;
                auto demo = root->introPointDemo().run(std::move(cancel));
                co_await demo;
            },
            .runSpawn = [root](IntroSpawn spawn) -> QCoro::Task<void> {
                if (!root)
                    co_return;
                auto spawning = root->introSpawner().spawn(std::move(spawn));
                co_await spawning;
            },
            .openURL = [root](const QUrl& url) {
                if (root)
                    root->opener().open(url);
            },
            .showBuddy = [root] {
                if (root)
                    root->overlay().showAtCursor();
            },
            // A permission revoked since counts as the panel up, shown or not.
            .isPermissionPanelUp = [root] { return root && (root->isSettingUpPermissions() || !root->isReadyToListen()); },
            .reduceMotion = [&motion = motion()] { return motion.reducesMotion(); },
            .clock = m_clock,
            .sleeper = m_sleeper,
        });
    // A plain `this` is enough here, since the tour is a member of this object and is destroyed
    // with it.
    m_tour->onFinished = [this] { tourFinished(); };
    // The notch stays shut and the agent dock locked while the tour runs.
    m_tour->onRunningChanged = [this](bool) {
        // The callback's own flag is ignored and the combined state asked for again, so the end of
        // a tour does not open the notch while the first run still goes on.
        notchWindows().setSuppressed(isFirstRunOrTourRunning());
        refreshDockSoon();
        releaseFirstRunSoon();
    };
    // Read when the tour is built. An action missing from the map gets its standard shortcut, so
    // the cards have a binding to show in either case.
    const QMap<ShortcutAction, ShortcutBinding> bindings = settingsModel().bindings();
    m_tour->setShortcuts(bindings.value(ShortcutAction::PushToTalk, ShortcutBinding::standard(ShortcutAction::PushToTalk)),
        bindings.value(ShortcutAction::TextMode, ShortcutBinding::standard(ShortcutAction::TextMode)));
    return *m_tour;
}

void Composition::replayWelcomeTour()
{
    // Tested before `tour()` is reached, so a refused replay neither builds a tour nor disturbs an
    // open home.
    if (isOnboarding()) {
        qCInfo(Log::session()).noquote() << QStringLiteral("The welcome tour is not replayed while the first run or a tour runs");
        return;
    }
    // Home is closed before the tour starts, so the two are not on screen together.
    notchWindows().collapse();
    tour().start(std::nullopt);
}

// Builds the walk through home on the first call, with the same null-checked `root` as the welcome
// tour. `tourFinished` must set the talk binding on it before starting it.
HomeTour& Composition::homeTour()
{
    if (m_homeTour)
        return *m_homeTour;
    const QPointer root(this);
    AppSettings& settings = m_environment.settings;
    m_homeTour = std::make_unique<HomeTour>(HomeTour::Dependencies {
        .openHome = [root] {
            if (!root)
                return;
            // The empty state is chosen before the window expands, so home does not open on a chat
            // left from earlier.
            root->m_notch->showEmptyState();
            root->notchWindows().expand(std::nullopt);
        },
        .closeHome = [root] {
            if (root)
                root->notchWindows().collapse();
        },
        .anchors = [root] { return root ? root->notchWindows().homeTourAnchors() : std::nullopt; },
        .draw = [root](Annotation annotation) -> QCoro::Task<void> {
            if (!root)
                co_return;
            auto drawing = root->overlay().draw(std::move(annotation), HomeTourScript::flight);
            co_await drawing;
        },
        .clearOutlines = [root] {
            if (root)
                root->overlay().clearAnnotations();
        },
        .returnBuddy = [root]() -> QCoro::Task<void> {
            if (!root)
                co_return;
            auto returning = root->overlay().returnHome(std::nullopt);
            co_await returning;
        },
        .speakLine = [root](QString line) { return root ? root->speakTourLine(std::move(line)) : unspoken(); },
        .isSpeechMuted = [&settings] { return settings.speechMuted(); },
        .stopSpeaking = [root] {
            // The walk's lines are spoken through the coordinator, so stopping the speech means
            // cancelling its current turn, whichever turn that is.
            if (root && root->m_coordinator)
                root->m_coordinator->cancelCurrentTurn(std::nullopt);
        },
        .setTouring = [root](bool on) {
            if (!root)
                return;
            // The agent dock follows the flag.
            root->m_notch->setHomeTourRunning(on);
            // Each switch to off also marks the walk as finished. The mark alone does not tell a
            // completed walk from one cut short.
            if (!on)
                root->m_notch->setFinishedHomeTour(true);
        },
        // The intro video's agents that the sidebar still lists.
        .introWozzleCount = [root] {
            // Reads the member and not `introSpawner()`, so counting does not create a spawner;
            // without one the count is 0.
            if (!root || !root->m_introSpawner)
                return 0;
            // Counts the visible chats whose id was spawned by the intro. With A, B and C spawned
            // and B since gone from the sidebar, the result is 2.
            const QList<QUuid>& spawned = root->m_introSpawner->spawned();
            const QList<Chat> listed = root->m_notch->visibleChats();
            return int(std::count_if(listed.begin(), listed.end(), [&spawned](const Chat& chat) { return spawned.contains(chat.id); }));
        },
        .starters = [root]() -> QCoro::Task<QList<WozzleIdentity>> {
            if (!root)
                co_return {};
            auto asking = root->starterPreparer().starters(root->m_userNotes);
            co_return co_await asking;
        },
        .insertStarter = [root](const WozzleIdentity& identity) {
            return root ? root->wozzleRunner().makeStarter(identity) : std::nullopt;
        },
        .openChat = [root](const QUuid& chat) {
            if (root)
                root->m_notch->openChat(chat);
        },
        .showEmptyState = [root] {
            if (root)
                root->m_notch->showEmptyState();
        },
        .didMakeStarters = [&settings] { settings.setHasMadeStarterWozzles(true); },
        .prepareStarters = [root] {
            if (root)
                root->starterPreparer().prepare(root->m_userNotes);
        },
        .startersFromNotes = [root] { return root && root->starterPreparer().fromNotes(); },
        .requestFirstSuggestions = [root] {
            if (root)
                root->suggestionPreparer().requestFirst();
        },
        .revealSuggestions = [root] {
            if (root)
                root->suggestionPreparer().reveal();
        },
        .sleeper = m_sleeper,
    });
    // Runs after the walk ends. With the docked cursor setting on, the companion that the walk
    // showed is hidden again, and then the first run may be let go.
    m_homeTour->onFinished = [root] {
        if (!root)
            return;
        if (root->m_environment.settings.dockCursor())
            root->overlay().setVisible(false);
        root->releaseFirstRunSoon();
    };
    return *m_homeTour;
}

// Built on the first call with the chat store and dock as they are at that moment. The store is
// dereferenced here, so it has to exist by then. `introWozzleCount` later reads the ids this
// object has collected.
IntroSpawner& Composition::introSpawner()
{
    if (!m_introSpawner) {
        m_introSpawner = std::make_unique<IntroSpawner>(IntroSpawner::Dependencies {
            .runner = wozzleRunner(),
            .store = *m_chatStore,
            .dock = m_wozzleDock.get(),
            .overlay = overlay(),
            .fullName = [] { return userFullName(); },
        });
    }
    return *m_introSpawner;
}

IntroPointDemo& Composition::introPointDemo()
{
    if (m_introPointDemo)
        return *m_introPointDemo;
    // The factory below holds the transport itself, so it can make a provider without going
    // through `root`.
    const std::shared_ptr<ServerTransport> server = transport();
    const QPointer root(this);
    m_introPointDemo = std::make_unique<IntroPointDemo>(IntroPointDemo::Dependencies {
        .screenCapture = *m_screenCapture,
        .makeLanguageModelProvider = [server, &settings = m_environment.settings]() -> std::unique_ptr<LanguageModelProvider> {
            // A new provider for each call, with the model id read at that time: a model changed
            // in the settings counts from the next provider on.
            return std::make_unique<OpenRouterProvider>(
                OpenRouterProvider::Dependencies { server, settings.openRouterModelId() });
        },
        .flyAndQuip = [root](QPointF point, quint32 displayID, QString quip) -> QCoro::Task<void> {
            if (!root)
                co_return;
            auto flying = root->overlay().flyToAndQuip(point, displayID, std::move(quip));
            co_await flying;
        },
        .fadeQuip = [root] {
            if (root)
                root->overlay().fadeQuip();
        },
        .returnBuddy = [root](double seconds) -> QCoro::Task<void> {
            if (!root)
                co_return;
            // Here the demo sets the length of the flight back, while the walk through home passes
            // none.
            auto returning = root->overlay().returnHome(seconds);
            co_await returning;
        },
        .sleeper = m_sleeper,
    });
    return *m_introPointDemo;
}

// Qt's player opens an address on the interface thread and waits there for
// the answer, so the video is fetched first, without the server's
// credentials, and played from a file of its own.
QCoro::Task<std::optional<IntroVideoConfig>> Composition::fetchIntro()
{
    // Taken before the first await, because this object may be destroyed while a download runs.
    // After an await, members are reached through `root` and not through `this`.
    const QPointer root(this);
    const IntroClient client(transport());
    // Held by the coroutine, together with the client, so both downloads can finish even if this
    // object goes in the meantime.
    const std::shared_ptr<HTTPLoading> http = m_environment.urlSession;
    std::optional<IntroVideoConfig> config;
    // A failure is logged and leaves `config` empty. It then ends at the same check as an answer
    // without a config, and the caller gets no video instead of an exception.
    try {
        auto fetching = client.fetchIntro();
        config = co_await fetching;
    } catch (const std::exception& error) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: no config: %1").arg(QString::fromUtf8(error.what()));
    }
    if (!config)
        co_return std::nullopt;
    // Dropped cues do not stop the video; it goes on with the cues that remain.
    if (config->droppedCues() > 0)
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: %1 bad cues dropped").arg(config->droppedCues());
    std::optional<HTTPLoaded> video;
    try {
        // The plain loader is used here, not the server transport that fetched the config.
        auto loading = http->load(HTTPRequest { .url = QUrl(config->videoURL()), .timeout = introVideoTimeout });
        video = co_await loading;
    } catch (const std::exception& error) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: not fetched: %1").arg(QString::fromUtf8(error.what()));
    }
    // `root` is tested after the last await and before its first use below. From here on nothing
    // suspends, so it stays valid to the end.
    if (!video || !root)
        co_return std::nullopt;
    // An error answer can have a body too. Without this check a 404 page would be stored and given
    // to the player as a video.
    if (video->response.status < 200 || video->response.status > 299) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: not fetched: HTTP %1").arg(video->response.status);
        co_return std::nullopt;
    }
    // The player's FFmpeg back end ends the whole program with an arithmetic
    // fault on Theora video, which comes in Ogg files: such a video is not
    // played, and the tour goes on without it.
    if (video->body.startsWith("OggS")) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: not played: an Ogg video");
        co_return std::nullopt;
    }
    // Qt replaces the six X's with characters that make the name unique. The file is removed when
    // its object is destroyed, so each early return below also cleans up.
    auto file = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("velkin-intro-XXXXXX")));
    // `write` gives -1 or a smaller count on failure, and both differ from the body's size. The
    // flush matters because the player opens the file by name and would miss bytes still in the
    // buffer.
    if (!file->open() || file->write(video->body) != video->body.size() || !file->flush()) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Intro video: not stored: %1").arg(file->errorString());
        co_return std::nullopt;
    }
    qCInfo(Log::session()).noquote()
        << QStringLiteral("Intro video: fetched %1, %2 bytes").arg(Log::publicUrl(QUrl(config->videoURL()))).arg(video->body.size());
    // The member keeps the file on disk while the player may read it. A second fetch replaces it,
    // which removes the earlier file.
    root->m_introVideo = std::move(file);
    co_return IntroVideoConfig(QUrl::fromLocalFile(root->m_introVideo->fileName()).toString(QUrl::FullyEncoded), config->cues(), config->droppedCues());
}

// Gives the coordinator's answer for the line, or false at once when there is no coordinator. Both
// tours speak through it.
QCoro::Task<bool> Composition::speakTourLine(QString line)
{
    if (!m_coordinator)
        co_return false;
    // Nothing of this object is touched once the line is under way.
    const std::shared_ptr<InteractionCoordinator> coordinator = m_coordinator;
    // The constant is in seconds and the coordinator takes milliseconds; the cast drops any
    // fraction, so 0.5 would become 500.
    auto speaking
        = coordinator->speakLine(std::move(line), std::chrono::milliseconds(qint64(TourTiming::lineThinking * 1000)));
    co_return co_await speaking;
}

// With every permission granted the walk through home follows; otherwise
// the set-up comes back for what is missing. The scrim the card left up is
// handed to the permission set-up when that runs again, and let go
// otherwise.
void Composition::tourFinished()
{
    if (isReadyToListen()) {
        // Read again at each finish, so a shortcut changed since the walk was built is the one it
        // uses.
        const QMap<ShortcutAction, ShortcutBinding> bindings = settingsModel().bindings();
        homeTour().setTalkBinding(
            bindings.value(ShortcutAction::PushToTalk, ShortcutBinding::standard(ShortcutAction::PushToTalk)));
        // Started after the binding is set, so the walk has the current shortcut from its first
        // step.
        homeTour().start();
    } else {
        // No walk follows in this case, so its `onFinished` will not hide the companion; that is
        // done here instead.
        if (m_environment.settings.dockCursor())
            overlay().setVisible(false);
        // The walk counts as finished although it was skipped.
        m_notch->setFinishedHomeTour(true);
        reopenPermissionsIfNeeded();
    }
    // The state is tested when the timer fires, not now, which leaves the set-up or home a second
    // to come up. Passing `this` as context drops the call if the object is destroyed first.
    QTimer::singleShot(scrimHandOver, this, [this] {
        // Three outcomes: a running set-up takes the scrim over, a closed home lets it go, and an
        // open home leaves it up until `homeCollapsed` is called.
        if (isSettingUpPermissions())
            tour().releaseScrimHold();
        else if (!m_notch->isExpanded())
            tour().homeCollapsed();
    });
}

void Composition::homeCollapsed()
{
    // Both tours are reached through their members, so closing home does not build one that was
    // never used. The welcome tour is told first, since it may still hold the scrim, and the
    // release of the first run comes after both.
    if (m_tour)
        m_tour->homeCollapsed();
    if (m_homeTour)
        m_homeTour->homeClosed();
    // The tour lets the scrim it held behind home go now.
    if (m_scrim)
        releaseFirstRunSoon();
}

} // namespace velkin
