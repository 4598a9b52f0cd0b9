// Plays the clips named on the command line one after another through the
// sentence player, as a spoken reply's sentences are, and quits once all were
// heard; `Benchmarks/sentence-gap` records the sound server's output meanwhile
// and measures the silence between them. `SentenceGapRun [--apart MS] CLIP...`
// hands over each clip MS milliseconds after the one before (all at once
// without it), as sentences come while the one before still plays.

#include "Audio/SentenceAudioPlayer.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/SystemSleeper.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace velkin;

namespace {

QCoro::Task<void> playAll(SentenceAudioPlayer& player, QList<QByteArray> clips, std::chrono::milliseconds apart)
{
    SystemSleeper sleeper;
    for (QByteArray& clip : clips) {
        player.enqueue(std::move(clip));
        if (apart.count() > 0)
            co_await sleeper.sleep(apart);
    }
    co_await player.waitUntilFinished();
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    std::chrono::milliseconds apart { 0 };
    if (arguments.size() >= 2 && arguments.first() == u"--apart") {
        apart = std::chrono::milliseconds(arguments.at(1).toInt());
        arguments = arguments.mid(2);
    }
    QList<QByteArray> clips;
    for (const QString& path : arguments) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        clips.append(file.readAll());
    }
    SentenceAudioPlayer player({ [] { return 1.0; } });
    detach(playAll(player, clips, apart), &application, Log::audio());
    return application.exec();
}
