// What the Velkin program costs while the user leaves it alone: the whole
// program, started signed in (at an earlier start, which the server
// confirms) and past its first run, on a private X server of
// 1920 x 1080 with a compositing manager (xcompmgr), and with no agent also
// without one, home closed and the
// pointer still: with no agent, with two idle agents docked and the column
// folded into its pill, with one agent docked and working (the scripted
// agent program, started by a routine), and with one and with three agents
// whose runs the user stopped a moment ago, their faces dozing in the open
// column; with no agent and with the two folded agents while another
// process moves the pointer 60 times a second across the screen below the
// dock, where the companion follows it; and on a desktop whose
// accessibility is off, where the permission set-up comes back after the
// sign-in and waits on its accessibility step, with no agent, and with six
// chats of four exchanges and two agents whose runs the user stopped
// (`chats`: how many chats besides the agents'); and, with and without the
// compositing manager, with one agent whose run is done, and with one whose
// run printed a page (through velkin-pdf) a minute before. Once it has
// settled, over a minute:
// - `cpu_percent`: its CPU time (utime + stime of /proc/PID/stat) per
//   second of wall time, in per cent of one core;
// - `x_server_cpu_percent` and `compositor_cpu_percent`: the same of the X
//   server and of the compositing manager, which draw what it asks of them;
//   with a moving pointer also `x_server_alone_cpu_percent` and
//   `compositor_alone_cpu_percent`, theirs over ten seconds of the same
//   moves before the program started (what the program adds is the
//   difference);
// - `wakeups_per_second`: how often its threads were switched in (the
//   context switches of /proc/PID/task/*/status; a thread that ended
//   meanwhile takes its own with it);
// - `private_mib`: its private memory at the end (Private_Clean +
//   Private_Dirty of /proc/PID/smaps_rollup), which counts the code of the
//   program and of its libraries (Qt, Mesa) as private while no other
//   process maps the same files, so that it reads far more on a machine
//   where nothing else runs Qt;
// - `dirty_mib`: the part the program wrote itself (Private_Dirty: its heap,
//   its windows' and engines' memory), whatever else runs;
// - `window_segments_dirty_mib`: the part of it in the shared-memory
//   segments the X server made for its windows' pictures (/memfd:xorg);
//   `window_segments_shared_mib`, what it wrote there that the X server has
//   read as well (Shared_Dirty), and `x_server_window_segments_mib`, all
//   that the X server has read of them (its Rss of the same segments);
// - `web_engine_processes`: the web engine's processes, and pages printed
//   in processes of their own, still running at the end;
// then, over ten more seconds under strace:
// - `x_writes_per_second`: its writes to the X server's socket, each one or
//   more requests.
//
// Each program named on the command line as label=path is measured, so that
// two builds are compared in one run (--benchmark_repetitions=3
// --benchmark_enable_random_interleaving=true takes turns); without one,
// the Velkin built beside this benchmark.

#include "Core/Memory/MemoryRules.h"
#include "Core/Routines/FileRoutineArchive.h"
#include "ProgramBenchmarkMain.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/PointerSweep.h"
#include "TestSupport/ProcessCensus.h"
#include "TestSupport/ProcessCpu.h"
#include "TestSupport/ProcessMemory.h"
#include "TestSupport/ProgramDesktop.h"
#include "TestSupport/XWindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <benchmark/benchmark.h>

#include <csignal>
#include <functional>

#include <unistd.h>

using namespace velkin;

namespace {

using namespace std::chrono_literals;

QByteArray procFile(qint64 pid, const QString& name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each thread's voluntary and involuntary context switches so far.
QHash<QString, qint64> switches(qint64 pid)
{
    QHash<QString, qint64> byThread;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QByteArray& line : procFile(pid, QStringLiteral("task/%1/status").arg(task)).split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                byThread[task] += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return byThread;
}

// The switches between two readings: of the threads that lived through
// both, and all of those that started in between. Those of threads that
// ended in between are lost with them.
qint64 switchesBetween(const QHash<QString, qint64>& before, const QHash<QString, qint64>& after)
{
    qint64 total = 0;
    for (auto thread = after.begin(); thread != after.end(); ++thread)
        total += thread.value() - before.value(thread.key());
    return total;
}

// The inodes of the X server's ends of its clients' connections, from the
// kernel's table of Unix sockets: they carry the server's socket path.
QSet<QByteArray> xServerSockets(const QString& display)
{
    QSet<QByteArray> inodes;
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return inodes;
    const QByteArray path = "/tmp/.X11-unix/X" + display.mid(1).toLatin1();
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[7].endsWith(path))
            inodes.insert(fields[6]);
    }
    return inodes;
}

