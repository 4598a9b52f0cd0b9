#include "Agents/WozzleRunner.h"
#include "Connectors/InMemoryConnectorSecrets.h"
#include "Core/Account/InMemorySessionStore.h"
#include "Core/Dictation/DictationCopy.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Wozzles/WozzleLook.h"
#include "HTTP/NetworkLoader.h"
#include "Home/NotchState.h"
#include "Onboarding/Intro/IntroFlow.h"
#include "Onboarding/Permissions/PermissionFlow.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"
#include "SideSessionsDesktop.h"
#include "TessaryApp/Composition.h"
#include "TestSupport/FakeDeepgramService.h"
#include "TestSupport/FakePermissionChecking.h"
#include "TestSupport/FakeStatusTray.h"
#include "TestSupport/FakeVelkinServer.h"
#include "TestSupport/FieldApplication.h"
#include "TestSupport/HeardSpeech.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/PulseAudioServer.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/X11TestProgram.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

const QByteArray account = R"({"email":"ada@example.com","name":"Ada"})";

std::shared_ptr<HTTPLoading> urlSession()
{
    static const auto loader = std::make_shared<NetworkLoader>();
    return loader;
}

// Runs a program of the test's desktop to its end.
void run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    TestProcess tool(program, arguments, environment);
    if (!tool.process().waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || tool.process().exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << " failed: " << tool.errorOutput().toStdString();
}

// The longest time this thread's event loop went without running a timer,
// from its making on.
class LongestStall {
public:
    LongestStall()
    {
        m_since.start();
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, std::chrono::milliseconds(m_since.restart()));
        });
        m_timer.start();
    }

    std::chrono::milliseconds longest() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    std::chrono::milliseconds m_longest { 0 };
};

