/*
 * Draws a fixed set of pictures of the home window and of the composer alone, and returns what was
 * written. For each picture render gives Writer a name and a change; Writer makes a new Sample,
 * applies the change, ticks its frame clock and has the sheet write the QML view. No picture
 * therefore sees the changes of another, and scenes can be added or moved freely. The helpers
 * withAgents and withSuggestions fill the sample before the scene's own change runs, and times are
 * taken from the sample's drawn clock.
 */
#include "Home/Chat/HomeSnapshots.h"

#include "Core/Contracts/SuggestionActing.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Support/OneShot.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Kit/HomeSample.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotSheet.h"

#include <QBuffer>
#include <QImage>

#include <cerrno>
#include <functional>

namespace velkin::HomeSnapshots {

namespace {

// The composer has no window to take a size from, so its scene gets this one.
constexpr double composerWidth = 952;
constexpr double composerHeight = 260;

// Holds every revision until the picture is drawn, so that the card shows
// it waiting; the answers go nowhere.
class HeldRevisions final : public SuggestionActing {
public:
    void approve(const QUuid&) override { }
    void decline(const QUuid&, std::optional<QString>) override { }
    // The coroutine stays suspended on m_answer until release is called, which keeps the
    // suggestion in its waiting state for as long as the picture needs. It then returns false.
    QCoro::Task<bool> revise(QUuid, QString) override { co_return co_await m_answer; }

    // Ends the revision held, unrevised.
    void release() { m_answer.resolve(false); }

private:
    // One answer shared by the object, so a held revise can end only through release.
    OneShot<bool> m_answer;
};

using SampleAgents = HomeSampleAgents;

// One fresh sample with what the home window draws it with.
struct Sample : HomeSample {
    // Members are built before this body runs, so revisions already exists when it is handed to
    // the services.
    Sample() { state.services().suggestionActions = revisions; }
    // A revision held ends while the state it was asked from still exists.
    ~Sample() { revisions->release(); }

    // This clock and the lists below refer to drawn and state in the base class, which is built
    // before them and destroyed after them.
    FrameClock frames { drawn };
    // The calendar is fixed to UTC, so that times and day dividers don't depend on the time zone
    // of the machine that draws.
    HomeLists lists { { state, drawn, Calendar(QTimeZone::utc()) } };
    std::shared_ptr<HeldRevisions> revisions = std::make_shared<HeldRevisions>();
};

// The last message of a chat that carries a run.
std::optional<QUuid> lastRun(const ChatStore& store, const QUuid& chatID)
{
    // An unknown chat gives no run, the same answer as a chat whose messages carry none.
    const std::optional<Chat> chat = store.chat(chatID);
    if (!chat)
        return std::nullopt;
    // Walks from the newest message back, so the first hit is the latest run. What comes back is
    // the message's id, which the scenes use as the id of the run.
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (message->work)
            return message->id;
    }
    return std::nullopt;
}

// Makes a small one-colour image and encodes it in memory, so the attachment scene needs no file
// on disk.
QByteArray sampleJpeg()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(255, 149, 0));
    QByteArray data;
    QBuffer buffer(&data);
    // Fails when the buffer can't open or the JPEG can't be encoded, and the result is then empty.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG"))
        return {};
    return data;
}

// The pixel size repeats the 40 by 40 of sampleJpeg and has to change with it. Each call makes a
// new id.
ImageAttachment sampleAttachment()
{
    return { .id = QUuid::createUuid(),
        .fileName = QStringLiteral("sunset.png"),
        .jpegData = sampleJpeg(),
        .pixelSize = { 40, 40 } };
}

// Pairs each scene with a sample of its own and holds the sheet that collects the results, along
// with the screen geometry shared by the window scenes.
class Writer {
public:
    Writer(QQmlEngine& engine, QString folder)
        : m_sheet(engine, QStringLiteral("Home"), std::move(folder))
    {
    }