// The program's writes to the X server over `seconds`, counted by strace.
std::optional<int> xWrites(const ProgramDesktop& desktop, qint64 pid, int seconds)
{
    const QString trace = desktop.scratch.filePath(QStringLiteral("x-writes.strace"));
    try {
        TestProcess strace(QStringLiteral("strace"),
            { QStringLiteral("-f"), QStringLiteral("-yy"), QStringLiteral("-e"), QStringLiteral("trace=writev,sendmsg,write"),
                QStringLiteral("-o"), trace, QStringLiteral("-p"), QString::number(pid) });
        QTest::qWait(seconds * 1000);
    } catch (const TestEnvironmentError&) {
        return std::nullopt;
    }
    QFile file(trace);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QSet<QByteArray> server = xServerSockets(desktop.display->display());
    // "writev(3<UNIX-STREAM:[272412->269784]>, ...": the peer's inode follows "->".
    static const QRegularExpression peer(QStringLiteral("^\\d+ +\\w+\\(\\d+<UNIX-STREAM:\\[\\d+->(\\d+)\\]>"));
    int writes = 0;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QRegularExpressionMatch match = peer.match(QString::fromLatin1(line));
        if (match.hasMatch() && server.contains(match.captured(1).toLatin1()))
            ++writes;
    }
    return writes;
}

// What the docked agents' last runs left them doing (the benchmark's `run`).
// `Printed`: the run printed a page once the program had settled, a minute
// before the measure, and is done.
enum class LastRun { Done, Working, StoppedByUser, Printed };

// A routine of the agent that runs at the program's first routine tick; the
// scripted agent program acts out the prompt's first word: works on its task
// ("wait") until the benchmark ends, or prints a page ("pdf") once it finds
// a file named "print" in its folder.
void startWorkAtStart(ProgramDesktop& desktop, const QUuid& agent, const QString& prompt)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    Routine routine(QUuid::createUuid(), agent, MemoryRules::fingerprint(u"ada@example.com"), QStringLiteral("Watch"),
        prompt, RoutineSchedule { RoutineSchedule::Daily { *RoutineTime::make(9, 0) } }, now.addDays(-1));
    routine.nextRunAt = now.addDays(1);
    routine.runsSoon = true;
    FileRoutineArchive(desktop.scratch.filePath(QStringLiteral("data/Velkin"))).save({ routine });
    desktop.environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
    // The web engine's sandbox refuses to run as root, which benchmark
    // machines often are.
    if (::geteuid() == 0)
        desktop.environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    desktop.server->answer("POST", QStringLiteral("/v1/agent/tasks"),
        FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
}

// Folds the dock's column with its pill, 14 points below the column's top
// on its centre line, until the column is the pill's strip alone.
bool foldTheDock(const XServer& display)
{
    const auto column = [&] {
        for (const QRect& frame : XWindows::shownFrames(display, QStringLiteral("Velkin agent dock"))) {
            if (frame.width() < 100)
                return frame;
        }
        return QRect();
    };
    return QTest::qWaitFor([&] {
        const QRect frame = column();
        if (frame.isEmpty())
            return false;
        if (frame.height() < 40)
            return true;
        display.run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(frame.left() + 33),
                                                   QString::number(frame.top() + 14), QStringLiteral("click"), QStringLiteral("1") });
        QTest::qWait(1000);
        return column().height() < 40;
    }, 30000);
}

// The pointer's moves: along the screen's middle row, below the dock's
// column and the notch, across no window of the program's.
std::unique_ptr<PointerSweep> sweepThePointer(const XServer& display, std::chrono::seconds length)
{
    return std::make_unique<PointerSweep>(display, 100, 1820, 700, length);
}

// The CPU time of the X server and of the compositing manager (none without
// one) while `wait` runs.
struct ServerCpu {
    double server = 0;
    double compositor = 0;
};

ServerCpu serverCpuDuring(const XServer& display, const CompositingManager* compositor, const std::function<void()>& wait)
{
    const auto compositorCpu = [compositor] { return compositor ? ProcessCpu::seconds(compositor->pid()) : 0.0; };
    const double serverBefore = ProcessCpu::seconds(display.pid());
    const double compositorBefore = compositorCpu();
    wait();
    return { ProcessCpu::seconds(display.pid()) - serverBefore, compositorCpu() - compositorBefore };
}

