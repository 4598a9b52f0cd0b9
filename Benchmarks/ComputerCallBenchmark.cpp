// The round trip of one forwarded tools/call: the MCP line is read and checked,
// the call crosses the computer socket on a thread of its own to a relay that
// answers at once, and the reply line is written. Reported as the median
// (median_us) of single calls, since a call is what an agent waits for.

#include "Core/ToolServer/ComputerMCPServer.h"
#include "TessaryComputer/ComputerSocketClient.h"
#include "TessaryComputer/FakeComputerRelay.h"
#include "TestSupport/RunAsync.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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

template<typename Call>
void measure(benchmark::State& state, Call call)
{
    std::vector<double> microseconds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(call());
        microseconds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_us"] = median(std::move(microseconds));
}

void forwardedToolsCall(benchmark::State& state)
{
    FakeComputerRelay relay([](const auto&) { return FakeComputerRelay::replyLine(QStringLiteral("Mail \u2014 \"Inbox\"")); });
    const ComputerMCPServer server(MCPToolset {}, [path = relay.path()](QString tool, JSONValue::Object arguments) {
        return ComputerSocketClient::call({ QStringLiteral("token"), std::move(tool), std::move(arguments) }, path);
    });
    measure(state, [&] { return runAsync(server.handle(request)); });
}

// The socket exchange alone, on the calling thread.
void socketExchange(benchmark::State& state)
{
    FakeComputerRelay relay([](const auto&) { return FakeComputerRelay::replyLine(QStringLiteral("Mail \u2014 \"Inbox\"")); });
    const ComputerCall call { QStringLiteral("token"), QStringLiteral("click"), { { QStringLiteral("app"), "Mail" } } };
    measure(state, [&] { return ComputerSocketClient::exchange(call, relay.path()); });
}

} // namespace

BENCHMARK(forwardedToolsCall)->Unit(benchmark::kMicrosecond);
BENCHMARK(socketExchange)->Unit(benchmark::kMicrosecond);
