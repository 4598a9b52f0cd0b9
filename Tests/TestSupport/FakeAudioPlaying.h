#pragma once

#include "Core/Contracts/AudioPlaying.h"

#include <QList>

namespace velkin {

// Plays nothing: a wait moves every queued clip to `played` at once.
class FakeAudioPlaying final : public AudioPlaying {
public:
    QList<QByteArray> queued;
    QList<QByteArray> played;
    int stops = 0;

    void enqueue(QByteArray audio) override { queued.append(std::move(audio)); }

    QCoro::Task<void> waitUntilFinished() override;

    void stopImmediately() override
    {
        ++stops;
        queued.clear();
    }
};

} // namespace velkin
