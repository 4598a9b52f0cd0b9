// How long a typed turn takes to reach the model: the whole program, signed
// in and past its first run, on a private X server of 1920 x 1080 (or
// 3840 x 2160) under Openbox, with and without a compositing manager
// (xcompmgr). Each of 50 turns is typed into the notch's text box (Control
// tapped twice) or into home's (opened once, by a second start), and its
// Return is posted here through XTest; the time from that press to the
// fake server receiving the whole of the turn's `v1/chat` is one sample
// (which includes the screenshot of every screen that goes with the
// question). The fake server delays its acknowledgements as a server across
// a network does. It answers in a sentence and refuses the speech, so the
// turn ends at once.
// - `median_ms`, `min_ms`, `max_ms`: over the turns that reached the server.
//
// Each program named on the command line as label=path is measured, so that
// two builds are compared in one run (--benchmark_repetitions and
// --benchmark_enable_random_interleaving=true take turns); without one,
// the Velkin built beside this benchmark.

#include "ProgramBenchmarkMain.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/ProgramDesktop.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/WindowManager.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace velkin;

namespace {

using namespace std::chrono_literals;

constexpr int turns = 50;

// Presses and releases Return on the X server, as a keyboard would; the
// press has reached the server once `press` returns.
class ReturnKey {
public:
    explicit ReturnKey(const QString& display)
        : m_connection(xcb_connect(display.toUtf8().constData(), nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            return;
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, quint8(count)), nullptr);
        if (!mapping)
            return;
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        constexpr xcb_keysym_t returnKeysym = 0xff0d;
        for (int index = 0; index < xcb_get_keyboard_mapping_keysyms_length(mapping); ++index) {
            if (keysyms[index] == returnKeysym) {
                m_keycode = quint8(setup->min_keycode + index / mapping->keysyms_per_keycode);
                break;
            }
        }
        std::free(mapping);
    }
    ~ReturnKey() { xcb_disconnect(m_connection); }
    ReturnKey(const ReturnKey&) = delete;
    ReturnKey& operator=(const ReturnKey&) = delete;

    bool isUsable() const { return m_keycode != 0; }

