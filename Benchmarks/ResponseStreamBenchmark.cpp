// Speaking a reply while it streams must cost time in proportion to its
// length, however small the pieces: ten times the text, about ten times the
// time, and bytes per second alike for 1 MB and 10 MB.

#include "Core/Conversation/ResponseStream.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

using namespace velkin;

namespace {

// A reply of about `megabytes` MB of ASCII text: sentences with numbers,
// abbreviations, ellipses, bracketed asides and line breaks, a drawing every
// few sentences, and a pointing tag at the end.
QString reply(qsizetype megabytes)
{
    const QStringList sentences {
        QStringLiteral("Open the Format menu, e.g. the one at the top. "),
        QStringLiteral("It costs 3.50 dollars, approx. the same as before! "),
        QStringLiteral("Dr. Lee said the array [i] holds it... then moved on.\n"),
        QStringLiteral("Let me show you "),
        QStringLiteral("[DRAW:circle:1150,40,70,40:share menu] "),
        QStringLiteral("that's the share menu. Is it clear? "),
        QStringLiteral("Next, pick a size vs. a style, no. 3 in the list. "),
        QStringLiteral("[draw:underline:10,20,300] "),
        QStringLiteral("Then press Save.\n\n"),
    };
    const qsizetype target = megabytes * 1024 * 1024;
    QString text;
    text.reserve(target + 64);
    for (qsizetype i = 0; text.size() < target; ++i)
        text += sentences[i % sentences.size()];
    text += QStringLiteral("That's it. [POINT:1180,60:save button]");
    return text;
}

void feedInPieces(benchmark::State& state)
{
    const qsizetype pieceSize = state.range(0);
    const QString text = reply(state.range(1));
    for (auto _ : state) {
        ResponseStream stream;
        qsizetype items = 0;
        for (qsizetype start = 0; start < text.size(); start += pieceSize)
            items += stream.feed(QStringView(text).sliced(start, std::min(pieceSize, text.size() - start))).size();
        const ResponseStream::Finished finished = stream.finish();
        items += finished.items.size() + finished.trailing.size();
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
    state.SetLabel(QStringLiteral("%1-unit pieces, %2 MB").arg(pieceSize).arg(state.range(1)).toStdString());
}

} // namespace

BENCHMARK(feedInPieces)
    ->ArgNames({ "piece", "MB" })
    ->Args({ 1, 1 })
    ->Args({ 64, 1 })
    ->Args({ 1, 10 })
    ->Args({ 64, 10 })
    ->Unit(benchmark::kMillisecond);