    // The home window over the sample, as it is after `change`.
    void window(const QString& name, const std::function<void(Sample&)>& change)
    {
        // Lives until the end of this call, which matters because the view below gets raw pointers
        // to its state, clock and lists.
        Sample sample;
        change(sample);
        // The tick follows the change, so that the clock has moved on to a frame after it before
        // the view is drawn.
        sample.frames.tick();
        // Motion is reduced for each window picture, and the size is the one the home geometry
        // works out, so the picture changes along with it.
        m_sheet.write(name, QStringLiteral("HomeWindowView"),
            { { QStringLiteral("state"), QVariant::fromValue(&sample.state) },
                { QStringLiteral("clock"), QVariant::fromValue(&sample.frames) },
                { QStringLiteral("lists"), QVariant::fromValue(&sample.lists) },
                { QStringLiteral("geometry"), QVariant::fromValue(NotchViewGeometry::of(notch, home)) },
                { QStringLiteral("reduceMotion"), true }, { QStringLiteral("drawsFieldAsText"), true } },
            home.windowSize());
    }

    // The composer alone, as the page column holds it.
    void composer(const QString& name, const std::function<void(Sample&)>& change)
    {
        // The same steps as for a window, but the scene gets no lists and no geometry.
        Sample sample;
        change(sample);
        sample.frames.tick();
        m_sheet.write(name, QStringLiteral("ComposerScene"),
            { { QStringLiteral("state"), QVariant::fromValue(&sample.state) },
                { QStringLiteral("clock"), QVariant::fromValue(&sample.frames) } },
            { composerWidth, composerHeight });
    }

    const QStringList& written() const { return m_sheet.written(); }

    // Must stay above notch and home: members are initialised in the order of declaration, and
    // both are built from it.
    const QRectF screen { 0, 0, 2560, 1440 };
    const NotchGeometry notch { screen, 0, std::nullopt };
    // The second rectangle is 32 shorter than the screen, 1408 against 1440, with the same top and
    // width.
    const HomeGeometry home { screen, QRectF(0, 0, 2560, 1408), 0, 222, std::nullopt };

private:
    SnapshotSheet m_sheet;
};

} // namespace

