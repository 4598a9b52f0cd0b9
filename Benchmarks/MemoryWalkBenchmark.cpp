// What the Velkin program keeps written through a new user's first hour:
// the whole program on a private X server of 1920 x 1080 with a compositing
// manager, a tray and a microphone, its Private_Dirty (the memory it wrote
// itself: heap, windows, engines; /proc/PID/smaps_rollup) read after each
// phase, once the phase's work has settled:
// - `first_run_mib`: a new user (six chats of four exchanges each and three
//   docked agents already stored) has walked the first run with the
//   pointer and the keys: the intro card, the permission set-up, the
//   welcome tour with the server's eight-second intro video played to its
//   end, and home's tour to its end (FirstRunWalk);
// - `settings_<page>_mib`: the settings window, opened from the tray item's
//   menu, after each page of its sidebar was shown, General to
//   Integrations; then the window is closed;
// - `card_<n>_mib`: after the card of the nth face of the agent dock (three
//   agents stored docked, their runs done) was opened by pointing at the
//   face;
// - `chats_mib`: home opened and the first six chats of its list clicked
//   (the agents', the newest), read while home shows;
// - `home_turns_mib`: then a new chat begun with its button and 100 turns
//   typed into home's composer, each answered as the notch's below, read
//   while home shows;
// - `home_closed_mib`: then home closed;
// - `turns_10_mib`, `turns_100_mib`: after 10 and after 100 turns typed into
//   the notch's text box, each answered by the fake server (its speech
//   refused, so the turn ends at once with the line "TTS failed");
// - `fresh_start_mib`: the same user's next start, signed in and past the
//   first run with the same chats and agents, once the session is
//   confirmed and the start-up has settled: the figure the others are held
//   against.
// Each figure is also printed as it is read, so that a run under a memory
// tool (heaptrack: VELKIN_MEMORY_WALK_TOOL=heaptrack) can be matched to its
// phases; VELKIN_MEMORY_WALK_UNTIL=<phase> ("first_run") kills the program
// once that phase is read, so that what the tool finds not freed is what
// the phase left held (the walk then stops there, as failed).
//
// Each program named on the command line as label=path is measured, so that
// two builds are compared in one run; without one, the Velkin built beside
// this benchmark.

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Wozzles/WozzleDockLayout.h"
#include "ProgramBenchmarkMain.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/FirstRunWalk.h"
#include "TestSupport/ProcessMemory.h"
#include "TestSupport/ProgramDesktop.h"
#include "TestSupport/TestVideo.h"
#include "TestSupport/XWindows.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <functional>

using namespace velkin;

namespace {

using namespace std::chrono_literals;

// A phase's work is over well within this: its windows drawn, its replies
// streamed, its saves written.
constexpr int settleMilliseconds = 5000;

// The sidebar rows of the settings window, from its top: General alone,
// then the product group 41 apart from 246, the work group from 484.
int sidebarRow(int index) { return index == 0 ? 174 : (index >= 6 ? 484 + 41 * (index - 6) : 246 + 41 * (index - 1)); }

// The intro the server offers: an eight-second video.
bool serveIntroVideo(ProgramDesktop& desktop, QString* error)
{
    const QString video = makeTestVideo(desktop.scratch.path(), 8, error);
    QFile file(video);
    if (video.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    desktop.server->answer("GET", QStringLiteral("/media/intro.avi"),
        { .headers = { { "Content-Type", "video/x-msvideo" } }, .body = file.readAll() });
    desktop.server->answer("GET", QStringLiteral("/v1/intro"),
        FakeAnswer::json(200, R"({"videoURL":")" + desktop.server->baseURL().toString().toUtf8() + R"(media/intro.avi","cues":[]})"));
    return true;
}

class Walk {
public:
    Walk(benchmark::State& run, ProgramDesktop& desktop, ProgramRun& velkin)
        : m_run(run)
        , m_desktop(desktop)
        , m_velkin(velkin)
    {
    }

    // The program's process: under a memory tool, the tool's child.
    qint64 programPid() const
    {
        if (qEnvironmentVariableIsEmpty("VELKIN_MEMORY_WALK_TOOL"))
            return m_velkin.pid();
        QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(m_velkin.pid()));
        if (!children.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& child : children.readAll().trimmed().split(' ')) {
            QFile name(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(child)));
            if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Velkin")
                return child.toLongLong();
        }
        return 0;
    }