// The application in this process with its side sessions, on a private X
// server, accessibility bus and sound server, against the fake server and a
// fake speech-to-text service. Keys are pressed with xdotool as a user
// would; speech is spoken into the microphone (a source that hears the test
// sink) with espeak-ng.
class SideSessionsDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!X11TestProgram::server() || !sideSessionsSoundServer())
            return;
        try {
            s_bus = new SessionBus(SessionBus::Accessibility::On, X11TestProgram::server()->environment());
        } catch (const TestEnvironmentError& error) {
            s_skipReason = error.what();
            return;
        }
        s_environment = new ScopedEnvironment;
        s_environment->set("DBUS_SESSION_BUS_ADDRESS", s_bus->address());
        PulseAudioServer& sound = *sideSessionsSoundServer();
        sound.addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
        sound.pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    }

    static void TearDownTestSuite()
    {
        delete s_environment;
        s_environment = nullptr;
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        if (!sideSessionsSoundServer())
            GTEST_SKIP() << "the private sound server did not start";
        if (!s_bus)
            GTEST_SKIP() << s_skipReason;
        server = std::make_unique<FakeVelkinServer>();
        deepgram = std::make_unique<FakeDeepgramService>();
        if (!server->isListening() || !deepgram->isListening())
            GTEST_SKIP() << "the fake services could not listen on 127.0.0.1";
        server->answer("GET", QStringLiteral("/health"), FakeAnswer::empty(200));
        server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
        server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer::json(200, R"({"token":"stt"})"));
        server->answer("POST", QStringLiteral("/v1/voice/speech"),
            FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
        preferences.setValue(QStringLiteral("serverURL"), server->baseURL().toString());
        // These compositions start past the first-run intro, the
        // permission set-up and the welcome tour, which would otherwise
        // resume.
        settings.setHasCompletedIntro(true);
        settings.setHasCompletedPermissions(true);
        settings.setHasCompletedTour(true);
        tokens.save(QStringLiteral("T"));
    }

    void TearDown() override
    {
        composition.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void start()
    {
        startComposition();
        ASSERT_TRUE(runUntil([this] { return logged(u"Session confirmed"_qs); }, 10s)) << logText();
        // The accessibility answer of the start and the keys' listener.
        QTest::qWait(500);
    }

    void startComposition()
    {
        composition = std::make_unique<Composition>(Composition::Environment {
            .settings = settings,
            .sessionStore = tokens,
            .connectorSecrets = connectorSecrets,
            .dataFolder = data.path(),
            .helpersFolder = helpers.path(),
            .executable = std::nullopt,
            .permissions = permissions,
            .urlSession = urlSession(),
            .statusTray = std::make_unique<FakeStatusTray>(),
            .deepgramURL = deepgram->baseURL(),
            .elevenLabsURL = deepgram->baseURL(),
        });
        composition->start();
    }

    QProcessEnvironment desktop() const { return s_bus->environment(X11TestProgram::server()->environment()); }

    // The desktop of a Qt program that speaks to the accessibility bus.
    QProcessEnvironment fieldDesktop() const
    {
        QProcessEnvironment environment = desktop();
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }

    // Holds the keys down for `held`, or taps them when it is zero.
    void keys(const QStringList& names, std::chrono::milliseconds held)
    {
        if (held == 0ms) {
            run(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + names, desktop());
            return;
        }
        run(QStringLiteral("xdotool"), QStringList { QStringLiteral("keydown") } + names, desktop());
        QTest::qWait(int(held.count()));
        QStringList reversed(names.rbegin(), names.rend());
        run(QStringLiteral("xdotool"), QStringList { QStringLiteral("keyup") } + reversed, desktop());
    }

    // Control tapped `count` times, as fast as a user does it, by one
    // xdotool run, so that a slow start of the tool cannot space the taps.
    void tapControl(int count)
    {
        run(QStringLiteral("xdotool"),
            QStringList { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120") }
                + QStringList(count, QStringLiteral("Control_L")),
            desktop());
        QTest::qWait(120);
    }

    // The text spoken, as a WAV file made with espeak-ng.
    QString spoken(const QString& text)
    {
        const QString wav = files.filePath(QStringLiteral("said-%1.wav").arg(++m_said));
        run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, text }, QProcessEnvironment::systemEnvironment());
        return wav;
    }

    // Speaks the text into the microphone; the sound plays while the
    // returned process lives.
    std::unique_ptr<TestProcess> say(const QString& text) { return sideSessionsSoundServer()->play(spoken(text)); }

    // A short MP3 of speech, as the speech service answers.
    QByteArray clip()
    {
        const QString wav = files.filePath(QStringLiteral("clip.wav"));
        const QString mp3 = files.filePath(QStringLiteral("clip.mp3"));
        if (!QFile::exists(mp3)) {
            run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, QStringLiteral("Okay.") },
                QProcessEnvironment::systemEnvironment());
            run(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, mp3 }, QProcessEnvironment::systemEnvironment());
        }
        QFile file(mp3);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    bool logged(const QString& line) const { return log.lines().contains(line); }
    std::string logText() const { return log.lines().join(u'\n').toStdString(); }

    QStringList requested(const QString& path) const
    {
        QStringList bodies;
        for (const ReceivedRequest& request : server->requests()) {
            if (request.path == path)
                bodies.append(QString::fromUtf8(request.body));
        }
        return bodies;
    }

    QString chats() const
    {
        QFile file(data.filePath(QStringLiteral("chats.json")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static inline SessionBus* s_bus = nullptr;
    static inline ScopedEnvironment* s_environment = nullptr;
    static inline std::string s_skipReason;

    LogCapture log;
    QTemporaryDir files;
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
    std::unique_ptr<FakeVelkinServer> server;
    std::unique_ptr<FakeDeepgramService> deepgram;
    std::unique_ptr<Composition> composition;

private:
    int m_said = 0;
};

// The dictation keys (Control and Super, the function key of this desktop)
// held over another program's line edit: what was said lands in its field
// through the clipboard, the user's clipboard comes back, and a word the
// user fixes afterwards joins the custom words.
TEST_F(SideSessionsDesktopTest, ADictationHeldOverAnotherProgramLandsInItsFieldAndAFixedWordIsLearned)
{
    deepgram->finalTranscript = QStringLiteral("i met jon today");
    server->answer("POST", QStringLiteral("/v1/dictation/cleanup"),
        FakeAnswer::json(200, R"({"text":"I met jon today.","cleaned":true})"));
    FieldApplication field(QStringLiteral(FOCUSED_FIELD_FIXTURE), fieldDesktop());
    start();
    const QString note = QStringLiteral("the user's note");
    EXPECT_EQ(field.command("copy " + note.toUtf8().toBase64()), "ok");
    ASSERT_TRUE(runUntil([&note] { return QGuiApplication::clipboard()->text() == note; }));

    const auto speaking = say(QStringLiteral("I met John today."));
    keys({ QStringLiteral("Control_L"), QStringLiteral("Super_L") }, 2500ms);

    ASSERT_TRUE(runUntil([&field] { return field.text() == u"I met jon today."; }, 20s)) << logText();
    EXPECT_TRUE(runUntil([&field, &note] { return field.clipboardText() == note; }));
    EXPECT_EQ(requested(QStringLiteral("/v1/stt/token")), QStringList { QStringLiteral(R"({"purpose":"dictation"})") });
    ASSERT_EQ(deepgram->connections().size(), 1u);
    EXPECT_GT(deepgram->last().binaries.join().size(), 2 * 32000) << "the microphone's audio reached the service";

    // A moment later, once the watcher has read the field as pasted, the
    // user fixes the name and moves on to the other field.
    QTest::qWait(1000);
    field.setText(QStringLiteral("I met Jon today."));
    QTest::qWait(1500);
    EXPECT_EQ(field.command("focus secret"), "ok");
    EXPECT_TRUE(runUntil([this] { return settings.customWords().contains(u"Jon"_qs); }, 5s)) << logText();
}

// A dictation takes the microphone from the settings page's test: the test
// stops as the dictation starts, and the dictation's audio reaches the
// service.
TEST_F(SideSessionsDesktopTest, ADictationStopsTheSettingsMicrophoneTest)
{
    start();
    SettingsModel& model = composition->settingsModel();
    model.toggleMicTest();
    ASSERT_TRUE(runUntil([&model] { return model.micTest() == SettingsModel::MicTest::Running; })) << logText();
    QList<std::optional<DictationPill>> pills;
    QObject::connect(&composition->notch(), &NotchState::dictationChanged, &composition->notch(),
        [this, &pills] { pills.append(composition->notch().dictation()); });

    const auto speaking = say(QStringLiteral("Testing one two."));
    keys({ QStringLiteral("Control_L"), QStringLiteral("Super_L") }, 2000ms);
    ASSERT_FALSE(pills.isEmpty()) << "no dictation started: " << logText();
    EXPECT_EQ(model.micTest(), SettingsModel::MicTest::Idle);
    ASSERT_TRUE(runUntil([this] { return deepgram->connections().size() == 1; }, 10s)) << logText();
    EXPECT_TRUE(runUntil([this] { return deepgram->last().binaries.join().size() > 32000; }, 10s))
        << "the microphone's audio reached the service";
}

// The application in front hangs (it sleeps) as the dictation ends, after
// the user copied something in it: this application goes on answering
// meanwhile, and the words are not lost: they wait on the clipboard, and
// the paste reaches the field once, when the application wakes.
TEST_F(SideSessionsDesktopTest, ADictationIntoAHangingApplicationKeepsThisOneAnsweringAndTheWordsOnTheClipboard)
{
    deepgram->finalTranscript = QStringLiteral("see you after the pause");
    FieldApplication field(QStringLiteral(FOCUSED_FIELD_FIXTURE), fieldDesktop());
    start();
    EXPECT_EQ(field.command("copy " + QByteArray("the user's note").toBase64()), "ok");
    ASSERT_TRUE(runUntil([] { return QGuiApplication::clipboard()->text() == u"the user's note"; }));
    QList<std::optional<DictationPill>> pills;
    QObject::connect(&composition->notch(), &NotchState::dictationChanged, &composition->notch(),
        [this, &pills] { pills.append(composition->notch().dictation()); });

    run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Super_L") },
        desktop());
    QTest::qWait(1500);
    EXPECT_EQ(field.command("block 7000"), "ok");
    QElapsedTimer hung;
    hung.start();
    run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Super_L"), QStringLiteral("Control_L") },
        desktop());
    // From here on only the event loop runs this thread.
    LongestStall stall;

    const DictationPill copied { DictationPill::Note { DictationCopy::copied.toString() } };
    ASSERT_TRUE(runUntil([&pills, &copied] { return pills.contains(copied); }, 10s)) << logText();
    EXPECT_LT(hung.elapsed(), 7000) << "the dictation ended while the application still hung";
    // Waiting on the hung application would stall for its seven seconds; a
    // loaded machine stalls for a second or two.
    EXPECT_LT(stall.longest(), 3000ms) << "this application stopped answering";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"see you after the pause");
    EXPECT_TRUE(runUntil([&field] { return field.text() == u"see you after the pause"; }, 15s)) << "pasted once";
}

