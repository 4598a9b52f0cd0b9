/*
 * Speaks Deepgram's messages on top of SpeechSession, which owns the socket and the waiting.
 * Results feed the accumulator, whose composed transcript answers a finish. A failure that comes
 * while nothing waits is kept in m_failure, so that a later finish is answered at once.
 */
#include "Providers/DeepgramSession.h"

#include "Core/JSON/JSONText.h"
#include "Providers/DeepgramMessageParser.h"
#include "Providers/DeepgramURLBuilder.h"

namespace velkin {

DeepgramSession::DeepgramSession(Dependencies dependencies)
    : SpeechSession(std::move(dependencies), { openTimeout, finishTimeout })
{
}

QCoro::Task<void> DeepgramSession::open()
{
    const Dependencies& given = dependencies();
    // The message derives its limit from the constant: 60000 milliseconds read as 60 seconds.
    return openSocket(DeepgramURLBuilder::socketRequest(given.service, given.token, given.options),
        QStringLiteral("Deepgram connection failed: the service did not answer within %1 seconds")
            .arg(std::chrono::duration_cast<std::chrono::seconds>(openTimeout).count()));
}

void DeepgramSession::received(const QString& message)
{
    const std::optional<DeepgramResult> result = DeepgramMessageParser::parse(message);
    if (!result)
        return;
    // Applied before the finish is answered, so that the transcript includes the text of this very
    // result.
    m_accumulator.apply(*result);
    if (DeepgramMessageParser::resolvesFinish(*result, m_awaitingFinal))
        answerFinish(m_accumulator.composedTranscript());
}

void DeepgramSession::socketFailed(const QString& description)
{
    if (isOpening()) {
        openFailed(DeepgramError(QStringLiteral("Deepgram connection failed: ") + description));
        return;
    }
    if (isAwaitingFinish()) {
        answerAfterFailure(description);
        return;
    }
    // The first failure is kept, since later ones may only follow from it.
    if (!m_failure)
        m_failure = description;
}

void DeepgramSession::audio(QByteArray chunk)
{
    socket().sendBinary(chunk);
}

void DeepgramSession::finishRequested()
{
    // A dead connection has no answer to wait for.
    if (m_failure) {
        answerAfterFailure(*m_failure);
        return;
    }
    sendControl(u"Finalize");
    // Until this is set, a result marked as from_finalize adds its text but answers no finish.
    m_awaitingFinal = true;
}

void DeepgramSession::answerAfterFailure(const QString& description)
{
    // Text already heard outweighs the failure: the finish fails only when the transcript is
    // empty.
    const QString heard = m_accumulator.composedTranscript();
    if (heard.isEmpty())
        failFinish(DeepgramError(QStringLiteral("Deepgram connection failed: ") + description));
    else
        answerFinish(heard);
}

void DeepgramSession::closing()
{
    sendControl(u"CloseStream");
}

void DeepgramSession::sendControl(QStringView type)
{
    socket().sendText(QString::fromUtf8(JSONText::write(JSONValue::object({ { QStringLiteral("type"), type } }))));
}

} // namespace velkin