    // Reads the figure of a phase once its work has settled.
    void read(const std::string& phase)
    {
        QTest::qWait(settleMilliseconds);
        const double mib = ProcessMemory::written(programPid());
        m_run.counters[phase + "_mib"] = mib;
        std::fprintf(stderr, "[memory] %s: %.1f MiB\n", phase.c_str(), mib);
        // What the tool sees as not freed at this moment is what the phase
        // left held: the program is killed there, before it frees anything.
        if (qEnvironmentVariable("VELKIN_MEMORY_WALK_UNTIL") == QString::fromStdString(phase))
            ::kill(pid_t(programPid()), SIGKILL);
    }

    void xdotool(const QStringList& arguments) const { m_desktop.display->run(QStringLiteral("xdotool"), arguments); }

    void click(QPoint at, int button = 1) const
    {
        xdotool({ QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
            QString::number(button) });
    }

    QRect frameOf(const QString& title) const { return FirstRunWalk::frameOf(*m_desktop.display, title); }

    // The settings window from the tray item's menu, whose first item it
    // is (asked for again until the window shows), the tray at the bottom
    // left of the screen; each page of the sidebar
    // clicked; the window closed.
    bool settingsPages()
    {
        const QString settings = QStringLiteral("Settings");
        for (int attempt = 0; attempt < 4 && frameOf(settings).isEmpty(); ++attempt) {
            QTest::qWait(1000);
            click(QPoint(12, 1080 - 16), 3);
            QTest::qWait(1000);
            xdotool({ QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return") });
            waitUntil([&] { return !frameOf(settings).isEmpty(); }, 8s);
        }
        if (frameOf(settings).isEmpty())
            return false;
        for (const SettingsPage page : SettingsPages::allCases()) {
            const auto index = int(page);
            click(frameOf(settings).topLeft() + QPoint(114, sidebarRow(index)));
            read("settings_" + SettingsPages::toRawValue(page).toStdString());
        }
        const QStringList windows = XWindows::shown(*m_desktop.display, settings);
        if (!windows.isEmpty()) {
            xdotool({ QStringLiteral("windowfocus"), QStringLiteral("--sync"), windows.first() });
            xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+w") });
        }
        return waitUntil([&] { return frameOf(settings).isEmpty(); }, 10s);
    }

    // The dock's two windows share a title: the column is the narrow one.
    QRect dockWindow(bool card) const
    {
        try {
            for (const QRect& frame : XWindows::shownFrames(*m_desktop.display, QStringLiteral("Velkin agent dock"))) {
                if ((frame.width() > 100) == card)
                    return frame;
            }
        } catch (const TestEnvironmentError&) {
        }
        return {};
    }

    // Each face of the dock pointed at until its card shows; the pointer
    // taken away until the card goes. How many cards opened.
    int agentCards()
    {
        const auto rest = [&] { xdotool({ QStringLiteral("mousemove"), QStringLiteral("960"), QStringLiteral("700") }); };
        QRect column = dockWindow(false);
        // A column of idle faces folds into its pill: a click on it opens it.
        if (!column.isEmpty() && column.height() < 40) {
            click(QPoint(column.left() + 33, column.top() + 14));
            waitUntil([&] { return dockWindow(false).height() >= 40; }, 10s);
            column = dockWindow(false);
        }
        if (column.isEmpty())
            return 0;
        const int lone = int(WozzleDockLayout::loneFaceCentreFromTop - 8);
        const int first = int(WozzleDockLayout::firstFaceCentreFromTop - 8.5);
        const int faces = column.height() < first + int(WozzleDockLayout::faceSpacing) ? 1
                                                                                     : 1 + (column.height() - first - 20) / int(WozzleDockLayout::faceSpacing);
        int opened = 0;
        for (int face = 0; face < faces; ++face) {
            const int y = faces == 1 ? lone : first + face * int(WozzleDockLayout::faceSpacing);
            xdotool({ QStringLiteral("mousemove"), QString::number(column.left() + 33), QString::number(column.top() + y) });
            if (!waitUntil([&] { return !dockWindow(true).isEmpty(); }, 10s))
                continue;
            ++opened;
            read("card_" + std::to_string(opened));
            rest();
            waitUntil([&] { return dockWindow(true).isEmpty(); }, 10s);
        }
        return opened;
    }

    // Home opened by a second launch; the first six chats of its list
    // clicked, one after the other.
    bool switchChats()
    {
        {
            ProgramRun second(m_desktop.programPath, {}, m_desktop.environment);
            second.waitForExit(10s);
        }
        if (!m_velkin.waitForLine(QRegularExpression(QStringLiteral("^Home opened on display \\d+$")), 20s))
            return false;
        // The notch's window grows from the pill into home.
        const QString notch = QStringLiteral("Velkin notch");
        if (!waitUntil([&] { return frameOf(notch).height() > 400; }, 10s))
            return false;
        QTest::qWait(1000);
        const QRect body = frameOf(notch).adjusted(0, int(HomeLayout::fallbackMenuBarHeight), 0, 0);
        const qsizetype closed = m_velkin.log().count(QStringLiteral("Home closed"));
        for (int row = 0; row < 6; ++row) {
            click(QPoint(body.left() + 150, body.top() + int(HomeLayout::listTop + HomeLayout::rowPitch * (row + 0.5))));
            QTest::qWait(1500);
        }
        read("chats");
        if (m_velkin.log().count(QStringLiteral("Home closed")) != closed || !homeTurns()
            || m_velkin.log().count(QStringLiteral("Home closed")) != closed)
            return false;
        read("home_turns");
        if (!closeHome())
            return false;
        read("home_closed");
        return true;
    }

    // 100 turns typed into home's composer in a chat of their own: the
    // chats clicked last are agents', whose composer asks the agent, not the
    // model. The new chat's page is typed into from anywhere, its chat's
    // page once its type pill has switched the composer to its text field.
    // Whether all were answered.
    bool homeTurns()
    {
        const QRect frame = frameOf(QStringLiteral("Velkin notch"));
        const QRect body(frame.left(), frame.bottom() + 1 - int(HomeLayout::bodySize.height()), frame.width(),
            int(HomeLayout::bodySize.height()));
        click(body.topLeft() + HomeLayout::plusFrame.center().toPoint());
        QTest::qWait(1000);
        const QPoint typePill(body.left() + int(HomeLayout::sidebarWidth + HomeLayout::composerLeading
                                  + HomeLayout::talkPillSize.width() + HomeLayout::composerGap + HomeLayout::typePillSize.width() / 2),
            body.bottom() - int(HomeLayout::composerBottom + 2 * HomeLayout::talkPillSize.height() / 3));
        for (int turn = 1; turn <= 100; ++turn) {
            if (!typedTurn(QStringLiteral("Question number %1 of home's hour").arg(turn), [&] {
                    if (turn > 1)
                        click(typePill);
                    QTest::qWait(500);
                }))
                return false;
        }
        return true;
    }

    // The chat requests the server has had.
    qsizetype chatRequests() const
    {
        const QList<ReceivedRequest>& requests = m_desktop.server->requests();
        return std::count_if(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/chat"; });
    }

    // One question typed and sent, once the turn before has ended: `open`
    // readies the field first, again each time the question did not reach
    // the server (a tap the busy companion missed opens nothing, and what is
    // typed then is lost). Whether it was answered.
    bool typedTurn(const QString& question, const std::function<void()>& open)
    {
        const QRegularExpression ended(QStringLiteral("^TTS failed"));
        // Counted before the question goes out: the reply can end before the
        // poll sees the request reach the server.
        const qsizetype answered = m_velkin.log().filter(ended).size();
        const qsizetype asked = chatRequests();
        const bool sent = waitUntil([&] {
            open();
            xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), question });
            xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
            return waitUntil([&] { return chatRequests() > asked; }, 5s);
        }, 60s);
        if (sent && waitUntil([&] { return m_velkin.log().filter(ended).size() > answered; }, 30s))
            return true;
        std::fprintf(stderr, "[memory] \"%s\" was %s\n", qPrintable(question), sent ? "not answered" : "not sent");
        return false;
    }

