// Plays the clips named on the command line one after another through the
// sentence player, as a spoken reply's sentences are, and quits once all were
// heard; `Benchmarks/sentence-gap` records the sound server's output meanwhile
// and measures the silence between them.

#include "Audio/SentenceAudioPlayer.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace velkin;

namespace {

QCoro::Task<void> playAll(SentenceAudioPlayer& player, QList<QByteArray> clips)
{
    for (QByteArray& clip : clips)
        player.enqueue(std::move(clip));
    co_await player.waitUntilFinished();
    QCoreApplication::quit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QList<QByteArray> clips;
    for (const QString& path : QCoreApplication::arguments().mid(1)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 2;
        }
        clips.append(file.readAll());
    }
    SentenceAudioPlayer player({ [] { return 1.0; } });
    detach(playAll(player, clips), &application, Log::audio());
    return application.exec();
}
