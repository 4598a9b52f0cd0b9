#pragma once

#include "Core/Contracts/TranscriptionSession.h"
#include "Core/Settings/RecognitionOptions.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/Sleeper.h"
#include "Providers/DeepgramError.h"
#include "Providers/SpeechSocket.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkRequest;

namespace velkin {

// What the streaming speech-to-text sessions share: one WebSocket, all state
// on the thread that made the session, and the two waits (the opening and
// the finish), each ended exactly once by the first of the service's answer,
// its deadline, a failure or cancel().
//
// send() and cancel() may be called from any thread and only queue their
// work; finish(), called on the session's thread, queues its start the same
// way, so it always comes after the chunks sent before it. Make sessions
// with make(): whoever drops the last reference, on whatever thread, the
// session goes on its own thread, and a session dropped while its socket is
// open closes it.
class SpeechSession : public QObject, public TranscriptionSession {
    Q_OBJECT
public:
    struct Dependencies {
        Sleeper& sleeper;
        // Where the service listens; each session appends its fixed path.
        QUrl service;
        // The short-lived credential from the Velkin server.
        QString token;
        std::optional<RecognitionOptions> options;
    };

    template<typename Session>
    static std::shared_ptr<Session> make(Dependencies dependencies)
    {
        return std::shared_ptr<Session>(new Session(std::move(dependencies)), [](Session* session) {
            session->deleteLater();
        });
    }

    ~SpeechSession() override;

    // Connects and waits until the service is ready for audio. Throws
    // DeepgramError when it fails, runs out of time or is cancelled.
    virtual QCoro::Task<void> open() = 0;

    void send(QByteArray pcm16Audio) final;
    QCoro::Task<QString> finish() final;
    void cancel() final;

protected:
    struct Timing {
        std::chrono::milliseconds open;
        std::chrono::milliseconds finish;
    };

    SpeechSession(Dependencies dependencies, Timing timing);

    const Dependencies& dependencies() const { return m_dependencies; }
    SpeechSocket& socket() { return m_socket; }

    // Opens the socket and waits until the session calls opened() or
    // openFailed(), the time runs out (`timedOut`), or cancel().
    QCoro::Task<void> openSocket(QNetworkRequest request, QString timedOut);

    bool isOpening() const { return m_opening.has_value(); }
    bool isAwaitingFinish() const { return m_finishing.has_value(); }

    void opened();
    // Ends a waiting opening with the error and closes the socket.
    void openFailed(const DeepgramError& error);

    // The first answer of a waiting finish wins: later ones do nothing. The
    // socket is closed normally once the finish has its answer.
    void answerFinish(const QString& transcript);
    void failFinish(const DeepgramError& error);

    // The service's side, each called on the session's thread and never
    // after cancel():
    // the handshake is done;
    virtual void handshakeDone() { }
    // one message, text or UTF-8;
    virtual void received(const QString& message) = 0;
    // the connection ended without being asked to;
    virtual void socketFailed(const QString& description) = 0;
    // the next chunk of audio, in order;
    virtual void audio(QByteArray chunk) = 0;
    // finish() began: answer it at once or ask the service for the rest;
    virtual void finishRequested() = 0;
    // what a finish gets when its time runs out;
    virtual QString transcriptSoFar() const = 0;
    // just before the session closes the socket after an answer or on cancel.
    virtual void closing() { }

private:
    void beginFinish(OneShot<QString> answer);
    void settleFinish(const std::variant<QString, DeepgramError>& answer);
    void cancelNow();
    void closeSocket(QWebSocketProtocol::CloseCode code);

    Dependencies m_dependencies;
    Timing m_timing;
    SpeechSocket m_socket;
    std::optional<OneShot<bool>> m_opening;
    std::optional<OneShot<QString>> m_finishing;
    bool m_finishBegun = false;
    bool m_cancelled = false;
    bool m_closed = false;
};

} // namespace velkin