void atRest(benchmark::State& run, const QString& program,
    SessionBus::Accessibility accessibility = SessionBus::Accessibility::On)
{
    const int agents = int(run.range(0));
    const auto lastRun = LastRun(run.range(1));
    const bool pointerMoves = run.range(2) != 0;
    const int chatCount = int(run.range(3));
    const bool composited = run.range(4) != 0;
    const bool working = lastRun == LastRun::Working;
    std::unique_ptr<ProgramDesktop> desktop;
    std::unique_ptr<CompositingManager> compositor;
    QList<QUuid> docked;
    try {
        desktop = std::make_unique<ProgramDesktop>(program);
        desktop->accessibility = accessibility;
        desktop->start(QSize(1920, 1080));
        if (composited)
            compositor = std::make_unique<CompositingManager>(*desktop->display);
        // Without a microphone the permission set-up comes back after the
        // sign-in.
        desktop->startSoundServer();
        desktop->storeChats([&](ChatStore& chats) {
            ProgramDesktop::storeExchanges(chats, chatCount);
            docked = desktop->dockAgents(chats, agents, lastRun == LastRun::StoppedByUser);
        });
        if (pointerMoves) {
            const auto sweep = sweepThePointer(*desktop->display, 15s);
            QTest::qWait(2000);
            constexpr double seconds = 10;
            const ServerCpu alone
                = serverCpuDuring(*desktop->display, compositor.get(), [] { QTest::qWait(int(seconds * 1000)); });
            run.counters["x_server_alone_cpu_percent"] = 100 * alone.server / seconds;
            run.counters["compositor_alone_cpu_percent"] = 100 * alone.compositor / seconds;
        }
    } catch (const TestEnvironmentError& error) {
        run.SkipWithError(error.what());
        return;
    }
    // Signed in at an earlier start, which the server confirms.
    {
        ProgramRun first(program, {}, desktop->environment);
        if (!desktop->signIn(first)) {
            run.SkipWithError(("did not sign in:\n" + first.rawLog()).constData());
            return;
        }
        first.signal(SIGTERM);
        first.waitForExit(20s);
    }
    desktop->server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    // After the first start, which would have run it.
    const bool prints = lastRun == LastRun::Printed;
    if (working || prints)
        startWorkAtStart(*desktop, docked.first(),
            prints ? QStringLiteral("pdf the weekly radar") : QStringLiteral("wait for the next report"));
    ProgramRun velkin(program, {}, desktop->environment);
    if (!velkin.waitForLine(QRegularExpression(QStringLiteral("^Session confirmed$")), 30s)) {
        run.SkipWithError(("the session was not confirmed:\n" + velkin.rawLog()).constData());
        return;
    }
    if ((working || prints) && !velkin.waitForLine(QRegularExpression(QStringLiteral("^Routine \\S+ started as task \\S+$")), 60s)) {
        run.SkipWithError(("the agent did not start working:\n" + velkin.rawLog()).constData());
        return;
    }
    // Idle faces fold away; dozing ones stay in sight.
    if (agents > 1 && lastRun == LastRun::Done && !foldTheDock(*desktop->display)) {
        run.SkipWithError(("the dock's column did not fold:\n" + velkin.rawLog()).constData());
        return;
    }
    // The pointer rests in the middle of the screen, on no window, or moves
    // through the settling, the minute and the traced seconds.
    std::unique_ptr<PointerSweep> sweep;
    try {
        if (pointerMoves)
            sweep = sweepThePointer(*desktop->display, 100s);
        else
            desktop->display->run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("960"), QStringLiteral("700") });
    } catch (const TestEnvironmentError& error) {
        run.SkipWithError(error.what());
        return;
    }
    // Start-up's last work (the model connection, the first routines tick)
    // and the faces' landing are over well within this.
    QTest::qWait(20'000);
    if (prints) {
        QFile(desktop->scratch.filePath(QStringLiteral("home/Agent 1/print"))).open(QIODevice::WriteOnly);
        const auto chats = [&] { return desktop->readFile(QStringLiteral("data/Velkin/chats.json")); };
        if (!QTest::qWaitFor([&] { return chats().contains("Printed the page.") || chats().contains("velkin-pdf failed"); }, 90'000)
            || !chats().contains("Printed the page.")) {
            run.SkipWithError(("the page was not printed:\n" + velkin.rawLog()).constData());
            return;
        }
        // A minute after the print, the measured minute begins.
        QTest::qWait(60'000);
    }

    const qint64 pid = velkin.pid();
    double cpu = 0;
    ServerCpu servers;
    qint64 wakeups = 0;
    double wall = 0;
    for (auto _ : run) {
        const double cpuBefore = ProcessCpu::seconds(pid);
        const QHash<QString, qint64> switchesBefore = switches(pid);
        QElapsedTimer elapsed;
        elapsed.start();
        servers = serverCpuDuring(*desktop->display, compositor.get(), [] { QTest::qWait(60'000); });
        wall = double(elapsed.nsecsElapsed()) / 1e9;
        cpu = ProcessCpu::seconds(pid) - cpuBefore;
        wakeups = switchesBetween(switchesBefore, switches(pid));
    }
    run.counters["cpu_percent"] = 100 * cpu / wall;
    run.counters["x_server_cpu_percent"] = 100 * servers.server / wall;
    run.counters["compositor_cpu_percent"] = 100 * servers.compositor / wall;
    run.counters["wakeups_per_second"] = double(wakeups) / wall;
    run.counters["private_mib"] = ProcessMemory::mebibytes(pid, { "Private_Clean", "Private_Dirty" });
    run.counters["dirty_mib"] = ProcessMemory::written(pid);
    run.counters["window_segments_dirty_mib"] = ProcessMemory::writtenIn(pid, "/memfd:xorg");
    // Of the segments, what the program wrote that the X server has read
    // too, and all that the X server has read of the segments it made.
    run.counters["window_segments_shared_mib"] = ProcessMemory::mebibytesIn(pid, "/memfd:xorg", { "Shared_Dirty" });
    run.counters["x_server_window_segments_mib"]
        = ProcessMemory::mebibytesIn(desktop->display->pid(), "/memfd:xorg", { "Rss" });
    // The web engine's processes and pages printed in their own that are
    // still running: what the program started carries its runtime folder.
    run.counters["web_engine_processes"] = double(ProcessCensus::printing(
        pid, "XDG_RUNTIME_DIR=" + desktop->environment.value(QStringLiteral("XDG_RUNTIME_DIR")).toLocal8Bit())
                                                       .size());
    constexpr int tracedSeconds = 10;
    if (const std::optional<int> writes = xWrites(*desktop, pid, tracedSeconds))
        run.counters["x_writes_per_second"] = double(*writes) / tracedSeconds;
    if (velkin.hasEnded())
        run.SkipWithError(("the program ended:\n" + velkin.rawLog()).constData());
    velkin.signal(SIGTERM);
    velkin.waitForExit(20s);
}

} // namespace

int main(int argc, char** argv)
{
    return runProgramBenchmarks(argc, argv, "ProgramRestBenchmark", [](const NamedProgram& named) {
        const QString program = named.path;
        benchmark::RegisterBenchmark((QStringLiteral("atRest/") + named.label).toStdString().c_str(),
            [program](benchmark::State& run) { atRest(run, program); })
            // run: 0 done, 1 working, 2 stopped by the user (dozing), 3 done
            // after a print; pointer: 0 still, 1 moving; compositor: xcompmgr
            // running or not.
            ->ArgNames({ "agents", "run", "pointer", "chats", "compositor" })
            ->Args({ 0, 0, 0, 0, 1 })
            ->Args({ 0, 0, 0, 0, 0 })
            ->Args({ 1, 0, 0, 0, 1 })
            ->Args({ 1, 3, 0, 0, 1 })
            ->Args({ 1, 0, 0, 0, 0 })
            ->Args({ 1, 3, 0, 0, 0 })
            ->Args({ 2, 0, 0, 0, 1 })
            ->Args({ 1, 1, 0, 0, 1 })
            ->Args({ 1, 2, 0, 0, 1 })
            ->Args({ 3, 2, 0, 0, 1 })
            ->Args({ 0, 0, 1, 0, 1 })
            ->Args({ 2, 0, 1, 0, 1 })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((QStringLiteral("atRestAccessibilityOff/") + named.label).toStdString().c_str(),
            [program](benchmark::State& run) { atRest(run, program, SessionBus::Accessibility::Available); })
            ->ArgNames({ "agents", "run", "pointer", "chats", "compositor" })
            ->Args({ 0, 0, 0, 0, 1 })
            ->Args({ 2, 2, 0, 6, 1 })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    });
}