    // Typed turns in the notch's text box (Control tapped twice); the figure
    // after 10 and after 100. Whether all were answered.
    bool typedTurns()
    {
        for (int turn = 1; turn <= 100; ++turn) {
            if (!typedTurn(QStringLiteral("Question number %1 of the hour").arg(turn), [&] {
                    xdotool({ QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Control_L"),
                        QStringLiteral("Control_L") });
                    QTest::qWait(1500);
                }))
                return false;
            if (turn == 10 || turn == 100)
                read("turns_" + std::to_string(turn));
        }
        return true;
    }

    // Home closed by a click on the bare desktop, again until it says so.
    bool closeHome()
    {
        const qsizetype closed = m_velkin.log().count(QStringLiteral("Home closed"));
        return waitUntil([&] {
            click(QPoint(200, 800));
            return waitUntil([&] { return m_velkin.log().count(QStringLiteral("Home closed")) > closed; }, 2s);
        }, 20s);
    }

private:
    benchmark::State& m_run;
    ProgramDesktop& m_desktop;
    ProgramRun& m_velkin;
};

void walk(benchmark::State& run, const QString& program)
{
    std::unique_ptr<ProgramDesktop> desktop;
    std::unique_ptr<CompositingManager> compositor;
    std::unique_ptr<TestProcess> tray;
    try {
        desktop = std::make_unique<ProgramDesktop>(program);
        desktop->start(QSize(1920, 1080));
        compositor = std::make_unique<CompositingManager>(*desktop->display);
        desktop->startSoundServer();
        tray = std::make_unique<TestProcess>(QStringLiteral("trayer"),
            QStringList { QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"), QStringLiteral("left"),
                QStringLiteral("--widthtype"), QStringLiteral("pixel"), QStringLiteral("--width"), QStringLiteral("64"),
                QStringLiteral("--heighttype"), QStringLiteral("pixel"), QStringLiteral("--height"), QStringLiteral("32") },
            desktop->environment);
    } catch (const TestEnvironmentError& error) {
        run.SkipWithError(error.what());
        return;
    }
    QString error;
    if (!serveIntroVideo(*desktop, &error)) {
        run.SkipWithError((QStringLiteral("no intro video: ") + error).toStdString().c_str());
        return;
    }
    // The starter agents' first work goes to the scripted agent program.
    desktop->environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
    FakeVelkinServer& server = *desktop->server;
    server.answer("POST", QStringLiteral("/v1/me/attribution"), FakeAnswer::empty(204));
    server.answer("POST", QStringLiteral("/v1/voice/speech"), FakeAnswer::empty(500));
    server.answer("GET", QStringLiteral("/v1/integrations"), FakeAnswer::json(200, R"({"setUp": true, "apps": []})"));
    server.answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Here it is, in a sentence or two of an answer."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    desktop->writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server.baseURL().toEncoded() + R"("})");
    desktop->storeChats([&](ChatStore& chats) {
        ProgramDesktop::storeExchanges(chats, 6);
        desktop->dockAgents(chats, 3, false);
    });

    const auto fail = [&](ProgramRun& velkin, const QString& what) {
        run.SkipWithError((QStringLiteral("did not come: ") + what + u'\n' + QString::fromUtf8(velkin.rawLog().right(6000))).toStdString().c_str());
    };
    const QString tool = qEnvironmentVariable("VELKIN_MEMORY_WALK_TOOL");
    const auto launch = [&](const QString& output) {
        if (tool.isEmpty())
            return std::make_unique<ProgramRun>(program, QStringList(), desktop->environment);
        return std::make_unique<ProgramRun>(tool, QStringList { QStringLiteral("-o"), output, program }, desktop->environment);
    };
    for (auto _ : run) {
        {
            auto velkin = launch(QStringLiteral("/tmp/velkin-walk-%1.heaptrack").arg(QCoreApplication::applicationPid()));
            Walk steps(run, *desktop, *velkin);
            if (const QString missing = FirstRunWalk(*desktop, *velkin).walk(); !missing.isEmpty())
                return fail(*velkin, missing);
            steps.read("first_run");
            if (!steps.settingsPages())
                return fail(*velkin, QStringLiteral("the settings window"));
            if (steps.agentCards() == 0)
                return fail(*velkin, QStringLiteral("an agent's card"));
            if (!steps.switchChats())
                return fail(*velkin, QStringLiteral("home"));
            if (!steps.typedTurns())
                return fail(*velkin, QStringLiteral("the answers of the typed turns"));
            velkin->signal(SIGTERM);
            velkin->waitForExit(30s);
        }
        server.answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
        auto velkin = launch(QStringLiteral("/tmp/velkin-fresh-%1.heaptrack").arg(QCoreApplication::applicationPid()));
        if (!velkin->waitForLine(QRegularExpression(QStringLiteral("^Session confirmed$")), 60s))
            return fail(*velkin, QStringLiteral("the session's confirmation"));
        QTest::qWait(15'000);
        Walk(run, *desktop, *velkin).read("fresh_start");
        velkin->signal(SIGTERM);
        velkin->waitForExit(30s);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runProgramBenchmarks(argc, argv, "MemoryWalkBenchmark", [](const NamedProgram& named) {
        const QString program = named.path;
        benchmark::RegisterBenchmark((QStringLiteral("walk/") + named.label).toStdString().c_str(),
            [program](benchmark::State& run) { walk(run, program); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    });
}
