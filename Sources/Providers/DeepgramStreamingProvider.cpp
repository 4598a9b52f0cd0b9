#include "Providers/DeepgramStreamingProvider.h"

#include "Providers/DeepgramSession.h"
#include "Providers/DeepgramTokenClient.h"
#include "Providers/ElevenLabsSession.h"

namespace velkin {

namespace {

template<typename Session>
QCoro::Task<std::shared_ptr<TranscriptionSession>> opened(SpeechSession::Dependencies dependencies)
{
    // Dropped on failure, which closes whatever the opening left open.
    const std::shared_ptr<Session> session = SpeechSession::make<Session>(std::move(dependencies));
    co_await session->open();
    co_return session;
}

} // namespace

DeepgramStreamingProvider::DeepgramStreamingProvider(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(std::move(config))
{
}

QCoro::Task<std::shared_ptr<TranscriptionSession>> DeepgramStreamingProvider::startSession()
{
    // Copied before the first suspension: the provider may be a temporary.
    const Dependencies given = m_dependencies;
    const Config config = m_config;
    const HTTPRequest request = DeepgramTokenClient::tokenRequest(given.transport->baseURL(), given.purpose);
    const HTTPLoaded answer = co_await given.transport->data(request);
    const SpeechToken token = DeepgramTokenClient::speechToken(answer.body, answer.response.status);
    // Named first: GCC 12 destroys a braced temporary of a co_await
    // expression twice.
    SpeechSession::Dependencies session { given.sleeper, config.deepgram, token.token, given.options };
    if (token.provider == SpeechProvider::ElevenLabs) {
        session.service = config.elevenLabs;
        auto opening = opened<ElevenLabsSession>(std::move(session));
        co_return co_await opening;
    }
    auto opening = opened<DeepgramSession>(std::move(session));
    co_return co_await opening;
}

} // namespace velkin