// While the permission set-up shows (here for the screen, which neither
// needs), the dictation keys start no dictation, a double tap opens no text
// box and a triple tap starts no always-on listening.
TEST_F(SideSessionsDesktopTest, ThePermissionSetUpHoldsBackDictationAndTheTaps)
{
    permissions.screenRecording = false;
    settings.setHasCompletedPermissions(false);
    settings.setPermissionStage(u"step.screenRecording.ask"_qs);
    start();
    ASSERT_TRUE(runUntil([this] { return composition->permissions().isRunning(); })) << logText();
    QList<std::optional<DictationPill>> pills;
    QObject::connect(&composition->notch(), &NotchState::dictationChanged, &composition->notch(),
        [this, &pills] { pills.append(composition->notch().dictation()); });

    keys({ QStringLiteral("Control_L"), QStringLiteral("Super_L") }, 1000ms);
    tapControl(2);
    tapControl(3);
    ASSERT_TRUE(runUntil([this] { return logged(u"Always-on says: Always-on isn't available right now."_qs); }, 3s))
        << logText();
    EXPECT_TRUE(pills.isEmpty());
    EXPECT_TRUE(composition->notch().textBox().isClosed());
    EXPECT_EQ(deepgram->connections().size(), 0u);
    EXPECT_TRUE(composition->permissions().isRunning());
}

