/*
 * Runs the life of a speech socket from opening through audio to finish or cancel. The public
 * send, finish and cancel queue their work on the object's thread, where the state is changed in
 * order. Whoever opens or finishes waits on a one-shot answer kept in m_opening or m_finishing,
 * which is taken out of its field before it is settled, so the first outcome wins. m_cancelled
 * silences later socket events, and m_closed keeps the socket from being closed twice.
 */
#include "Providers/SpeechSession.h"

#include "Core/Support/Deadline.h"

#include <QNetworkRequest>
#include <QPointer>

namespace velkin {

SpeechSession::SpeechSession(Dependencies dependencies, Timing timing)
    : m_dependencies(std::move(dependencies))
    , m_timing(timing)
{
    connect(&m_socket, &SpeechSocket::connected, this, [this] {
        if (!m_cancelled)
            handshakeDone();
    });
    connect(&m_socket, &SpeechSocket::received, this, [this](const QString& message) {
        if (!m_cancelled)
            received(message);
    });
    connect(&m_socket, &SpeechSocket::failed, this, [this](const QString& description) {
        // Noted even for a cancelled session, and before socketFailed, so that a closeSocket from
        // there has nothing left to do.
        m_closed = true;
        if (!m_cancelled)
            socketFailed(description);
    });
}

SpeechSession::~SpeechSession()
{
    // Nobody can ask any more; a wait still open ends here so that no
    // coroutine is left suspended forever. The socket closes itself.
    m_cancelled = true;
    m_closed = true;
    if (auto opening = std::exchange(m_opening, std::nullopt))
        opening->fail(std::make_exception_ptr(DeepgramError::cancelled()));
    if (auto finishing = std::exchange(m_finishing, std::nullopt))
        finishing->resolve(QString());
}

QCoro::Task<void> SpeechSession::openSocket(QNetworkRequest request, QString timedOut)
{
    if (m_cancelled)
        throw DeepgramError::cancelled();
    // The session may be destroyed during the wait; after it, members may be touched only while
    // the guard is set.
    QPointer guard(this);
    const OneShot<bool> opening;
    // Stored before the socket opens, so that an early answer already finds its waiter.
    m_opening = opening;
    m_socket.open(request);
    auto wait = [opening]() -> QCoro::Task<bool> { co_return co_await opening; };
    auto limited = Deadline::first(m_dependencies.sleeper, m_timing.open, std::move(wait));
    const std::optional<bool> answered = co_await limited;
    if (answered)
        co_return;
    const DeepgramError late(timedOut);
    // Closes the socket and clears m_opening, so a handshake arriving late finds nobody to answer.
    // With the session gone, only the throw is left.
    if (guard)
        openFailed(late);
    throw late;
}

void SpeechSession::opened()
{
    if (auto opening = std::exchange(m_opening, std::nullopt))
        opening->resolve(true);
}

void SpeechSession::openFailed(const DeepgramError& error)
{
    auto opening = std::exchange(m_opening, std::nullopt);
    // An open that is already settled keeps its outcome, and its socket stays open.
    if (!opening)
        return;
    closeSocket(QWebSocketProtocol::CloseCodeNormal);
    opening->fail(std::make_exception_ptr(error));
}

void SpeechSession::send(QByteArray pcm16Audio)
{
    // Queued even on the object's own thread, so chunks keep their order and a finish called after
    // the last chunk is handled after it. The cancelled flag is read when the chunk's turn comes,
    // not at the call.
    QMetaObject::invokeMethod(
        this,
        [this, chunk = std::move(pcm16Audio)]() mutable {
            if (!m_cancelled)
                audio(std::move(chunk));
        },
        Qt::QueuedConnection);
}

QCoro::Task<QString> SpeechSession::finish()
{
    QPointer guard(this);
    const OneShot<QString> answer;
    QMetaObject::invokeMethod(this, [this, answer] { beginFinish(answer); }, Qt::QueuedConnection);
    auto wait = [answer]() -> QCoro::Task<QString> { co_return co_await answer; };
    auto limited = Deadline::first(m_dependencies.sleeper, m_timing.finish, std::move(wait));
    std::optional<QString> transcript = co_await limited;
    if (transcript)
        co_return std::move(*transcript);
    // The service did not answer in time: what was heard so far is the
    // transcript.
    if (!guard)
        co_return QString();
    const QString heard = transcriptSoFar();
    // The wait is over, so the text goes back as the return value; this call is still needed to
    // close the socket and clear m_finishing.
    answerFinish(heard);
    co_return heard;
}

void SpeechSession::beginFinish(OneShot<QString> answer)
{
    // A session answers one finish; a second one gets nothing to wait for.
    if (m_finishBegun) {
        answer.resolve(QString());
        return;
    }
    m_finishBegun = true;
    m_finishing = answer;
    // A cancel that came first found no finish to answer, so this one is answered here at once
    // with an empty transcript.
    if (m_cancelled)
        answerFinish(QString());
    else
        finishRequested();
}

void SpeechSession::answerFinish(const QString& transcript)
{
    settleFinish(transcript);
}

void SpeechSession::failFinish(const DeepgramError& error)
{
    settleFinish(error);
}

void SpeechSession::settleFinish(const std::variant<QString, DeepgramError>& answer)
{
    // A late transcript or failure finds the field empty and changes nothing.
    auto finishing = std::exchange(m_finishing, std::nullopt);
    if (!finishing)
        return;
    // Closed before the waiter resumes: whatever it does next, the service
    // already knows the session is over.
    closeSocket(QWebSocketProtocol::CloseCodeNormal);
    if (const auto* transcript = std::get_if<QString>(&answer))
        finishing->resolve(*transcript);
    else
        finishing->fail(std::make_exception_ptr(std::get<DeepgramError>(answer)));
}

void SpeechSession::cancel()
{
    QMetaObject::invokeMethod(this, [this] { cancelNow(); }, Qt::QueuedConnection);
}

void SpeechSession::cancelNow()
{
    if (m_cancelled)
        return;
    // Comes before answerFinish, which closes with the normal code: that second close finds
    // m_closed set, so the service sees only "going away".
    closeSocket(QWebSocketProtocol::CloseCodeGoingAway);
    m_cancelled = true;
    if (auto opening = std::exchange(m_opening, std::nullopt))
        opening->fail(std::make_exception_ptr(DeepgramError::cancelled()));
    answerFinish(QString());
}

void SpeechSession::closeSocket(QWebSocketProtocol::CloseCode code)
{
    if (m_closed)
        return;
    // Set before closing() runs, so that a close asked for from inside it returns at once.
    m_closed = true;
    closing();
    m_socket.close(code);
}

} // namespace velkin
