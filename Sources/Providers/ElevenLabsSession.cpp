/*
 * Connects a socket to an ElevenLabsTurn, which holds the session's state and decides what happens
 * next. Audio and the finish request pass through the turn on their way out; messages and socket
 * failures pass through it on their way in. When the turn returns an outcome, end answers or fails
 * the waiting finish.
 */
#include "Providers/ElevenLabsSession.h"

#include "Core/Support/Overloaded.h"

#include <QNetworkRequest>

namespace velkin {

namespace {

DeepgramError refused(const QString& text)
{
    return DeepgramError(QStringLiteral("ElevenLabs: ") + text);
}

} // namespace

ElevenLabsSession::ElevenLabsSession(Dependencies dependencies)
    : SpeechSession(std::move(dependencies), { openTimeout, finishTimeout })
{
}

QCoro::Task<void> ElevenLabsSession::open()
{
    const Dependencies& given = dependencies();
    // The token travels in the address only; no header is added.
    return openSocket(QNetworkRequest(ElevenLabsRealtime::websocketURL(given.service, given.token, given.options)),
        QStringLiteral("ElevenLabs didn't start the session in time"));
}

void ElevenLabsSession::received(const QString& message)
{
    const std::optional<ElevenLabsRealtime::Message> parsed = ElevenLabsRealtime::parse(message);
    if (!parsed)
        return;
    // The opening is told of a failure here and the turn below, since either the opening or the
    // finish may be waiting.
    if (const auto* failure = std::get_if<ElevenLabsRealtime::Failure>(&*parsed))
        openFailed(refused(failure->text));
    else if (std::holds_alternative<ElevenLabsRealtime::Started>(*parsed))
        opened();
    if (const ElevenLabsTurn::Outcome outcome = m_turn.received(*parsed))
        end(*outcome);
}

void ElevenLabsSession::socketFailed(const QString& description)
{
    openFailed(DeepgramError(QStringLiteral("ElevenLabs connection failed: ") + description));
    if (const ElevenLabsTurn::Outcome outcome = m_turn.failed(description))
        end(*outcome);
}

void ElevenLabsSession::audio(QByteArray chunk)
{
    // With chunks A, B and C, A is sent when B arrives and B when C arrives; C stays held for the
    // finish.
    if (const std::optional<QByteArray> previous = m_turn.hold(std::move(chunk)))
        socket().sendText(ElevenLabsRealtime::audioMessage(*previous, false));
}

void ElevenLabsSession::finishRequested()
{
    // After a commit the finish stays open until received or socketFailed brings an outcome. An
    // Answer or Refusal ends it at once; the generic lambda takes both, as each converts to
    // Ending.
    std::visit(Overloaded {
                   [this](const ElevenLabsTurn::Commit& commit) {
                       socket().sendText(ElevenLabsRealtime::audioMessage(commit.chunk, true));
                   },
                   [this](const auto& ending) { end(ending); },
               },
        m_turn.requestFinish());
}

void ElevenLabsSession::end(const ElevenLabsTurn::Ending& ending)
{
    std::visit(Overloaded {
                   [this](const ElevenLabsTurn::Answer& answer) { answerFinish(answer.text); },
                   [this](const ElevenLabsTurn::Refusal& refusal) { failFinish(refused(refusal.text)); },
               },
        ending);
}

} // namespace velkin