// While the intro shows, the dictation keys start nothing, and a double or a
// triple tap only brings its card back to the front.
TEST_F(SideSessionsDesktopTest, TheIntroHoldsBackDictationAndItsTapsRaiseItsCard)
{
    settings.setHasCompletedIntro(false);
    startComposition();
    const auto card = [] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == u"Velkin intro" && window->isVisible())
                return window;
        return static_cast<QWindow*>(nullptr);
    };
    ASSERT_TRUE(runUntil([&card] { return card(); }, 10s)) << logText();
    QTest::qWait(500);
    QList<std::optional<DictationPill>> pills;
    QObject::connect(&composition->notch(), &NotchState::dictationChanged, &composition->notch(),
        [this, &pills] { pills.append(composition->notch().dictation()); });

    keys({ QStringLiteral("Control_L"), QStringLiteral("Super_L") }, 1000ms);
    for (const int taps : { 2, 3 }) {
        QWindow elsewhere;
        elsewhere.setGeometry(0, 0, 200, 200);
        elsewhere.show();
        elsewhere.requestActivate();
        ASSERT_TRUE(runUntil([&elsewhere] { return QGuiApplication::focusWindow() == &elsewhere; }, 3s)) << taps;
        tapControl(taps);
        EXPECT_TRUE(runUntil([&card] { return QGuiApplication::focusWindow() == card(); }, 3s)) << taps;
    }
    EXPECT_TRUE(composition->intro().isRunning());
    EXPECT_TRUE(pills.isEmpty());
    EXPECT_TRUE(composition->notch().textBox().isClosed());
    EXPECT_FALSE(logged(u"Always-on says:"_qs)) << logText();
    EXPECT_EQ(deepgram->connections().size(), 0u);
}

