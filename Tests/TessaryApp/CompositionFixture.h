#pragma once

// The composition fixture: the real composition root in the test process,
// shared by the test files of the composition tests.

#include "CompositionSound.h"
#include "TessaryApp/AppDialogs.h"
#include "TessaryApp/Composition.h"

#include "Connectors/CustomConnectorHub.h"
#include "Connectors/InMemoryConnectorSecrets.h"
#include "Core/Account/InMemorySessionStore.h"
#include "Core/Contracts/IntegrationConnectOutcome.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Intro/IntroEvent.h"
#include "Core/Routines/RoutineSchedule.h"
#include "Core/Routines/RoutineTime.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "Core/Wozzles/WozzleProfile.h"
#include "Core/Wozzles/WozzleRoutineSuggestion.h"
#include "Desktop/DesktopScreens.h"
#include "HTTP/NetworkLoader.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "MorningZone.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Intro/IntroModel.h"
#include "Onboarding/Tour/HomeTour.h"
#include "Onboarding/Tour/IntroVideoWindowController.h"
#include "Onboarding/Tour/TourFlow.h"
#include "Onboarding/Tour/TourModel.h"
#include "Onboarding/Tour/TourWindowController.h"
#include "Overlay/BuddyState.h"
#include "Overlay/OverlayController.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "TestSupport/FakePermissionChecking.h"
#include "TestSupport/FakeStatusTray.h"
#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TestPeers.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/TestVideo.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QWindow>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace velkin {

inline const QByteArray account = R"({"email":"ada@example.com","name":"Ada"})";

// The model's answer streamed as the server sends it.
inline FakeAnswer modelReply(const QString& text)
{
    const QByteArray content = QByteArray(R"({"choices":[{"index":0,"delta":{"content":")") + text.toUtf8() + R"("}}]})";
    return { .body = "data: " + content + "\n\ndata: [DONE]\n\n" };
}

// Stands in for the desktop's handlers of web pages, files and mail: remembers
// what the application opened, and keeps it from the machine's own desktop.
class Browser : public QObject {
    Q_OBJECT
public:
    Browser()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~Browser() override
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }

    static QStringList schemes()
    {
        return { QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("mailto") };
    }

    QList<QUrl> pages;

public Q_SLOTS:
    void open(const QUrl& url) { pages.append(url); }
};

// One HTTP client for the whole program, as in the application, where it
// outlives the composition root.
inline std::shared_ptr<HTTPLoading> urlSession()
{
    static const auto loader = std::make_shared<NetworkLoader>();
    return loader;
}

