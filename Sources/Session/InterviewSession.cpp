/*
 * Holds an interview by voice or typing and turns it into notes. start speaks the opening, then
 * each answer goes through turn, which leads to a model reply, a repeated request, a skip or
 * giving up; a reply returns to the answer prompt or goes on to wrapUp. m_status gates the input,
 * so an answer is accepted only while one is asked for. cancel raises m_generation, and coroutines
 * compare their own number with it after waiting, which keeps an old run from speaking or changing
 * the state of a new one.
 */
#include "Session/InterviewSession.h"

#include "Core/Conversation/SentenceChunker.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"
#include "Core/Support/Text.h"
#include "Core/Tour/InterviewCopy.h"
#include "Core/Tour/InterviewRules.h"
#include "Core/Tour/InterviewTiming.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

using Status = InterviewStatus;
using Voice = SharedTask<std::optional<QByteArray>>;

// Rounds to whole milliseconds: 0.3506 s becomes 350.6 and then 351. Cancelling `wake` is meant to
// cut the pause short, so callers check their run again afterwards.
QCoro::Task<void> pauseFor(Sleeper* sleeper, double seconds, CancelToken wake)
{
    auto sleeping = sleeper->sleep(std::chrono::milliseconds(std::llround(seconds * 1000)), wake);
    co_await sleeping;
}

// Finished before it is handed over, so speak finds the end after the last line and does not wait
// for more.
ReplyItemQueue queueOf(const QStringList& lines)
{
    ReplyItemQueue queue;
    for (const QString& line : lines)
        queue.push({ ResponseItem::Sentence { line } });
    queue.finish();
    return queue;
}

QString lineOf(const ResponseItem& item)
{
    const auto* sentence = std::get_if<ResponseItem::Sentence>(&item.value);
    return sentence ? sentence->text : QString();
}

// flush brings out what feed kept back as incomplete, so a closing without a final full stop does
// not lose its last words.
QStringList sentencesIn(const QString& text)
{
    SentenceChunker chunker;
    QStringList sentences = chunker.feed(text);
    if (std::optional<QString> rest = chunker.flush())
        sentences.append(*rest);
    return sentences;
}

// The audio of a line, started at once; none when muted (no provider) or
// when synthesis fails, and the line is then read instead.
Voice voiceOf(std::shared_ptr<SpeechSynthesisProvider> speech, QString line)
{
    // Provider and line are captured by value, because the task goes on after the caller has moved
    // on: speak reuses its `line` variable.
    return Voice::start([speech, line]() -> QCoro::Task<std::optional<QByteArray>> {
        std::optional<QByteArray> audio;
        if (!speech)
            co_return audio;
        try {
            auto synthesis = speech->synthesize(line);
            audio = co_await synthesis;
        } catch (...) {
            audio.reset();
        }
        co_return audio;
    });
}

