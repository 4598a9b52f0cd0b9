/*
 * Answers an agent's tool call in stages: find the session by its token, decode the arguments, ask
 * the gate, then perform the action through run(). handle() waits on an InFlight entry in m_calls,
 * not on the action itself, and either the action's result or cancelCalls() resolves that entry.
 * The handler or the session can go away during a wait, so handle() checks its guard and looks the
 * session up again after both waits that precede the action.
 */
#include "Agents/ComputerCallHandler.h"

#include "Core/AppGuides/AppGuideCatalog.h"
#include "Core/Computer/AppMatcher.h"
#include "Core/Computer/ComputerError.h"
#include "Core/Computer/ElementList.h"
#include "Core/Support/CancelledError.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"

#include <QPointer>

namespace velkin {

ComputerCallHandler::ComputerCallHandler(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_guides(AppGuideCatalog::all())
{
}

QCoro::Task<ComputerReply> ComputerCallHandler::handle(ComputerCall call)
{
    // Turns null when the handler is destroyed, which can happen during a co_await below; no
    // member may be touched after one without checking it.
    QPointer guard { this };
    const auto opened = m_dependencies.sessions.session(call.token);
    if (!opened)
        co_return ComputerReply::stopped();
    const auto decoded = ComputerTools::decode(call.tool, call.arguments);
    // A call that doesn't decode is refused before the gate is asked.
    if (const auto* refusal = std::get_if<ComputerToolError>(&decoded))
        co_return ComputerReply::error(refusal->message);

    std::optional<QString> app;
    // Read from the raw arguments, so that one lookup serves all the tools. A call without an
    // "app" goes to the gate with no name.
    if (const auto argument = call.arguments.find(QStringLiteral("app")); argument != call.arguments.end())
        app = argument->second.string();
    const auto name = co_await displayName(app);
    if (!guard)
        co_return ComputerReply::stopped();

    auto session = m_dependencies.sessions.session(call.token);
    if (!session)
        co_return ComputerReply::stopped();
    const bool allowed = co_await m_dependencies.gate.authorize(session->chatID, session->messageID, name);
    if (!guard)
        co_return ComputerReply::stopped();
    // Checked ahead of the gate's answer, so a token closed during the wait is reported as stopped
    // even when the answer was no.
    session = m_dependencies.sessions.session(call.token);
    if (!session)
        co_return ComputerReply::stopped();
    if (!allowed)
        co_return ComputerReply::error(denied.toString());

    // The action runs in a frame of its own; closing the token answers the
    // call without waiting for it.
    const QUuid callID = QUuid::createUuid();
    const QUuid messageID = session->messageID;
    InFlight inFlight;
    // Entered before the action starts, so that cancelCalls() can find it from the first moment.
    // The map, the action and this frame hold copies, which have to share one reply and one cancel
    // token for this to work.
    m_calls[messageID].insert(callID, inFlight);
    auto action = [guard, inFlight, callTo = std::get<ComputerTools::Call>(decoded), tool = call.tool,
                      chatID = session->chatID]() mutable -> QCoro::Task<void> {
        if (!guard)
            co_return;
        ComputerReply result = co_await guard->run(std::move(callTo), tool, chatID, inFlight.cancel);
        inFlight.reply.resolve(std::move(result));
    };
    detach(std::move(action), this, Log::agents());
    ComputerReply answer = co_await inFlight.reply;
    if (guard) {
        // cancelCalls() may have taken the message's calls already, so finding none is normal. An
        // emptied inner hash is removed, or m_calls would keep one for each message served.
        const auto calls = m_calls.find(messageID);
        if (calls != m_calls.end()) {
            calls->remove(callID);
            if (calls->isEmpty())
                m_calls.erase(calls);
        }
    }
    co_return answer;
}

// The name the gate is asked about: the running app's own name when the matcher settles on one,
// otherwise the trimmed text as given. A blank argument counts as no app.
QCoro::Task<std::optional<QString>> ComputerCallHandler::displayName(std::optional<QString> app)
{
    if (!app)
        co_return std::nullopt;
    const QString trimmed = Text::trimmedWhitespace(*app);
    if (trimmed.isEmpty())
        co_return std::nullopt;
    const QList<ComputerApp> running = co_await m_dependencies.driver.apps();
    const auto matched = AppMatcher::match(trimmed, running);
    if (const auto* found = std::get_if<ComputerApp>(&matched))
        co_return found->name;
    co_return trimmed;
}

QCoro::Task<ComputerReply> ComputerCallHandler::run(ComputerTools::Call call, QString tool, QUuid chatID,
    CancelToken cancel)
{
    QPointer guard { this };
    if (std::holds_alternative<ComputerTools::ListApps>(call)) {
        const QList<ComputerApp> apps = co_await m_dependencies.driver.apps(true);
        co_return ComputerReply { ElementList::appsText(apps), std::nullopt, false };
    }
    const ComputerAction action = std::get<ComputerAction>(call);
    try {
        auto performing = m_dependencies.driver.perform(action, ComputerActor::wozzle(chatID), cancel);
        const auto reading = co_await performing;
        if (!guard)
            co_return ComputerReply::stopped();
        // An action may give no reading; the reply is then a short sentence, which names the
        // address if one was opened.
        if (reading) {
            auto guide = m_guides.guide(reading->app, std::nullopt, reading->windowTitle);
            // Guides kept for the voice assistant are not the agents' to read.
            if (guide && guide->buddyOnly)
                guide.reset();
            std::optional<QString> image;
            // The reply carries the image as Base64 text, which is plain ASCII, so fromLatin1()
            // loses nothing.
            if (reading->screenshot)
                image = QString::fromLatin1(reading->screenshot->toBase64());
            co_return ComputerReply { ElementList::text(*reading, guide ? &*guide : nullptr), image, false };
        }
        if (const auto* open = std::get_if<ComputerAction::OpenURL>(&action.value))
            co_return ComputerReply { QStringLiteral("Opened ") + open->url.toString(QUrl::FullyEncoded) + u'.',
                std::nullopt, false };
        co_return ComputerReply { QStringLiteral("Done."), std::nullopt, false };
    } catch (const CancelledError&) {
        // A cancelled action is reported as stopped, not as a failure the model might try to work
        // around.
        co_return ComputerReply::stopped();
    } catch (const ComputerError& error) {
        qCInfo(Log::agents()).noquote() << "Computer" << tool << "didn't go ahead";
        co_return ComputerReply::error(error.message());
    } catch (const std::exception& error) {
        // The exception's own text goes to the log only; the model gets the fixed sentence.
        qCWarning(Log::agents()).noquote() << "Computer" << tool << "failed:" << error.what();
        co_return ComputerReply::error(failed.toString());
    }
}

void ComputerCallHandler::cancelCalls(const ComputerSession& session)
{
    // Taken out of the map before any is resolved, because resolving may resume a handle() that
    // looks in m_calls itself.
    const auto calls = m_calls.take(session.messageID);
    for (InFlight call : calls) {
        call.cancel.cancel();
        call.reply.resolve(ComputerReply::stopped());
    }
    // Runs even when no call was in flight. It captures the driver's address and the chat id
    // instead of this handler, so the driver has to outlive the task.
    auto end = [driver = &m_dependencies.driver, chatID = session.chatID]() -> QCoro::Task<void> {
        co_await driver->endTask(ComputerActor::wozzle(chatID));
    };
    detach(std::move(end), this, Log::agents());
}

} // namespace velkin
