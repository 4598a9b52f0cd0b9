#include "Session/InteractionCoordinator.h"

#include "Core/Annotations/AnnotationBuilder.h"
#include "Core/Conversation/ResponseTagParser.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QScopeGuard>

namespace velkin {

// Streams a reply into the chat and into speech. A failed stream still lets
// the sentences already received be heard, then says the error line.
QCoro::Task<bool> InteractionCoordinator::streamReply(VoiceTurn& turn, LanguageModelRequest request)
{
    QPointer guard(this);
    auto reading = readStream(turn, std::move(request));
    const StreamEnd end = co_await reading;
    if (!guard)
        co_return false;
    if (end == StreamEnd::Failed) {
        co_await waitForSpeechTask(turn);
        if (guard)
            co_await fail(turn);
    }
    co_return end == StreamEnd::Complete;
}

QCoro::Task<InteractionCoordinator::StreamEnd> InteractionCoordinator::readStream(VoiceTurn& turn,
    LanguageModelRequest request)
{
    // The speech task runs beside the stream; the item queue is the only
    // channel between them, so sentences and drawings keep the reply's order.
    ReplyItemQueue items;
    const auto finishItems = qScopeGuard([items]() mutable { items.finish(); });
    m_drewForCurrentTurn = false;
    m_lastTraceEnd.reset();
    turn.speechTask = SharedTask<bool>(
        speakItems(items, turn.isMuted, turn.isSilent, turn.speech, turn.captures, turn.cancel));
    ResponseStream cutter;
    turn.reply.clear();

    QPointer guard(this);
    const auto provider = m_dependencies.makeLanguageModelProvider();
    auto stream = provider->streamResponse(std::move(request));
    std::exception_ptr failure;
    try {
        auto piece = co_await stream.begin();
        while (piece != stream.end()) {
            if (!guard || turn.isCancelled())
                co_return StreamEnd::Cancelled;
            turn.reply += *piece;
            if (turn.assistantMessageID && turn.chatID && store())
                store()->updateAssistantMessage(*turn.assistantMessageID, *turn.chatID,
                    ResponseTagParser::displayText(turn.reply));
            for (auto& item : cutter.feed(*piece))
                items.push(std::move(item));
            co_await ++piece;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // A stream that ends or fails once its turn was cancelled was cut short.
    if (!guard || turn.isCancelled())
        co_return StreamEnd::Cancelled;
    if (failure) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Model failed: %1").arg(errorText(failure));
        co_return StreamEnd::Failed;
    }
    // A stream that ends without a word (every event unreadable, or none
    // sent) answered nothing: that is a failed reply, not an empty one.
    if (Text::trimmedWhitespaceAndNewlines(turn.reply).isEmpty()) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Model failed: the reply had no text");
        co_return StreamEnd::Failed;
    }
    auto finished = cutter.finish();
    for (auto& item : finished.items)
        items.push(std::move(item));
    turn.trailingTags = std::move(finished.trailing);
    co_return StreamEnd::Complete;
}

// Speaks the reply's sentences one after another, each synthesised while
// the ones before it play, and traces its drawings once the words before
// them have been heard. False when a sentence could not be synthesised
// while speech was on.
QCoro::Task<bool> InteractionCoordinator::speakItems(ReplyItemQueue items, bool isMuted, bool isSilent,
    std::shared_ptr<SpeechSynthesisProvider> speech, QList<DisplayCapture> captures, CancelToken cancel)
{
    QPointer guard(this);
    bool hasStopped = false;
    bool hasFailed = false;
    bool showsSpeaking = false;
    while (true) {
        auto next = items.next();
        const auto item = co_await next;
        if (!item || !guard || cancel.isCancelled())
            break;
        if (const auto* draw = std::get_if<ResponseItem::Draw>(&item->value)) {
            const auto annotations = AnnotationBuilder::annotations({ ResponseTag { draw->tag } }, captures);
            if (annotations.isEmpty())
                continue;
            co_await m_dependencies.audioPlayer.waitUntilFinished();
            if (!guard || cancel.isCancelled())
                break;
            setActivity(BuddyMode::drawing());
            auto drawing = m_dependencies.overlay.draw(annotations.first());
            co_await drawing;
            if (!guard || cancel.isCancelled())
                break;
            m_drewForCurrentTurn = true;
            m_lastTraceEnd = m_dependencies.clock.now();
            setState(SessionState::thinking());
            setActivity(BuddyMode::thinking());
            showsSpeaking = false;
            continue;
        }
        // Once a sentence failed, the rest of the reply stays silent.
        if (hasStopped || isMuted || isSilent)
            continue;
        const QString& sentence = std::get<ResponseItem::Sentence>(item->value).text;
        std::optional<QByteArray> audio;
        try {
            auto synthesis = speech->synthesize(sentence);
            audio = co_await synthesis;
        } catch (...) {
            qCCritical(Log::session()).noquote()
                << QStringLiteral("TTS failed: %1").arg(errorText(std::current_exception()));
        }
        if (!guard)
            break;
        if (!audio) {
            hasStopped = true;
            hasFailed = true;
            continue;
        }
        if (cancel.isCancelled())
            break;
        if (!showsSpeaking) {
            setState(SessionState::speaking());
            setActivity(BuddyMode::speaking());
            showsSpeaking = true;
        }
        m_dependencies.audioPlayer.enqueue(*audio);
    }
    co_return !hasFailed;
}

QCoro::Task<bool> InteractionCoordinator::waitForSpeechTask(VoiceTurn& turn)
{
    if (!turn.speechTask)
        co_return true;
    const auto speechTask = *turn.speechTask;
    co_return co_await speechTask;
}

// The reply is heard to its end before anything takes over the screen or
// the speaker. False when the turn was cancelled meanwhile.
QCoro::Task<bool> InteractionCoordinator::waitUntilHeard(VoiceTurn& turn)
{
    QPointer guard(this);
    co_await waitForSpeechTask(turn);
    if (!guard)
        co_return false;
    co_await m_dependencies.audioPlayer.waitUntilFinished();
    co_return guard && !turn.isCancelled();
}

} // namespace velkin