    void press() const
    {
        xcb_test_fake_input(m_connection, XCB_KEY_PRESS, m_keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
        xcb_test_fake_input(m_connection, XCB_KEY_RELEASE, m_keycode, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        sync();
    }

private:
    void sync() const
    {
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    quint8 m_keycode = 0;
};

double percentile(std::vector<double> samples, double fraction)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[std::size_t(fraction * double(samples.size() - 1) + 0.5)];
}

enum class Surface { Notch, Home };

void typedTurns(benchmark::State& run, const QString& program)
{
    const bool composited = run.range(0) != 0;
    const auto surface = Surface(run.range(1));
    const QSize screen = run.range(2) == 2160 ? QSize(3840, 2160) : QSize(1920, 1080);
    std::unique_ptr<ProgramDesktop> desktop;
    std::unique_ptr<WindowManager> windowManager;
    std::unique_ptr<CompositingManager> compositor;
    try {
        desktop = std::make_unique<ProgramDesktop>(program);
        desktop->acknowledgements = FakeVelkinServer::Acknowledgements::Delayed;
        desktop->start(screen);
        windowManager = std::make_unique<WindowManager>(*desktop->display, WindowManagerKind::Openbox);
        if (composited)
            compositor = std::make_unique<CompositingManager>(*desktop->display);
        // Without a microphone the permission set-up comes back after the
        // sign-in.
        desktop->startSoundServer();
    } catch (const TestEnvironmentError& error) {
        run.SkipWithError(error.what());
        return;
    }
    const ReturnKey returnKey(desktop->display->display());
    if (!returnKey.isUsable()) {
        run.SkipWithError("no Return key on the X server");
        return;
    }
    FakeVelkinServer& server = *desktop->server;
    server.answer("POST", QStringLiteral("/v1/voice/speech"), FakeAnswer::empty(500));
    server.answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Here it is, in a sentence."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> chatsAt;
    // The turn's request is waited for in an event loop, as a server waits
    // for its clients: waitUntil sleeps between its looks, and a request
    // that comes in pieces would wait out each sleep.
    QEventLoop* waitingForChat = nullptr;
    server.onRequest = [&](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        chatsAt.push_back(clock.nsecsElapsed());
        if (waitingForChat)
            waitingForChat->quit();
    };
    {
        ProgramRun first(program, {}, desktop->environment);
        if (!desktop->signIn(first)) {
            run.SkipWithError(("did not sign in:\n" + first.rawLog()).constData());
            return;
        }
        first.signal(SIGTERM);
        first.waitForExit(20s);
    }
    server.answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    ProgramRun velkin(program, {}, desktop->environment);
    if (!velkin.waitForLine(QRegularExpression(QStringLiteral("^Session confirmed$")), 30s)) {
        run.SkipWithError(("the session was not confirmed:\n" + velkin.rawLog()).constData());
        return;
    }
    const auto xdotool = [&](const QStringList& arguments) { desktop->display->run(QStringLiteral("xdotool"), arguments); };
    xdotool({ QStringLiteral("mousemove"), QString::number(screen.width() / 2), QString::number(screen.height() * 2 / 3) });
    // Start-up's last work is over well within this.
    QTest::qWait(10'000);
    const QRegularExpression homeOpened(QStringLiteral("^Home opened on display \\d+$"));
    if (surface == Surface::Home) {
        // A second start hands over to the running program, which opens home.
        ProgramRun(program, {}, desktop->environment).waitForExit(20s);
        if (!waitUntil([&] { return !velkin.log().filter(homeOpened).isEmpty(); }, 20s)) {
            run.SkipWithError(("home did not open:\n" + velkin.rawLog()).constData());
            return;
        }
        QTest::qWait(2000);
    }

    const QRegularExpression ended(QStringLiteral("^TTS failed"));
    std::vector<double> milliseconds;
    for (auto _ : run) {
        for (int turn = 1; turn <= turns; ++turn) {
            const qsizetype answered = velkin.log().filter(ended).size();
            const std::size_t asked = chatsAt.size();
            // A tap the busy companion missed opens nothing, and what is
            // typed then is lost: the turn is typed again.
            for (int attempt = 0; attempt < 5 && chatsAt.size() == asked; ++attempt) {
                if (surface == Surface::Notch) {
                    xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Control_L"),
                        QStringLiteral("Control_L") });
                    QTest::qWait(1000);
                } else {
                    // What a turn missed left in the field goes first.
                    xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace") });
                }
                xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("10"),
                    QStringLiteral("Question number %1 of the hour").arg(turn) });
                // What was typed is on the screen before the press.
                QTest::qWait(300);
                const qint64 pressedAt = clock.nsecsElapsed();
                returnKey.press();
                if (chatsAt.size() == asked) {
                    QEventLoop waiting;
                    waitingForChat = &waiting;
                    QTimer::singleShot(TestTime::scaled(5s), &waiting, &QEventLoop::quit);
                    waiting.exec();
                    waitingForChat = nullptr;
                }
                if (chatsAt.size() > asked)
                    milliseconds.push_back(double(chatsAt[asked] - pressedAt) / 1e6);
            }
            if (chatsAt.size() == asked || !waitUntil([&] { return velkin.log().filter(ended).size() > answered; }, 30s)) {
                run.SkipWithError(QStringLiteral("turn %1 was not %2:\n").arg(turn).arg(chatsAt.size() == asked ? u"sent" : u"answered")
                                      .append(QString::fromUtf8(velkin.rawLog().right(4000))).toStdString().c_str());
                return;
            }
        }
    }
    run.counters["median_ms"] = percentile(milliseconds, 0.5);
    run.counters["min_ms"] = percentile(milliseconds, 0);
    run.counters["max_ms"] = percentile(milliseconds, 1);
    velkin.signal(SIGTERM);
    velkin.waitForExit(20s);
}

} // namespace

int main(int argc, char** argv)
{
    return runProgramBenchmarks(argc, argv, "TypedTurnBenchmark", [](const NamedProgram& named) {
        const QString program = named.path;
        benchmark::RegisterBenchmark((QStringLiteral("typedTurns/") + named.label).toStdString().c_str(),
            [program](benchmark::State& run) { typedTurns(run, program); })
            ->ArgNames({ "compositor", "home", "screen" })
            ->Args({ 1, 1, 1080 })
            ->Args({ 0, 1, 1080 })
            ->Args({ 1, 0, 1080 })
            ->Args({ 0, 0, 1080 })
            ->Args({ 1, 1, 2160 })
            ->Args({ 1, 0, 2160 })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    });
}
