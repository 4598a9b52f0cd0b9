#pragma once

#include "Core/Contracts/TranscriptionSession.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <exception>

namespace velkin {

// Keeps the audio it is sent and gives `transcript` when finished, or
// throws `failure`.
class FakeTranscriptionSession final : public TranscriptionSession {
public:
    QString transcript;
    std::exception_ptr failure;
    bool finished = false;
    bool cancelled = false;

    // The audio may come from another thread, as from a microphone.
    void send(QByteArray pcm16Audio) override
    {
        const QMutexLocker lock(&m_mutex);
        m_chunks.append(std::move(pcm16Audio));
    }

    QCoro::Task<QString> finish() override;

    void cancel() override { cancelled = true; }

    QList<QByteArray> chunks() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_chunks;
    }

private:
    mutable QMutex m_mutex;
    QList<QByteArray> m_chunks;
};

} // namespace velkin