// Draws the scenes one after another in this order. The lambdas capture by reference, which holds
// because Writer runs each change before its call returns.
QStringList render(QQmlEngine& engine, const QString& folder)
{
    // Comes first, since the writer below is given this folder to write into.
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);
    const auto open = [](Sample& sample, const QUuid& chat) { sample.state.openChat(chat); };
    // The sample agents are revealed as they are made, which opens each in
    // turn: a scene that opens nothing goes back to the empty page.
    const auto openNothing = [](Sample& sample) { sample.state.showEmptyState(); };

    // The names are passed on as they stand and tell the pictures apart, so a new scene needs one
    // not used here.
    writer.window(QStringLiteral("h10-listening-neck"), [](Sample& s) { s.state.setActivity(BuddyMode::listening()); });
    writer.window(QStringLiteral("h11-thumbs-up"), [&](Sample& s) {
        const QUuid radar
            = s.store->createWozzle(HomeSample::dailyRadar(HomeSample::tempFolder(QStringLiteral("thumbs-up"))), true);
        s.store->appendWozzleUser(QStringLiteral("Run my daily radar now"), radar);
        // The second message is acknowledged only if the store returned an id for it; without one
        // the picture shows no acknowledgement.
        if (const auto more = s.store->appendWozzleUser(QStringLiteral("and add the funding rounds too"), radar))
            s.store->acknowledgeFollowUp(*more, radar);
        open(s, radar);
    });
    writer.window(QStringLiteral("h45-wozzle-questions"), [&](Sample& s) {
        const QUuid radar
            = s.store->createWozzle(HomeSample::dailyRadar(HomeSample::tempFolder(QStringLiteral("asking"))), true);
        s.store->appendWozzleUser(QStringLiteral("Write a launch email for my product"), radar);
        // Adds a finished run and then lets the callback shape its work: the state is Done and two
        // questions are left for the user.
        HomeSample::finishedRun(*s.store, radar, QStringLiteral("q1"),
            QStringLiteral("I drafted the launch email with a subject line, a short story and a clear call to action."),
            [](WozzleWork& work) {
                work.state = WozzleWork::State::Done;
                work.questions = { QStringLiteral("What's the product called?"),
                    QStringLiteral("Who is the email for: customers, or people who've never heard of you?") };
            });
        open(s, radar);
    });
    writer.window(QStringLiteral("h12-look-editor"), [&](Sample& s) {
        // Set before the wozzle is made, so the default is already in place at its creation.
        s.store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
        const QUuid radar
            = s.store->createWozzle(HomeSample::dailyRadar(HomeSample::tempFolder(QStringLiteral("looks"))), true);
        open(s, radar);
        // The profile and then its look editor are opened after the chat, since they belong to the
        // chat on screen.
        s.state.openProfile();
        s.state.openLookEditor();
    });
    writer.window(QStringLiteral("h13-dreamy-wozzles"), [&](Sample& s) {
        s.store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
        HomeSample::addWozzles(*s.store, HomeSample::tempFolder(QStringLiteral("clouds")));
        openNothing(s);
    });
    writer.window(QStringLiteral("h5-sidebar-selected-hover-unread"), [](Sample& s) {
        const QList<Chat> chats = s.store->chats();
        // Needs one chat to select and another to hover. With fewer than two the change stops, and
        // the picture is still written, showing the plain sample.
        if (chats.size() < 2)
            return;
        s.state.openChat(chats[0].id);
        s.state.setHoveredChatID(chats[1].id);
    });
    writer.window(QStringLiteral("h5b-sidebar-search-empty"), [](Sample& s) { s.state.setSearchText(QStringLiteral("zebra")); });
    writer.window(QStringLiteral("h6-shortcuts-popover"), [](Sample& s) { s.state.setShortcutsOpen(true); });
    writer.window(QStringLiteral("h7-home-tour-state"), [](Sample& s) {
        // Both are set: the tour is marked as not finished and also as running.
        s.state.setFinishedHomeTour(false);
        s.state.setHomeTourRunning(true);
    });
    writer.window(QStringLiteral("h12-delete-confirm"), [](Sample& s) {
        // Only asks for the deletion, which leaves the question on screen; the chat is not
        // confirmed for deletion here.
        if (const auto first = s.firstChat())
            s.state.requestDelete(*first);
    });

    writer.composer(QStringLiteral("h2-composer-voice"), [](Sample&) {});
    writer.composer(QStringLiteral("h3-composer-text-draft-attachment"), [](Sample& s) {
        // Text mode is entered five seconds before the drawn time, so the picture does not show
        // the moment of entry.
        s.state.enterTextMode(QStringLiteral("hello paste"), s.drawn.date.addSecs(-5));
        s.state.setAttachments({ sampleAttachment() });
    });
    writer.composer(QStringLiteral("h3b-composer-text-empty"),
        [](Sample& s) { s.state.enterTextMode(QString(), s.drawn.date.addSecs(-5)); });
    // Sets a draft without entering text mode, unlike the two scenes above.
    writer.composer(QStringLiteral("h4-composer-voice-with-draft"),
        [](Sample& s) { s.state.setDraft(QStringLiteral("hello paste")); });

    writer.window(QStringLiteral("h1-empty-state"), [](Sample&) {});
    writer.window(QStringLiteral("h8-chat-thinking-link"), [](Sample& s) {
        const auto first = s.firstChat();
        if (!first)
            return;
        s.state.openChat(*first);
        // The target names the opened chat, so the message lands in the one on screen. Its long
        // link also shows how the bubble deals with text that has few places to break.
        s.store->appendUser(QStringLiteral("is https://docs.example.com/reports/2026/q3/revenue-summary?view=full&tab=charts "
                                           "the right link to send to my boss?"),
            ChatTurnTarget::chat(*first));
        s.state.setActivity(BuddyMode::thinking());
    });
    // "h9-settings-page" is drawn by the settings set: the settings open in
    // their own window, never in home's body.

    const QString agentFolder = HomeSample::deliverables(QStringLiteral("wozzle-snapshots"));
    writer.window(QStringLiteral("h23-wozzle-new-chat"),
        [&](Sample& s) { open(s, s.store->createWozzle(HomeSample::dailyRadar(agentFolder), true)); });
    // Adds the sample wozzles before the change and passes on their ids. Adding them also opens
    // them, so each change must pick its own page.
    const auto withAgents = [&](const QString& name, const std::function<void(Sample&, const SampleAgents&)>& change) {
        writer.window(name, [&](Sample& s) { change(s, HomeSample::addWozzles(*s.store, agentFolder)); });
    };
    // Opens the working chat and calls ask with its latest run. If there is no run, ask is skipped
    // and the chat is drawn as it is.
    const auto asking = [&](Sample& s, const SampleAgents& a, const std::function<void(const QUuid& run)>& ask) {
        open(s, a.working);
        if (const auto run = lastRun(*s.store, a.working))
            ask(*run);
    };
    // Without going back to the empty page this would show the wozzle opened last.
    withAgents(QStringLiteral("h24-wozzle-rows"), [&](Sample& s, const SampleAgents&) { openNothing(s); });
    withAgents(QStringLiteral("h25-wozzle-working"), [&](Sample& s, const SampleAgents& a) { open(s, a.working); });
    withAgents(QStringLiteral("h26-wozzle-working-progress-open"), [&](Sample& s, const SampleAgents& a) {
        open(s, a.working);
        // Progress is toggled by the id of the run's message, so the run has to be found first.
        if (const auto run = lastRun(*s.store, a.working))
            s.state.toggleProgress(*run);
    });
    withAgents(QStringLiteral("h28-wozzle-result-web"), [&](Sample& s, const SampleAgents& a) { open(s, a.shippy); });
    withAgents(QStringLiteral("h29-wozzle-result-pdf"), [&](Sample& s, const SampleAgents& a) { open(s, a.research); });
    withAgents(QStringLiteral("h30-wozzle-card"), [&](Sample& s, const SampleAgents& a) {
        open(s, a.shippy);
        s.state.openProfile();
    });
    withAgents(QStringLiteral("h31-wozzle-side-panel"), [&](Sample& s, const SampleAgents& a) {
        open(s, a.research);
        // The panel's file is set on the same chat that is open, otherwise the window would not
        // show it.
        s.store->setSidePanelFile(QStringLiteral("spacex-competitor-research.pdf"), a.research);
    });
    withAgents(QStringLiteral("h33-wozzle-allow-card"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            s.store->setComputerPermission(
                ComputerPermission { .state = ComputerPermission::State::Asking, .app = QStringLiteral("Safari") }, run,
                a.working);
        });
    });
    withAgents(QStringLiteral("h34-wozzle-allow-card-no-app"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            // No app is given, so the card has to word its question without one.
            s.store->setComputerPermission(ComputerPermission { .state = ComputerPermission::State::Asking }, run, a.working);
        });
    });
    withAgents(QStringLiteral("h35-wozzle-allowed-line"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            // The permission is already granted here, so its line is part of the run's progress;
            // the toggle after it changes whether that list is open.
            s.store->setComputerPermission(ComputerPermission { .state = ComputerPermission::State::Allowed,
                                               .app = QStringLiteral("Safari"),
                                               .lineIndex = 1 },
                run, a.working);
            s.state.toggleProgress(run);
        });
    });
    withAgents(QStringLiteral("h42-wozzle-app-allow-card"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            // Asks for one action in an app, with details as pairs of label and value, where the
            // cards above ask for use of the computer.
            s.store->askAppAction(AppActionPermission { .state = AppActionPermission::State::Asking,
                                      .app = QStringLiteral("Gmail"),
                                      .name = QStringLiteral("Send Email"),
                                      .details = { { QStringLiteral("To"), QStringLiteral("sam@example.com") },
                                          { QStringLiteral("Subject"), QStringLiteral("Lunch on Friday") } } },
                run, a.working);
        });
    });

    // Each with the day's three suggestions; each change but the first is
    // made once the page is open.
    const auto withSuggestions = [&](const QString& name, const std::function<void(Sample&)>& change) {
        // The suggestions are added first, so the change can open their page or read the pending
        // ones.
        writer.window(name, [&](Sample& s) {
            s.addSuggestions(agentFolder);
            change(s);
        });
    };
    withSuggestions(QStringLiteral("h36-suggestions-row"), openNothing);
    withSuggestions(QStringLiteral("h37-suggestions-page"), [](Sample& s) { s.state.openSuggestions(); });
    withSuggestions(QStringLiteral("h38-suggestions-middle-card"), [](Sample& s) {
        // The page opens on the first card, and one step forward from there reaches the second of
        // three.
        s.state.openSuggestions();
        s.state.moveSuggestion(1);
    });
    withSuggestions(QStringLiteral("h39-suggestions-reason-field"), [](Sample& s) {
        s.state.openSuggestions();
        s.state.openSuggestionField(NotchState::SuggestionField::No);
    });
    withSuggestions(QStringLiteral("h40-suggestions-adjust-waiting"), [](Sample& s) {
        s.state.openSuggestions();
        s.state.openSuggestionField(NotchState::SuggestionField::Adjust);
        // The text has to be set before it is sent. HeldRevisions leaves the request unanswered,
        // which is what keeps the card waiting in the picture.
        s.state.setSuggestionFieldText(QStringLiteral("only Reddit"));
        s.state.sendSuggestionField();
    });
    withSuggestions(QStringLiteral("h41-suggestions-caught-up"), [](Sample& s) {
        s.state.openSuggestions();
        // Answers each pending suggestion with a yes dated at the drawn time, so the page has none
        // left to show.
        for (const PendingSuggestion& waiting : s.state.pendingSuggestions())
            s.suggestions->answer(waiting.id, SuggestionAnswer { SuggestionAnswer::Yes { s.drawn.date } });
    });
    withSuggestions(QStringLiteral("h44-suggestions-app-source"), [](Sample& s) {
        // Read before the batch is replaced, because the new suggestion borrows the chat id and
        // name of the first one.
        const QList<PendingSuggestion> pending = s.state.pendingSuggestions();
        // With nothing pending there is no wozzle to borrow from, so the batch stays and the page
        // opens as it is.
        if (!pending.isEmpty()) {
            s.suggestions->replaceBatch({ Suggestion { .id = QUuid::createUuid(),
                .wozzleChatID = pending.first().wozzleChatID,
                .wozzleName = pending.first().wozzleName,
                .title = QStringLiteral("I'll turn the open Safari login bugs into a triage plan"),
                .body = QStringLiteral("BUG-212 has been open since yesterday and has four comments; two related "
                                       "issues point at the same session cookie."),
                .task = QStringLiteral("Read BUG-212 and the related login issues and write a triage plan as a PDF."),
                .source = SuggestionSource { QStringLiteral("BUG-212 Login fails on Safari"),
                    QUrl(QStringLiteral("https://linear.app/velkin/issue/BUG-212")), QStringLiteral("linear"),
                    QStringLiteral("Opened yesterday, 4 comments, assigned to you") } } });
        }
        s.state.openSuggestions();
    });

    // A save that failed while home is open, told on the notch's card.
    writer.window(QStringLiteral("h50-save-failed-notice"), [](Sample& s) {
        // The notch is expanded before the notice is shown, so the notice meets a home that is
        // already open.
        s.state.setExpanded(true);
        // ENOSPC is the system's error for a full disk. The notice is timed by the sample's clock,
        // so its age fits the drawn moment.
        s.state.showHomeNotice(NotchNotice::saveFailed({ SavedData::Chats, QStringLiteral("chats.json"), ENOSPC }),
            s.drawn.now());
    });

    return writer.written();
}

} // namespace velkin::HomeSnapshots