// The closing and notes of a conversation; none when the request fails
// (logged) or `stop` is cancelled meanwhile.
QCoro::Task<std::optional<WrapUp>> writeWrapUp(std::shared_ptr<LanguageModelProvider> model,
    LanguageModelRequest request, CancelToken stop)
{
    QString text;
    std::exception_ptr failure;
    try {
        auto stream = model->streamResponse(std::move(request));
        auto piece = co_await stream.begin();
        while (piece != stream.end() && !stop.isCancelled()) {
            text += *piece;
            co_await ++piece;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Tested before the failure, so a stream that broke off because of the cancel is not logged as
    // an error.
    if (stop.isCancelled())
        co_return std::nullopt;
    if (failure) {
        qCCritical(Log::session()).noquote() << QStringLiteral("Interview wrap-up failed: %1").arg(errorText(failure));
        co_return std::nullopt;
    }
    co_return InterviewPrompt::parseWrapUp(text);
}

} // namespace

InterviewSession::InterviewSession(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

InterviewSession::~InterviewSession()
{
    // The microphone's callbacks reach this object from the audio thread.
    if (m_isListening)
        m_dependencies.microphone.stop();
}

void InterviewSession::start(EventSink events)
{
    // Must come first: it ends the earlier run, clears the sink that is set next, and raises the
    // generation that is read below.
    cancel();
    m_sink = std::move(events);
    m_history.clear();
    m_replies = 0;
    m_failures = 0;
    const int generation = m_generation;
    // Set and told directly, not through moveTo: cancel has already left this same status behind,
    // and moveTo stays silent when nothing changes, so the new sink would not hear of it.
    m_status = Status { Status::GettingReady {} };
    tell(generation, { InterviewEvent::Status { m_status } });
    tell(generation, { InterviewEvent::Typing { true } });
    detach(opening(generation), this, Log::session());
}

void InterviewSession::cancel()
{
    // From here on, coroutines of the old run find their number out of date and stop at their next
    // check.
    ++m_generation;
    m_run.cancel();
    // A cancelled token stays cancelled, so the next run needs a new one or its pauses would end
    // at once.
    m_run = CancelToken();
    stopListening();
    m_dependencies.audioPlayer.stopImmediately();
    m_dependencies.setActivity(BuddyMode::followingCursor());
    // The sink is dropped without a last event; whoever cancels gets no Finished.
    m_sink = nullptr;
    m_status = Status { Status::GettingReady {} };
}

void InterviewSession::handleHotkey(HotkeyEvent event)
{
    if (event == HotkeyEvent::Pressed) {
        if (m_status != Status { Status::AnswerPrompt {} })
            return;
        m_pressedAt = m_dependencies.clock.now();
        beginListening(false);
        return;
    }
    // Only listening that began with the key ends on its release. Listening begun by a click
    // carries true and is left alone.
    if (m_status != Status { Status::Listening { false } })
        return;
    if (InterviewRules::isHeldLongEnough(m_pressedAt, m_dependencies.clock.now(), m_dependencies.minimumHoldSeconds)) {
        finishListening();
        return;
    }
    // A tap, not an answer.
    stopListening();
    m_dependencies.setActivity(BuddyMode::followingCursor());
    moveTo(Status { Status::AnswerPrompt {} });
}

void InterviewSession::perform(const InterviewAction& action)
{
    // The same pill starts and ends an answer. It does not end listening that the hotkey began.
    if (std::holds_alternative<InterviewAction::PillClicked>(action.value)) {
        if (m_status == Status { Status::AnswerPrompt {} })
            beginListening(true);
        else if (m_status == Status { Status::Listening { true } })
            finishListening();
        return;
    }
    // Anything but a pill click has to be Typed here, because std::get throws on another
    // alternative.
    const QString answer = Text::trimmedWhitespaceAndNewlines(std::get<InterviewAction::Typed>(action.value).text);
    if (m_status != Status { Status::AnswerPrompt {} } || answer.isEmpty())
        return;
    const int generation = m_generation;
    // Moved on before the turn is started, so a second answer sent right after this one fails the
    // status test above.
    moveTo(Status { Status::Thinking {} }, generation);
    detach(turn(answer, std::nullopt, generation), this, Log::session());
}

// The sink may cancel the run from inside the call.
void InterviewSession::tell(int generation, const InterviewEvent& event)
{
    if (!isCurrent(generation) || !m_sink)
        return;
    // Called through a copy, because a cancel from inside sets m_sink to null and would destroy
    // the function while it is running.
    const EventSink sink = m_sink;
    sink(event);
}

void InterviewSession::moveTo(const InterviewStatus& status, int generation)
{
    if (isCurrent(generation))
        moveTo(status);
}

void InterviewSession::moveTo(const InterviewStatus& status)
{
    if (m_status == status)
        return;
    // Stored before it is told, so a sink that calls back into the session meets the new status.
    m_status = status;
    tell(m_generation, { InterviewEvent::Status { status } });
}

void InterviewSession::beginListening(bool byClick)
{
    const int generation = m_generation;
    moveTo(Status { Status::Listening { byClick } }, generation);
    m_dependencies.setActivity(BuddyMode::listening());
    // The microphone starts at once; what it hears before the session opens
    // is held for it.
    m_audio = SessionAudio::make();
    m_opening = Opening(m_audio->open(m_dependencies.makeTranscriptionProvider(), m_dependencies.sleeper));
    // Both callbacks are passed from the audio thread to the main one. The chunk also carries the
    // generation, so that sound from an earlier run is not added to a later answer.
    auto onChunk = m_relay.toMain<QByteArray>([this, generation](QByteArray chunk) { received(chunk, generation); });
    auto onLevel = m_relay.toMain<double>([this](double level) {
        if (m_isListening)
            m_dependencies.setAudioLevel(level);
    });
    try {
        m_dependencies.microphone.start(std::move(onChunk), std::move(onLevel));
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Interview mic failed: %1").arg(errorText(std::current_exception()));
        // m_isListening is still false here, so this drops the session without stopping a
        // microphone that did not start.
        stopListening();
        moveTo(Status { Status::Thinking {} }, generation);
        m_dependencies.setActivity(BuddyMode::thinking());
        // Bubbles are cleared on this path because no turn has run to do it.
        detach(countFailure(generation, true), this, Log::session());
        return;
    }
    m_isListening = true;
}

void InterviewSession::received(const QByteArray& chunk, int generation)
{
    if (m_isListening && isCurrent(generation) && m_audio)
        m_audio->take(chunk);
}

// Throws the recording away, whereas finishListening keeps it for the turn. It can be called when
// nothing is being recorded; the microphone is then left alone.
void InterviewSession::stopListening()
{
    m_opening.reset();
    if (m_audio) {
        m_audio->drop();
        m_audio.reset();
    }
    if (!m_isListening)
        return;
    m_isListening = false;
    m_dependencies.microphone.stop();
    m_dependencies.setAudioLevel(0);
}

// The session stays open for the turn, which reads its transcript.
void InterviewSession::finishListening()
{
    m_dependencies.microphone.stop();
    // The last words are still on their way from the audio thread.
    m_relay.drain();
    // Cleared only after the drain, since received refuses chunks as soon as this is false and the
    // end of the answer would be lost.
    m_isListening = false;
    m_dependencies.setAudioLevel(0);
    const int generation = m_generation;
    moveTo(Status { Status::Thinking {} }, generation);
    detach(turn(std::nullopt, m_opening, generation), this, Log::session());
}

QCoro::Task<void> InterviewSession::opening(int generation)
{
    QPointer guard(this);
    auto speaking = speak(queueOf(InterviewCopy::opening()), generation, m_run);
    co_await speaking;
    // After a cancel speak returns early, and the generation passed here turns the move into
    // nothing.
    if (guard)
        moveTo(Status { Status::AnswerPrompt {} }, generation);
}

// Handles one answer from start to end. A typed answer comes without an opening; for a spoken one
// the transcript is read from the opened session, and a failure there leaves `answer` empty for
// classify to judge.
QCoro::Task<void> InterviewSession::turn(std::optional<QString> typed, std::optional<Opening> opening, int generation)
{
    QPointer guard(this);
    moveTo(Status { Status::Thinking {} }, generation);
    m_dependencies.setActivity(BuddyMode::thinking());
    tell(generation, { InterviewEvent::ClearBubbles {} });
    // Runs beside the end of the transcription, so that what follows comes
    // at least this long after the answer.
    const SharedTask<void> clearing(pauseFor(&m_dependencies.sleeper, InterviewTiming::stackClear, m_run));

    std::optional<QString> answer = typed;
    if (!typed && opening) {
        std::exception_ptr failure;
        try {
            const std::shared_ptr<TranscriptionSession> session = co_await *opening;
            auto finishing = session->finish();
            answer = co_await finishing;
        } catch (...) {
            failure = std::current_exception();
        }
        // A dropped session belongs to a cancelled run, which says nothing.
        if (failure && guard && isCurrent(generation))
            qCCritical(Log::session()).noquote()
                << QStringLiteral("Interview transcription failed: %1").arg(errorText(failure));
    }
    co_await clearing;
    if (!guard || !isCurrent(generation))
        co_return;
    // Released only after the check above, because a newer run may by now keep its own audio in
    // these members.
    if (!typed) {
        m_opening.reset();
        m_audio.reset();
    }

    // Only Missing counts towards giving up; Empty asks again and leaves m_failures as it was.
    // Neither clears the bubbles, as that was done at the top of this turn.
    switch (InterviewRules::classify(answer)) {
    case InterviewRules::Answer::Missing: {
        auto counting = countFailure(generation, false);
        co_await counting;
        break;
    }
    case InterviewRules::Answer::Empty: {
        auto saying = missed(generation, false);
        co_await saying;
        break;
    }
    case InterviewRules::Answer::Skip: {
        auto skipping = skip(generation);
        co_await skipping;
        break;
    }
    case InterviewRules::Answer::Reply: {
        tell(generation, { InterviewEvent::Typing { true } });
        auto replying = reply(Text::trimmedWhitespaceAndNewlines(*answer), generation);
        co_await replying;
        break;
    }
    }
}

// The reply is spoken sentence by sentence while it streams; the done
// marker is never spoken, shown or kept.
QCoro::Task<void> InterviewSession::reply(QString answer, int generation)
{
    QPointer guard(this);
    LanguageModelRequest request {
        .systemPrompt = InterviewPrompt::system(m_dependencies.appName),
        .history = m_history,
        .images = {},
        .userText = answer,
        .purpose = ChatPurpose::newOnboarding(),
    };
    const std::shared_ptr<LanguageModelProvider> model = m_dependencies.makeLanguageModelProvider();
    ReplyItemQueue sentences;
    // A token of its own, because a failed model must silence this reply without cancelling the
    // run, which still has to say that something went wrong.
    const CancelToken stopSpeaking;
    const SharedTask<void> speaking(speak(sentences, generation, stopSpeaking));
    // Each sentence is cleaned before it is queued. One that held nothing but the marker comes out
    // empty and is left out, so no blank bubble appears.
    auto pass = [&sentences](const QString& sentence) {
        const QString cleaned = InterviewPrompt::parseReply(sentence).text;
        if (!cleaned.isEmpty())
            sentences.push({ ResponseItem::Sentence { cleaned } });
    };

    SentenceChunker chunker;
    QString whole;
    std::exception_ptr failure;
    try {
        auto stream = model->streamResponse(std::move(request));
        auto piece = co_await stream.begin();
        while (piece != stream.end() && guard && isCurrent(generation)) {
            whole += *piece;
            for (const QString& sentence : chunker.feed(*piece))
                pass(sentence);
            co_await ++piece;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure || !guard || !isCurrent(generation)) {
        // Needed on this path too: speak may be waiting for the next sentence and would otherwise
        // never see the end of the queue.
        sentences.finish();
        stopSpeaking.cancel();
        if (!guard || !isCurrent(generation))
            co_return;
        qCCritical(Log::session()).noquote() << QStringLiteral("Interview model failed: %1").arg(errorText(failure));
        m_dependencies.audioPlayer.stopImmediately();
        // Waits for the old speaker to end, so that its events do not mix with those of the line
        // spoken next.
        co_await speaking;
        if (!guard || !isCurrent(generation))
            co_return;
        // Clears first, since part of the broken reply may already be on the screen.
        auto counting = countFailure(generation, true);
        co_await counting;
        co_return;
    }

    if (std::optional<QString> rest = chunker.flush())
        pass(*rest);
    sentences.finish();
    co_await speaking;
    if (!guard || !isCurrent(generation))
        co_return;
    // The whole text is parsed once more to learn whether the reply is marked as done. No text and
    // no marker counts as a failure; a marker alone is a valid end.
    const InterviewReply parsed = InterviewPrompt::parseReply(whole);
    if (parsed.text.isEmpty() && !parsed.isDone) {
        auto counting = countFailure(generation, true);
        co_await counting;
        co_return;
    }
    // Reached only by a complete exchange, so a failed answer is neither sent with later requests
    // nor part of the notes.
    m_history.append({ answer, parsed.text });
    // Failures count only in a row: one failure, a good reply and another failure leave the count
    // at 1.
    m_failures = 0;
    ++m_replies;
    if (!InterviewRules::wrapsUpAfter(parsed, m_replies)) {
        moveTo(Status { Status::AnswerPrompt {} }, generation);
        co_return;
    }
    auto wrapping = wrapUp(generation);
    co_await wrapping;
}

// Each line shows once its audio is queued, and stays until it has played,
// or for its reading time when it has none; the next line's audio is made
// meanwhile.
QCoro::Task<void> InterviewSession::speak(ReplyItemQueue lines, int generation, CancelToken stop)
{
    QPointer guard(this);
    const bool muted = m_dependencies.isSpeechMuted();
    const std::shared_ptr<SpeechSynthesisProvider> speech = muted ? nullptr : m_dependencies.makeSpeechProvider();
    // Nothing is announced until a first line exists. A queue that ends empty returns without a
    // single event.
    auto firstItem = lines.next();
    const std::optional<ResponseItem> first = co_await firstItem;
    if (!first)
        co_return;
    QString line = lineOf(*first);
    Voice voice = voiceOf(speech, line);
    bool isFirst = true;
    // Works one line ahead. With lines A, B and C, A is queued and shown, B's audio is started
    // while A plays, and B is shown only after A has finished; then C is fetched in the same way.
    for (;;) {
        const std::optional<QByteArray> audio = co_await voice;
        if (!guard || !isCurrent(generation) || stop.isCancelled())
            co_return;
        // True in the first round only, so the typing sign goes away and the status changes
        // exactly when the first line is ready.
        if (std::exchange(isFirst, false)) {
            tell(generation, { InterviewEvent::Typing { false } });
            moveTo(Status { Status::Speaking {} }, generation);
            tell(generation, { InterviewEvent::Speaking { true } });
            m_dependencies.setActivity(BuddyMode::speaking());
        }
        if (audio) {
            m_dependencies.setActivity(BuddyMode::speaking());
            m_dependencies.audioPlayer.enqueue(*audio);
        }
        tell(generation, { InterviewEvent::Bubble { line } });

        auto nextItem = lines.next();
        const std::optional<ResponseItem> next = co_await nextItem;
        if (!guard || !isCurrent(generation) || stop.isCancelled())
            co_return;
        std::optional<Voice> nextVoice;
        if (next)
            nextVoice = voiceOf(speech, lineOf(*next));
        if (audio) {
            auto playing = m_dependencies.audioPlayer.waitUntilFinished();
            co_await playing;
        } else {
            // Uses `stop`, not m_run, so that a reply whose model failed does not sit out its
            // reading time.
            auto reading = pauseFor(&m_dependencies.sleeper, InterviewTiming::readingTime(line), stop);
            co_await reading;
        }
        if (!guard || !isCurrent(generation) || stop.isCancelled())
            co_return;
        if (!next)
            break;
        line = lineOf(*next);
        voice = *nextVoice;
    }
    // Reached only when the lines have run out; the early returns above skip these two steps.
    tell(generation, { InterviewEvent::Speaking { false } });
    m_dependencies.setActivity(BuddyMode::followingCursor());
}

QCoro::Task<void> InterviewSession::say(QStringList lines, int generation, bool clearing)
{
    QPointer guard(this);
    if (clearing) {
        tell(generation, { InterviewEvent::ClearBubbles {} });
        auto pausing = pauseFor(&m_dependencies.sleeper, InterviewTiming::stackClear, m_run);
        co_await pausing;
        if (!guard)
            co_return;
    }
    // Checked before m_run is read: after a cancel that member already holds another run's token.
    if (!isCurrent(generation))
        co_return;
    auto speaking = speak(queueOf(lines), generation, m_run);
    co_await speaking;
}

// Asks for the answer again and reopens the prompt. On its own it does not touch the failure
// count, which is why an empty answer can come straight here.
QCoro::Task<void> InterviewSession::missed(int generation, bool clearing)
{
    QPointer guard(this);
    auto saying = say({ InterviewCopy::missed() }, generation, clearing);
    co_await saying;
    if (guard)
        moveTo(Status { Status::AnswerPrompt {} }, generation);
}

// Failures in a row: the first ones ask again, the last gives up without a
// wrap-up.
QCoro::Task<void> InterviewSession::countFailure(int generation, bool clearing)
{
    QPointer guard(this);
    ++m_failures;
    if (!InterviewRules::givesUpAfter(m_failures)) {
        auto asking = missed(generation, clearing);
        co_await asking;
        co_return;
    }
    auto saying = say({ InterviewCopy::giveUp() }, generation, clearing);
    co_await saying;
    if (guard)
        finish(false, generation);
}

QCoro::Task<void> InterviewSession::skip(int generation)
{
    QPointer guard(this);
    // Passed as a copy, because a new start clears m_history while the notes may still be being
    // written. Running it detached keeps the goodbye from waiting for the model.
    if (!m_history.isEmpty())
        detach(saveNotesOfSkipped(m_history), this, Log::session());
    auto saying = say({ InterviewCopy::skipped() }, generation, false);
    co_await saying;
    // Reports no saved notes, since the saving above is not awaited and its result is unknown at
    // this point.
    if (guard)
        finish(false, generation);
}

// Outlives a cancel of the run: what the user already told is kept.
QCoro::Task<void> InterviewSession::saveNotesOfSkipped(QList<ConversationTurn> history)
{
    QPointer guard(this);
    // Gets a token that nobody cancels; with m_run the request would end together with the run.
    auto writing = writeWrapUp(m_dependencies.makeLanguageModelProvider(), wrapUpRequest(history), CancelToken());
    const std::optional<WrapUp> wrap = co_await writing;
    if (!guard || !wrap || wrap->notes.isEmpty())
        co_return;
    auto saving = m_dependencies.saveNotes(wrap->notes);
    co_await saving;
}

// The notes are saved while the closing is spoken.
QCoro::Task<void> InterviewSession::wrapUp(int generation)
{
    QPointer guard(this);
    moveTo(Status { Status::WrappingUp {} }, generation);
    m_dependencies.setActivity(BuddyMode::thinking());
    tell(generation, { InterviewEvent::ClearBubbles {} });
    auto pausing = pauseFor(&m_dependencies.sleeper, InterviewTiming::stackClear, m_run);
    co_await pausing;
    if (!guard || !isCurrent(generation))
        co_return;
    tell(generation, { InterviewEvent::Typing { true } });
    auto writing = writeWrapUp(m_dependencies.makeLanguageModelProvider(), wrapUpRequest(m_history), m_run);
    const std::optional<WrapUp> wrap = co_await writing;
    if (!guard || !isCurrent(generation))
        co_return;

    // A failed request and an empty closing both lead to the fallback, so the interview still ends
    // with spoken words.
    const QString closing = wrap && !wrap->closing.isEmpty() ? wrap->closing : InterviewCopy::fallbackClosing();
    std::optional<SharedTask<bool>> saving;
    if (wrap && !wrap->notes.isEmpty()) {
        // Started before the closing is spoken and awaited after it. The function and the notes
        // are copied into the task, so it does not reach back into the session, and an exception
        // ends as false.
        saving = SharedTask<bool>::start([save = m_dependencies.saveNotes, notes = wrap->notes]() -> QCoro::Task<bool> {
            bool saved = false;
            try {
                auto storing = save(notes);
                saved = co_await storing;
            } catch (...) {
                qCCritical(Log::session()).noquote()
                    << QStringLiteral("Saving the interview's notes failed: %1").arg(errorText(std::current_exception()));
            }
            co_return saved;
        });
    }
    auto speaking = speak(queueOf(sentencesIn(closing)), generation, m_run);
    co_await speaking;
    if (!guard || !isCurrent(generation))
        co_return;
    // Stays false when there was nothing to save, so true means that the store reported success.
    bool saved = false;
    if (saving)
        saved = co_await *saving;
    if (guard)
        finish(saved, generation);
}

void InterviewSession::finish(bool savedNotes, int generation)
{
    // The status goes first. If the sink cancels when it hears Done, the generation has changed
    // and Finished is no longer sent.
    moveTo(Status { Status::Done {} }, generation);
    tell(generation, { InterviewEvent::Finished { savedNotes } });
}

LanguageModelRequest InterviewSession::wrapUpRequest(const QList<ConversationTurn>& history) const
{
    // The conversation goes in as one transcript in the user text, with the history left empty.
    // The opening is added separately because m_history begins with the user's first answer.
    return {
        .systemPrompt = InterviewPrompt::wrapUp(),
        .history = {},
        .images = {},
        .userText = InterviewPrompt::transcript(m_dependencies.appName, InterviewCopy::opening(), history),
        .purpose = ChatPurpose::newOnboarding(),
    };
}

} // namespace velkin
