// The round trip of one forwarded tools/call: the MCP line is read and checked,
// the call crosses the computer socket (on the connection kept from the call
// before, as the tool server keeps it) to a relay that answers at once, and
// the reply is made. Reported as the median (median_us) of single calls, since
// a call is what an agent waits for, and as the CPU time the calling thread
// spent per call (cpu_us): the client does all its work on that thread, while
// the relay runs on threads of its own.

#include "Core/ToolServer/ComputerMCPServer.h"
#include "TessaryComputer/ComputerSocketClient.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "TestSupport/RunAsync.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <vector>

using namespace velkin;

namespace {

const QByteArray request
    = R"({"jsonrpc":"2.0","id":7,"method":"tools/call","params":{"name":"click","arguments":{"app":"Mail","element":4}}})";

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0 : samples[samples.size() / 2];
}

double threadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

void forwardedToolsCall(benchmark::State& state)
{
    FakeComputerRelay relay([](const auto&) { return FakeComputerRelay::replyLine(QStringLiteral("Mail \u2014 \"Inbox\"")); },
        FakeComputerRelay::Calls::ManyPerConnection);
    const ComputerMCPServer server(MCPToolset {},
        [path = relay.path(), kept = std::make_shared<ComputerSocketClient::KeptConnections>()](
            QString tool, JSONValue::Object arguments) {
            return ComputerSocketClient::call({ QStringLiteral("token"), std::move(tool), std::move(arguments) }, path, {}, kept);
        });
    // Calls wait on socket notifiers from their first step.
    ensureCoreApplication();
    std::vector<double> microseconds;
    const double cpuStart = threadCpuMicroseconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(runAsync(server.handle(request)));
        microseconds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cpu_us"] = (threadCpuMicroseconds() - cpuStart) / double(std::max<std::size_t>(microseconds.size(), 1));
    state.counters["median_us"] = median(std::move(microseconds));
}

} // namespace

BENCHMARK(forwardedToolsCall)->Unit(benchmark::kMicrosecond);
