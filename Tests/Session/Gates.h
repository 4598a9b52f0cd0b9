#pragma once

#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Support/OneShot.h"

#include <QList>

#include <memory>

// Decorators of the contract fakes that hold an operation until the test
// lets it go, so that a test can interleave a late result with a new press.
namespace velkin::testing {

// Open until closed; a closed gate holds every pass() until open().
class Gate {
public:
    void close() { m_isClosed = true; }

    void open()
    {
        m_isClosed = false;
        for (auto waiter : std::exchange(m_waiters, {}))
            waiter.resolve(true);
    }

    int waiting() const { return int(m_waiters.size()); }

    QCoro::Task<void> pass()
    {
        if (!m_isClosed)
            co_return;
        OneShot<bool> opened;
        m_waiters.append(opened);
        co_await opened;
    }

private:
    bool m_isClosed = false;
    QList<OneShot<bool>> m_waiters;
};

// The session's final transcript waits for `finishing`.
class GatedSession final : public TranscriptionSession {
public:
    GatedSession(std::shared_ptr<TranscriptionSession> inner, Gate& finishing)
        : m_inner(std::move(inner)), m_finishing(finishing)
    {
    }

    void send(QByteArray pcm16Audio) override { m_inner->send(std::move(pcm16Audio)); }
    void cancel() override { m_inner->cancel(); }

    QCoro::Task<QString> finish() override
    {
        co_await m_finishing.pass();
        auto finishing = m_inner->finish();
        co_return co_await finishing;
    }

private:
    std::shared_ptr<TranscriptionSession> m_inner;
    Gate& m_finishing;
};

// Opening a session waits for `opening`; its transcript for `finishing`.
class GatedTranscription final : public TranscriptionProvider {
public:
    explicit GatedTranscription(TranscriptionProvider& inner) : m_inner(inner) { }

    Gate opening;
    Gate finishing;

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override
    {
        co_await opening.pass();
        auto starting = m_inner.startSession();
        auto session = co_await starting;
        co_return std::make_shared<GatedSession>(std::move(session), finishing);
    }

private:
    TranscriptionProvider& m_inner;
};

class GatedCapture final : public ScreenCapturing {
public:
    explicit GatedCapture(ScreenCapturing& inner) : m_inner(inner) { }

    Gate gate;

    QCoro::Task<QList<DisplayCapture>> captureAllDisplays() override
    {
        co_await gate.pass();
        auto capturing = m_inner.captureAllDisplays();
        co_return co_await capturing;
    }

private:
    ScreenCapturing& m_inner;
};

class GatedSpeech final : public SpeechSynthesisProvider {
public:
    explicit GatedSpeech(SpeechSynthesisProvider& inner) : m_inner(inner) { }

    Gate gate;

    QCoro::Task<QByteArray> synthesize(QString sentence) override
    {
        co_await gate.pass();
        auto synthesis = m_inner.synthesize(std::move(sentence));
        co_return co_await synthesis;
    }

private:
    SpeechSynthesisProvider& m_inner;
};

// Yields the inner stream's first `piecesBeforeGate` pieces, then waits for
// the gate before each further piece and before the end.
class GatedModel final : public LanguageModelProvider {
public:
    explicit GatedModel(LanguageModelProvider& inner) : m_inner(inner) { }

    Gate gate;
    int piecesBeforeGate = 0;

    QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) override
    {
        return relay(m_inner.streamResponse(std::move(request)), gate, piecesBeforeGate);
    }

private:
    static QCoro::AsyncGenerator<QString> relay(QCoro::AsyncGenerator<QString> inner, Gate& gate, int ungated)
    {
        int given = 0;
        auto piece = co_await inner.begin();
        while (true) {
            if (given >= ungated)
                co_await gate.pass();
            if (piece == inner.end())
                break;
            co_yield QString(*piece);
            ++given;
            co_await ++piece;
        }
    }

    LanguageModelProvider& m_inner;
};

} // namespace velkin::testing