// A four-second hold of the talk keys (Control and left Alt) while words
// are spoken into a microphone that is only a virtual source: the
// speech-to-text service hears the whole hold, from the quiet before the
// first word.
TEST_F(SideSessionsDesktopTest, AFourSecondTalkHoldReachesTheServiceWhole)
{
    settings.setSpeechMuted(true);
    deepgram->finalTranscript = QStringLiteral("count to fourteen");
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Counted."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    const QString words = spoken(QStringLiteral(
        "One, two, three, four, five, six, seven, eight, nine, ten, eleven, twelve, thirteen, fourteen."));
    start();

    run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Alt_L") },
        desktop());
    QElapsedTimer held;
    held.start();
    // The words start once the press has reached the application, as a
    // user's do once the pill shows, and once its recording has reached the
    // service: on a loaded machine the microphone's stream began a moment
    // after the pill, and the first word came before any quiet.
    ASSERT_TRUE(runUntil([this] { return composition->coordinator()->state().isListening(); }, 2s)) << logText();
    ASSERT_TRUE(runUntil([this] { return !deepgram->connections().empty() && !deepgram->last().binaries.isEmpty(); }, 2s))
        << logText();
    const auto speaking = sideSessionsSoundServer()->play(words);
    QTest::qWait(int(4000 - held.elapsed()));
    run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") },
        desktop());

    ASSERT_TRUE(runUntil([this] { return chats().contains(u"Counted."_qs); }, 20s)) << logText();
    EXPECT_TRUE(chats().contains(u"count to fourteen"_qs));
    ASSERT_EQ(deepgram->connections().size(), 1u);
    const HeardSpeech heard(deepgram->last().binaries.join());
    // The press reaches this application a little after the keys go down,
    // more so on a loaded machine: a tenth or two of the hold is not heard.
    EXPECT_GE(heard.seconds(), 3.75);
    const std::optional<qsizetype> quiet = heard.quietWindowsBeforeSpeech();
    ASSERT_TRUE(quiet) << "no speech was heard";
    // At least one quiet window: under load the words can follow the
    // listening state by less than two windows.
    EXPECT_GE(*quiet, 1) << "the recording begins before the first word";
}

// A double tap of Control opens the notch's text box; a triple tap asks for
// always-on listening, which runs only while the sound goes to headphones.
TEST_F(SideSessionsDesktopTest, TapsOpenTheTextBoxAndAlwaysOnHearsOnlyThroughHeadphones)
{
    settings.setSpeechMuted(true);
    deepgram->finalTranscript = QStringLiteral("what is on my screen");
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"A test desktop."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    start();

    tapControl(2);
    ASSERT_TRUE(runUntil([this] { return !composition->notch().textBox().isClosed(); }, 3s)) << logText();

    // Speakers: always-on refuses, and speech is not heard.
    tapControl(3);
    ASSERT_TRUE(runUntil([this] { return logged(u"Always-on says: Always-on needs headphones, so I don't hear myself."_qs); }, 3s))
        << logText();
    {
        const auto speaking = say(QStringLiteral("Nobody should hear this."));
        QTest::qWait(3000);
    }
    EXPECT_EQ(deepgram->connections().size(), 0u);
    EXPECT_EQ(composition->notch().alwaysOn(), NotchState::AlwaysOnPill::Off);

    // Headphones: always-on starts, and what is said becomes a typed turn.
    PulseAudioServer& sound = *sideSessionsSoundServer();
    const int earbuds = sound.loadModule(QStringLiteral("module-null-sink"),
        { QStringLiteral("sink_name=earbuds"),
            QStringLiteral("sink_properties=\"device.description=Earbuds device.bus=bluetooth\"") });
    sound.pactl({ QStringLiteral("set-default-sink"), QStringLiteral("earbuds") });
    tapControl(3);
    ASSERT_TRUE(runUntil([this] { return composition->notch().alwaysOn() == NotchState::AlwaysOnPill::Waiting; }, 3s))
        << logText();
    QTest::qWait(1500);
    {
        const auto speaking = say(QStringLiteral("What is on my screen?"));
        ASSERT_TRUE(runUntil([this] { return chats().contains(u"A test desktop."_qs); }, 20s)) << logText();
    }
    EXPECT_TRUE(chats().contains(u"what is on my screen"_qs));

    // Back on speakers: always-on turns itself off.
    sound.pactl({ QStringLiteral("set-default-sink"), PulseAudioServer::sinkName() });
    EXPECT_TRUE(runUntil([this] { return composition->notch().alwaysOn() == NotchState::AlwaysOnPill::Off; }, 5s));
    EXPECT_TRUE(logged(u"Always-on says: Always-on is off: your headphones are gone."_qs));
    sound.unloadModule(earbuds);
}

