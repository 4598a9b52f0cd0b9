/*
 * Runs the spoken tour of the home window as a chain of coroutines: outline something, say a line,
 * pause, move on. Starting it opens home and launches the script with a cancel token; the script
 * presents the chat list, the talk pill and up to three starters, then says goodbye while home
 * closes. Closing home early cancels the script, tidies up and ends the tour at once. After its
 * waits the script checks that the tour object still exists and was not cancelled before it goes
 * on. Two flags tell a tour in progress from one that has already closed home itself.
 */
#include "Onboarding/Tour/HomeTour.h"

#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/SharedTask.h"
#include "Core/Support/Sleeper.h"
#include "Core/Wozzles/StarterWozzles.h"

#include <QPointer>

#include <cmath>

namespace velkin {

namespace {

// Starters beyond the third are not made.
constexpr int mostStarters = 3;
// From the first starter's outline to opening its chat.
constexpr double firstStarterToOpen = 0.5;

// A white outline around the target, in the overlay's points of the anchors'
// screen.
Annotation outline(const HomeTourAnchors& anchors, const QRectF& target, bool isBox, double padding)
{
    const QRectF rect = HomeTourScript::overlayRect(target, padding, anchors.screenFrame);
    return Annotation {
        .id = QUuid::createUuid(),
        .displayID = anchors.displayID,
        .shape = isBox ? AnnotationShape { AnnotationShape::Box { rect } } : AnnotationShape { AnnotationShape::Loop { rect } },
        .label = std::nullopt,
        .ink = AnnotationInk::White,
    };
}

} // namespace

HomeTour::HomeTour(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_talkBinding(ShortcutBinding::standard(ShortcutAction::PushToTalk))
{
}

HomeTour::~HomeTour() { m_script.cancel(); }

void HomeTour::start()
{
    if (m_isRunning)
        return;
    m_isRunning = true;
    m_hasClosedHome = false;
    // homeClosed() leaves the old token cancelled, so a new tour needs a fresh one or its script
    // would stop at the first check.
    m_script = CancelToken();
    m_dependencies.prepareStarters();
    m_dependencies.setTouring(true);
    m_dependencies.openHome();
    qCInfo(Log::session()) << "Home tour started";
    detach(run(m_script), this, Log::session());
}

void HomeTour::homeClosed()
{
    // Once the script closes home itself, the report of that closing must not count as the user
    // leaving early.
    if (!m_isRunning || m_hasClosedHome)
        return;
    m_script.cancel();
    m_dependencies.stopSpeaking();
    m_dependencies.clearOutlines();
    detach(m_dependencies.returnBuddy(), this, Log::session());
    m_dependencies.revealSuggestions();
    qCInfo(Log::session()) << "Home tour ended: home was closed";
    end();
}

// The flags are reset before the callback, so onFinished may start a new tour without being
// refused or having its touring state switched off again.
void HomeTour::end()
{
    m_isRunning = false;
    m_dependencies.setTouring(false);
    if (onFinished)
        onFinished();
}

QCoro::Task<void> HomeTour::wait(double seconds, CancelToken script)
{
    // Rounded to the nearest millisecond: 0.5 seconds becomes 500.
    co_await m_dependencies.sleeper.sleep(std::chrono::milliseconds(std::llround(seconds * 1000)), script);
}

QCoro::Task<void> HomeTour::say(QString line, CancelToken script)
{
    const QPointer guard(this);
    auto speaking = m_dependencies.speakLine(line);
    const bool played = co_await speaking;
    // The tour may have been destroyed during the speech, so the guard is tested before any member
    // is used.
    if (!guard || script.isCancelled())
        co_return;
    // A line that was heard has already taken its time. One that failed or was muted is followed
    // by a wait based on its text, so the outline stays up long enough.
    if (played && !m_dependencies.isSpeechMuted())
        co_return;
    co_await wait(HomeTourScript::fallbackDuration(line), script);
}

QCoro::Task<void> HomeTour::run(CancelToken script)
{
    const QPointer guard(this);
    // The guard is asked first, and this check follows the suspensions below, because the object
    // can vanish or be cancelled during any of them.
    const auto stopped = [&guard, &script] { return !guard || script.isCancelled(); };

    co_await wait(HomeTourScript::startDelay, script);
    if (stopped())
        co_return;

    // The chat list, then the talk pill: each beat only when home shows it.
    if (const auto anchors = m_dependencies.anchors(); anchors && anchors->chatList) {
        co_await m_dependencies.draw(outline(*anchors, *anchors->chatList, true, 0));
        if (stopped())
            co_return;
        co_await say(m_dependencies.introWozzleCount() == 2 ? HomeTourScript::lineOneWithIntroWozzles()
                                                            : HomeTourScript::lineOne(),
            script);
        if (stopped())
            co_return;
        co_await wait(HomeTourScript::beatGap, script);
        if (stopped())
            co_return;
    }
    // Anchors are fetched again, as the layout may have changed during the first beat.
    if (const auto anchors = m_dependencies.anchors(); anchors && anchors->talkPill) {
        co_await m_dependencies.draw(outline(*anchors, *anchors->talkPill, false, HomeTourScript::circlePadding));
        if (stopped())
            co_return;
        co_await say(HomeTourScript::lineTwo(m_talkBinding), script);
        if (stopped())
            co_return;
        co_await wait(HomeTourScript::beatGap, script);
        if (stopped())
            co_return;
    }

    auto asking = m_dependencies.starters();
    const QList<WozzleIdentity> starters = co_await asking;
    if (stopped())
        co_return;
    if (!starters.isEmpty()) {
        // Takes the first three of a longer list, or all of a shorter one.
        co_await runStarters(starters.mid(0, mostStarters), script);
        if (stopped())
            co_return;
    }

    m_dependencies.requestFirstSuggestions();
    co_await m_dependencies.returnBuddy();
    if (stopped())
        co_return;
    co_await wait(HomeTourScript::beatGap, script);
    if (stopped())
        co_return;

    // Home closes while the goodbye is still being said.
    m_dependencies.clearOutlines();
    // The goodbye gets its own token, so it is not tied to the script's and has to be cancelled by
    // hand if the tour stops during the wait below.
    const CancelToken closing;
    const SharedTask<void> goodbye = SharedTask<void>::start(
        [this, closing] { return say(HomeTourScript::closingLine(), closing); });
    co_await wait(HomeTourScript::closeIntoLine, script);
    if (stopped()) {
        closing.cancel();
        co_return;
    }
    // Has to be set before closeHome(), or a resulting homeClosed() would cancel the script and
    // cut the goodbye short.
    m_hasClosedHome = true;
    m_dependencies.revealSuggestions();
    m_dependencies.closeHome();
    co_await goodbye;
    // Asks m_isRunning and not the token, since homeClosed() no longer cancels once home was
    // closed by the script. This keeps end() from running twice.
    if (!guard || !m_isRunning)
        co_return;
    qCInfo(Log::session()) << "Home tour finished";
    end();
}

QCoro::Task<void> HomeTour::runStarters(QList<WozzleIdentity> identities, CancelToken script)
{
    const QPointer guard(this);
    const auto stopped = [&guard, &script] { return !guard || script.isCancelled(); };

    m_dependencies.clearOutlines();
    co_await say(m_dependencies.startersFromNotes() ? HomeTourScript::startersLine()
                                                    : HomeTourScript::startersLineWithoutNotes(),
        script);
    if (stopped())
        co_return;
    for (int index = 0; index < identities.size(); ++index) {
        // Safe to hold across the waits, because the list is a by-value parameter that lives in
        // the coroutine.
        const WozzleIdentity& identity = identities[index];
        // The index is the place in the list and not a count of chats made, so a failed insert
        // does not change how the later starters are shown.
        if (index == 2)
            m_dependencies.showEmptyState();
        const std::optional<QUuid> chat = m_dependencies.insertStarter(identity);
        // A starter that could not be inserted loses its whole beat, its spoken line included.
        if (!chat)
            continue;
        m_dependencies.didMakeStarters();
        if (index < 2) {
            // The first is circled at its face, the second boxed at its row;
            // earlier outlines stay.
            co_await wait(HomeTourScript::insertToOutline, script);
            if (stopped())
                co_return;
            if (const auto anchors = m_dependencies.anchors()) {
                const QHash<QUuid, QRectF>& targets = index == 0 ? anchors->avatars : anchors->rows;
                // A chat that has no rectangle yet gets no outline, but it is still opened and
                // spoken about.
                if (const auto target = targets.constFind(*chat); target != targets.constEnd()) {
                    co_await m_dependencies.draw(index == 0
                            ? outline(*anchors, *target, false, HomeTourScript::avatarPadding)
                            : outline(*anchors, *target, true, 0));
                    if (stopped())
                        co_return;
                }
            }
            co_await wait(index == 0 ? firstStarterToOpen : HomeTourScript::boxToOpen, script);
            if (stopped())
                co_return;
            m_dependencies.openChat(*chat);
        } else {
            // The third starter is neither outlined nor opened; after a pause, the outlines left
            // by the first two are removed.
            co_await wait(HomeTourScript::lastInsertToClear, script);
            if (stopped())
                co_return;
            m_dependencies.clearOutlines();
        }
        co_await say(StarterWozzles::line(identity, index), script);
        if (stopped())
            co_return;
        co_await wait(HomeTourScript::beatGap, script);
        if (stopped())
            co_return;
    }
}

} // namespace velkin