// The real composition root in this process, over a data folder and
// preferences of its own, a token kept in memory and the fake server. The
// desktop is the offscreen platform without a session bus, so the services
// that need X11, the sound server or accessibility say so and carry on.
class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<FakeVelkinServer>();
        if (!server->isListening())
            GTEST_SKIP() << "the fake server could not listen on 127.0.0.1";
        server->answer("GET", QStringLiteral("/health"), FakeAnswer::empty(200));
        preferences.setValue(QStringLiteral("serverURL"), server->baseURL().toString());
        // These compositions start past the first-run intro, the
        // permission set-up and the welcome tour, which would otherwise
        // resume.
        settings.setHasCompletedIntro(true);
        settings.setHasCompletedPermissions(true);
        settings.setHasCompletedTour(true);
    }

    void start()
    {
        auto statusTray = std::make_unique<FakeStatusTray>();
        tray = statusTray.get();
        composition = std::make_unique<Composition>(Composition::Environment {
            .settings = settings,
            .sessionStore = tokens,
            .connectorSecrets = connectorSecrets,
            .dataFolder = data.path(),
            .helpersFolder = helpers.path(),
            .executable = std::nullopt,
            .permissions = permissions,
            .urlSession = urlSession(),
            .statusTray = std::move(statusTray),
            .dialogs = dialogs,
        });
        composition->start();
    }

    // A user signed in at an earlier start, whom the server confirms; a start
    // without a session shows the sign-in card, which keeps home shut.
    void signInBeforeStart()
    {
        tokens.save(QStringLiteral("T"));
        server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    }

    // Puts the scripted agent program where the program looks for its
    // bundled one, so that agents' runs begin.
    void installAgentProgram()
    {
        const QString codex = helpers.filePath(QStringLiteral("codex"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_CODEX), codex));
        ASSERT_TRUE(QFile::setPermissions(codex, QFile::permissions(codex) | QFile::ExeOwner));
    }

    // Makes the agent "Scout", who suggests a routine each morning at nine,
    // opens its chat and takes the suggestion.
    QUuid createScoutAndTakeItsRoutine(QString folderPath = {})
    {
        const RoutineTime nine = *RoutineTime::make(9, 0);
        const QUuid scout = composition->chatStore().createWozzle(
            WozzleProfile { .name = QStringLiteral("Scout"), .job = QStringLiteral("Finds the skills that pay."),
                .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal),
                .folderPath = std::move(folderPath),
                .routineSuggestion = WozzleRoutineSuggestion { QStringLiteral("Morning skills"),
                    QStringLiteral("List the skills that pay."), RoutineSchedule { RoutineSchedule::Daily { nine } } } },
            false);
        composition->notch().openChat(scout);
        composition->notch().acceptRoutineSuggestion();
        return scout;
    }

    // Presses the sign-in card's button until its sign-in opens a page in
    // the browser: a press right after the card came is taken for a stray one.
    bool signInOnTheCard()
    {
        return runUntil([this] {
            composition->intro().model().handle(IntroEvent::of(IntroEvent::Kind::SignIn));
            return !browser.pages.isEmpty();
        });
    }

    // Whether the line was logged since the log held `since` lines.
    bool logged(const QString& line, qsizetype since = 0) const { return log.lines().mid(since).contains(line); }

    // The last request for the path; fails the test when there was none.
    const ReceivedRequest& sent(const char* path) const
    {
        const QList<ReceivedRequest>& all = server->requests();
        const auto found = std::find_if(all.rbegin(), all.rend(),
            [path](const ReceivedRequest& request) { return request.path == QLatin1String(path); });
        if (found == all.rend()) {
            ADD_FAILURE() << "nothing was sent to " << path;
            return server->last();
        }
        return *found;
    }

    // The program's private sound server, which the composition reaches
    // through the environment from now on, its test sink the default and
    // not muted; skips the test when the server could not start. It is the
    // one Qt Multimedia was bound to: a server of the test's own would list
    // devices that Qt's never shows.
    void startSoundServer()
    {
        sound = compositionSoundServer();
        if (!sound)
            GTEST_SKIP() << compositionSoundProblem();
        const QString sink = PulseAudioServer::sinkName();
        sound->pactl({ QStringLiteral("set-default-sink"), sink });
        sound->pactl({ QStringLiteral("set-sink-mute"), sink, QStringLiteral("0") });
        soundEnvironment.set("XDG_RUNTIME_DIR", sound->runtimeFolder().toUtf8());
        soundEnvironment.set("PULSE_SERVER", sound->server().toUtf8());
    }

    // Whether chats.json comes to hold the text within the limit.
    bool chatsSaved(const QByteArray& text, std::chrono::milliseconds limit = std::chrono::seconds(15)) const
    {
        const QString chats = data.filePath(QStringLiteral("chats.json"));
        return runUntil(
            [&] {
                QFile file(chats);
                return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
            },
            limit);
    }

    QStringList requested() const
    {
        QStringList paths;
        for (const ReceivedRequest& request : server->requests())
            paths.append(QString::fromLatin1(request.method) + u' ' + request.path);
        return paths;
    }

    QTemporaryDir data;
    // Where the agent program is found; apart from the data folder, which
    // holds the agent program's home under the same name.
    QTemporaryDir helpers;
    QTemporaryDir config;
    PreferencesStore preferences { config.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { preferences };
    InMemorySessionStore tokens;
    InMemoryConnectorSecrets connectorSecrets;
    FakePermissionChecking permissions;
    Browser browser;
    LogCapture log;
    std::unique_ptr<FakeVelkinServer> server;
    PulseAudioServer* sound = nullptr;
    ScopedEnvironment soundEnvironment;
    // None unless a test gives its own: every question is answered "cancel".
    std::shared_ptr<AppDialogs> dialogs;
    std::unique_ptr<Composition> composition;
    FakeStatusTray* tray = nullptr;
};

} // namespace velkin