// An agent that starts and finishes makes the companion say one line for
// each, in order; the news that comes during a turn waits for its end.
TEST_F(SideSessionsDesktopTest, AnAgentsStartAndEndAreToldInOrderAndNeverOverATurn)
{
    const QString codex = helpers.filePath(QStringLiteral("codex"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_CODEX), codex));
    QFile::setPermissions(codex, QFile::permissions(codex) | QFile::ExeOwner);
    server->answer("POST", QStringLiteral("/v1/agent/tasks"),
        FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    // The reply of the turn streams slowly, so that the agent ends during it.
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .chunks = { R"(data: {"choices":[{"index":0,"delta":{"content":"Working on it."}}]})"
                      "\n\n",
              ": \n\n", ": \n\n", ": \n\n", "data: [DONE]\n\n" },
            .chunkInterval = 1000ms });
    start();
    const QUuid scout = composition->chatStore().createWozzle(
        WozzleProfile { .name = QStringLiteral("Scout"), .job = {}, .intro = {}, .suggestions = {},
            .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
            .folderPath = data.filePath(QStringLiteral("scout")) },
        false);

    composition->wozzleRunner().send(QStringLiteral("complete the report"), {}, {}, scout, WozzleRunOrigin::Voice);
    ASSERT_TRUE(runUntil([this] { return requested(u"/v1/voice/speech"_qs).size() == 2; }, 20s)) << logText();
    QStringList spoken = requested(u"/v1/voice/speech"_qs);
    EXPECT_TRUE(spoken[0].contains(u"Scout's on it."_qs)) << spoken[0].toStdString();
    EXPECT_TRUE(spoken[1].contains(u"Scout's done. Here is the report."_qs)) << spoken[1].toStdString();

    // A run started by typing says nothing at its start; its end waits for
    // the turn that is under way.
    composition->coordinator()->submitText(QStringLiteral("What next?"));
    ASSERT_TRUE(runUntil([this] { return !composition->coordinator()->state().isIdle(); }));
    composition->wozzleRunner().send(QStringLiteral("complete it again"), {}, {}, scout, WozzleRunOrigin::Typed);
    ASSERT_TRUE(runUntil([this] { return requested(u"/v1/voice/speech"_qs).size() == 4; }, 30s)) << logText();
    spoken = requested(u"/v1/voice/speech"_qs);
    EXPECT_TRUE(spoken[2].contains(u"Working on it."_qs)) << "the turn's reply first: " << spoken[2].toStdString();
    EXPECT_TRUE(spoken[3].contains(u"Scout's done."_qs)) << "then the agent's news: " << spoken[3].toStdString();
}

// Under a window manager that names each new active window, the front app is
// read only when it does: a program that comes in front after the
// application started is the turn's app, whose guide goes with the turn.
TEST_F(SideSessionsDesktopTest, ATurnKnowsTheAppThatCameInFrontUnderAWindowManager)
{
    std::unique_ptr<WindowManager> manager;
    try {
        manager = std::make_unique<WindowManager>(*X11TestProgram::server(), WindowManagerKind::Openbox);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"A page."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    start();
    // A program the app guides know by its name.
    const QString notion = files.filePath(QStringLiteral("Notion"));
    ASSERT_TRUE(QFile::link(QStringLiteral(FOCUSED_FIELD_FIXTURE), notion));
    FieldApplication front(notion, fieldDesktop());

    const auto guided = [this] { return logged(u"App guide: notion"_qs); };
    EXPECT_TRUE(runUntil([&] {
        const qsizetype asked = requested(u"/v1/chat"_qs).size();
        composition->coordinator()->submitText(QStringLiteral("What is this page?"));
        return runUntil([&] { return requested(u"/v1/chat"_qs).size() > asked; }, 20s) && guided();
    }, 60s)) << "no turn knew the app in front\n" << logText();
}

} // namespace
} // namespace velkin
