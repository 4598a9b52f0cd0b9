// Reading an event stream must cost time in proportion to its bytes whatever
// the sizes of its events and of the pieces they arrive in: the same MB/s for
// 1 KB, 1 MB and 8 MB events, in 64- and 4096-byte pieces.
// Benchmarks/eventsource-parser.mjs reads the same bytes with a well-known
// JavaScript reader for a side-by-side figure.

#include "Core/Support/EventStreamReader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

using namespace velkin;

namespace {

// About 8 MB of events of `eventBytes` each: one data line of JSON-like ASCII
// text per event, as a model or tool server sends them.
QByteArray stream(qsizetype eventBytes)
{
    constexpr qsizetype totalBytes = 8 * 1024 * 1024;
    const QByteArray event = "data: {\"text\":\"" + QByteArray(eventBytes, 'x') + "\"}\n\n";
    QByteArray bytes;
    bytes.reserve(totalBytes + event.size());
    while (bytes.size() < totalBytes)
        bytes += event;
    return bytes;
}

void readInPieces(benchmark::State& state)
{
    const qsizetype eventBytes = state.range(0);
    const qsizetype pieceBytes = state.range(1);
    const QByteArray bytes = stream(eventBytes);
    for (auto _ : state) {
        EventStreamReader reader;
        qsizetype events = 0;
        for (qsizetype start = 0; start < bytes.size(); start += pieceBytes)
            events += reader.feed(QByteArrayView(bytes).sliced(start, std::min(pieceBytes, bytes.size() - start))).size();
        benchmark::DoNotOptimize(events);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(readInPieces)
    ->ArgNames({ "event", "piece" })
    ->ArgsProduct({ { 1024, 1024 * 1024, 8 * 1024 * 1024 }, { 64, 4096 } })
    ->Unit(benchmark::kMillisecond);
