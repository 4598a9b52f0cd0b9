#pragma once

#include "Core/Contracts/ComputerDriving.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Support/OneShot.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <stdexcept>

// Decorators of the contract fakes that hold an operation until the test
// lets it go, so that a test can interleave a late result with a new press,
// or that count what the fakes do not record.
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

// Also fails the sentences listed in `failing`.
class GatedSpeech final : public SpeechSynthesisProvider {
public:
    explicit GatedSpeech(SpeechSynthesisProvider& inner) : m_inner(inner) { }

    Gate gate;
    QStringList failing;

    QCoro::Task<QByteArray> synthesize(QString sentence) override
    {
        co_await gate.pass();
        if (failing.contains(sentence))
            throw std::runtime_error("synthesis failed");
        auto synthesis = m_inner.synthesize(std::move(sentence));
        co_return co_await synthesis;
    }

private:
    SpeechSynthesisProvider& m_inner;
};

// Yields the inner stream's first `piecesBeforeGate` pieces, then waits for
// the gate before each further piece and before the end (or the failure).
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
        QStringList pieces;
        std::exception_ptr failure;
        try {
            auto piece = co_await inner.begin();
            while (piece != inner.end()) {
                pieces.append(*piece);
                co_await ++piece;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        for (qsizetype index = 0; index < pieces.size(); ++index) {
            if (index >= ungated)
                co_await gate.pass();
            QString piece = pieces[index];
            co_yield std::move(piece);
        }
        if (pieces.size() >= ungated)
            co_await gate.pass();
        if (failure)
            std::rethrow_exception(failure);
    }

    LanguageModelProvider& m_inner;
};

// Counts the computer tasks ended; everything else goes to the inner driver.
class TaskCountingDriver final : public ComputerDriving {
public:
    explicit TaskCountingDriver(ComputerDriving& inner) : m_inner(inner) { }

    QList<ComputerActor> endedTasks;

    QCoro::Task<QList<ComputerApp>> apps(bool includingWindows) override { return m_inner.apps(includingWindows); }

    QCoro::Task<std::optional<ComputerState>> perform(ComputerAction action, ComputerActor actor,
        CancelToken cancel) override
    {
        return m_inner.perform(std::move(action), std::move(actor), std::move(cancel));
    }

    QCoro::Task<void> endTask(ComputerActor actor) override
    {
        endedTasks.append(actor);
        co_return;
    }

private:
    ComputerDriving& m_inner;
};

} // namespace velkin::testing
