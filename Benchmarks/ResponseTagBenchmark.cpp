// Parsing a reply must cost time in proportion to its length: a reply that
// closes with 20,000 drawing tags takes well under a second, and ten times the
// tags about ten times the time of 2,000.

#include "Core/Conversation/ResponseTagParser.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace velkin;

namespace {

void closingTags(benchmark::State& state)
{
    QString reply = QStringLiteral("Here is everything on the screen. ");
    for (int64_t i = 0; i < state.range(0); ++i)
        reply += QStringLiteral("[DRAW:box:%1,20,30,40:item] ").arg(i % 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(ResponseTagParser::parse(reply));
    state.SetBytesProcessed(state.iterations() * reply.size() * qsizetype(sizeof(QChar)));
}

} // namespace

BENCHMARK(closingTags)->ArgName("tags")->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
