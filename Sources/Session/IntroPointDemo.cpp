/*
 * Runs the demo as one coroutine in which each stage feeds the next: screenshots go to the model,
 * its streamed reply is gathered into one string, and a target parsed from that string steers the
 * flight. Before the flight, a cancel, a caught error or a reply without a target returns early
 * with the companion unmoved. From the flight on a cancel no longer returns; it only skips the
 * pauses.
 */
#include "Session/IntroPointDemo.h"

#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Intro/IntroPointPrompt.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Sleeper.h"

#include <chrono>
#include <utility>

namespace velkin {

namespace {

std::chrono::milliseconds milliseconds(double seconds) { return std::chrono::milliseconds(qint64(seconds * 1000)); }

} // namespace

IntroPointDemo::IntroPointDemo(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

QCoro::Task<void> IntroPointDemo::run(CancelToken cancel)
{
    // The dependencies are copied first: the demo may outlive its owner's
    // interest, never its services, which the composition root holds.
    const Dependencies dependencies = m_dependencies;
    QList<DisplayCapture> captures;
    try {
        auto capturing = dependencies.screenCapture.captureAllDisplays();
        captures = co_await capturing;
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Intro point demo: capture failed: %1").arg(errorText(std::current_exception()));
        co_return;
    }
    // The capture isn't given the token, so a cancel during it is noticed only here, before the
    // model is asked.
    if (cancel.isCancelled())
        co_return;

    QList<LabeledImage> images;
    for (const DisplayCapture& capture : std::as_const(captures))
        images.append(capture.image);
    LanguageModelRequest request {
        .systemPrompt = IntroPointPrompt::system(),
        .history = {},
        .images = std::move(images),
        .userText = IntroPointPrompt::userLine(),
        .purpose = ChatPurpose::newOnboarding(),
    };
    QString reply;
    try {
        const std::unique_ptr<LanguageModelProvider> provider = dependencies.makeLanguageModelProvider();
        auto stream = provider->streamResponse(std::move(request));
        QCORO_FOREACH (const QString& piece, stream) {
            // A cancel takes effect when the next piece arrives; returning drops the stream and
            // the partial reply.
            if (cancel.isCancelled())
                co_return;
            reply += piece;
        }
    } catch (...) {
        qCCritical(Log::session()).noquote()
            << QStringLiteral("Intro point demo: the model failed: %1").arg(errorText(std::current_exception()));
        co_return;
    }
    // Catches a cancel that came after the last piece, when the loop no longer checks.
    if (cancel.isCancelled())
        co_return;

    const std::optional<IntroPointPrompt::Target> target = IntroPointPrompt::target(reply, captures);
    if (!target) {
        qCInfo(Log::session()) << "Intro point demo: no point in the reply";
        co_return;
    }
    auto flying = dependencies.flyAndQuip(target->point, target->displayID, target->quip);
    co_await flying;
    if (!cancel.isCancelled()) {
        auto holding = dependencies.sleeper.sleep(milliseconds(hold), cancel);
        co_await holding;
    }
    // Outside the cancel checks on purpose: once shown, the quip has to go whether or not the hold
    // ran its full 4.4 seconds.
    dependencies.fadeQuip();
    if (!cancel.isCancelled()) {
        auto resting = dependencies.sleeper.sleep(milliseconds(rest), cancel);
        co_await resting;
    }
    auto returning = dependencies.returnBuddy(flightBack);
    co_await returning;
}

} // namespace velkin
