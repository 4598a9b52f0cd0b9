/*
 * Builds a made-up home for pictures: a chat store filled through its ordinary calls, and a state
 * that shows it. The constructor plays three finished exchanges, each at its own past time, hands
 * the store to the state and then visits pages to settle what counts as read. Agents and
 * suggestions come later, through addSuggestions(), which creates the agents first because each
 * card needs the id of its agent's chat. The store stamps from `clock`, which moves with each
 * exchange, while the state and the suggestions use `drawn`, which stays put. The static helpers
 * work on any store or folder, so they can be used without a HomeSample.
 */
#include "Home/Kit/HomeSample.h"

#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Wozzles/WozzleCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velkin {

namespace {

const QString homeSampleColor = QStringLiteral("#D39F17");
// The domain is one reserved for examples, so the pictures show nobody's real mailbox.
const QString homeSampleAddress = QStringLiteral("mira@example.com");

// The character is the same for every look, so sample agents differ by hair, style and background
// alone.
WozzleLook homeSampleLook(int hair, WozzleHairStyle style, int background)
{
    return WozzleLook(hair, style, background, WozzleCharacter::PuffPal);
}

// The job is used twice, as the agent's job and as the second line of its intro. The three
// suggestions are mere fillers; dailyRadar() replaces both lists with real wording.
WozzleProfile homeSampleAgent(const QString& name, const QString& job, WozzleLook look, const QString& folder)
{
    return { .name = name,
        .job = job,
        .intro = { QStringLiteral("Hey, I'm %1.").arg(name), job, QStringLiteral("Message me below whenever you're ready.") },
        .suggestions = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
        .look = look,
        .folderPath = folder };
}

// The chat of the first agent named `name`.
std::optional<QUuid> homeSampleAgentChat(const ChatStore& store, const QString& name)
{
    // Ordinary chats have no agent, so that is checked before the name is read. If two agents
    // share a name, the first in the store's order wins.
    for (const Chat& chat : store.chats()) {
        if (chat.wozzle && chat.wozzle->name == name)
            return chat.id;
    }
    // An unknown name is an ordinary result, which the caller has to check for.
    return std::nullopt;
}

// The name and the chat id are passed separately and nothing here checks that they belong
// together. Each card gets a random id, so unlike the ids of makeStore() these differ from run to
// run.
Suggestion homeSampleCard(const QUuid& chatID, const QString& wozzleName, QString title, QString body, QString task,
    std::optional<SuggestionSource> source = std::nullopt)
{
    return { .id = QUuid::createUuid(),
        .wozzleChatID = chatID,
        .wozzleName = wozzleName,
        .title = std::move(title),
        .body = std::move(body),
        .task = std::move(task),
        .source = std::move(source) };
}

} // namespace

// Relies on the order of the members in the class: the clocks and the sleeper are declared before
// the store and the state, so they exist when these are built and outlive them.
HomeSample::HomeSample()
    : store(makeStore(clock, sleeper))
    , state({ drawn, sleeper, nullptr })
{
    // Played from oldest to newest: 93,600 seconds is 26 hours ago, then 3 hours, then 10 minutes.
    // The last one leaves `clock` at 10 minutes before the moment, which is where it stands when
    // agents are added later.
    exchange(93'600, QStringLiteral("where is the save button in this app?"),
        QStringLiteral("it's in the file menu, top left."));
    exchange(10'800, QStringLiteral("Can you make me a website for the beautiful person watching this video right now?"),
        QStringLiteral("sure. i put it in a single page and opened it in your browser."));
    exchange(600, QStringLiteral("what's this chart saying?"),
        QStringLiteral("revenue doubled after march, mostly from the new plan."));
    state.setDrawsStatically(true);
    state.setStore(store);
    state.setColorHex(homeSampleColor);
    state.setFullName(QStringLiteral("Mira Holt"));
    state.setAccount(Account { .email = homeSampleAddress, .name = QStringLiteral("Mira Holt") });
    state.setFinishedHomeTour(true);
    // Counted from `moment`, the fixed point, since `clock.date` has been moved back by the
    // exchanges.
    state.homeWillOpen(clock.moment.addSecs(-5));
    store->setHomeOpen(true);
    for (const Chat& chat : store->chats()) {
        // Visits each chat except the website one, which is therefore the one left unread. It is
        // recognised by the start of its question, so rewording that question, or adding another
        // that starts the same way, changes which chats stay unread.
        if (!chat.title().startsWith(QStringLiteral("Can you")))
            store->setPage(HomePage::chat(chat.id));
    }
    // Comes after the visits, since otherwise home would be left on the last chat visited.
    store->setPage(HomePage::empty());
}

// Ids are name-based UUIDs of "1", "2", "3" and so on, so the same calls in the same order give
// the same ids. The count lives inside the lambda and starts afresh for each store, so ids are
// unique within one store but repeat between two. Inserting a call that takes an id shifts all the
// ids after it.
std::shared_ptr<ChatStore> HomeSample::makeStore(const Clock& clock, Sleeper& sleeper)
{
    return std::make_shared<ChatStore>(ChatStore::Dependencies { nullptr, clock, sleeper },
        ChatStoreConfig { .saveDebounce = std::chrono::milliseconds(0),
            .newID = [made = 0]() mutable { return QUuid::createUuidV5(QUuid(), QString::number(++made)); } });
}

// Plays one whole turn in a new chat: question, reply begun, reply finished, turn ended.
void HomeSample::exchange(qint64 secondsAgo, const QString& question, const QString& reply)
{
    // Set before anything is added, so that the messages are stamped with the past time. It counts
    // from `moment` and not from the previous date: 600 after 10,800 means 10 minutes ago, not 3
    // hours and 10 minutes.
    clock.date = clock.moment.addSecs(-secondsAgo);
    const std::optional<QUuid> chat = store->appendUser(question, ChatTurnTarget::newChat());
    // With no chat there is nothing to reply to, so the exchange is dropped.
    if (!chat)
        return;
    const QUuid message = store->beginAssistantMessage(*chat);
    store->finishAssistantMessage(message, *chat, reply);
    store->endTurn();
}

// First in the store's own order, and empty when there are no chats. The id is wrapped in
// std::optional explicitly because both branches of the conditional need a common type.
std::optional<QUuid> HomeSample::firstChat() const
{
    const QList<Chat> chats = store->chats();
    return chats.isEmpty() ? std::nullopt : std::optional(chats.first().id);
}

WozzleProfile HomeSample::dailyRadar(const QString& folder)
{
    WozzleProfile radar = homeSampleAgent(QStringLiteral("Daily Radar"),
        QStringLiteral("Scans what's moving across startups, jobs, and tools every morning."),
        homeSampleLook(0, WozzleHairStyle::Bob, 1), folder);
    // Overwrites the generic intro and filler suggestions; the name, job, look and folder stay as
    // built above.
    radar.intro = { QStringLiteral("Morning! I'll bring you what moved overnight."),
        QStringLiteral("I scan what's trending across startups, jobs and tools."),
        QStringLiteral("Every morning you get one short digest.") };
    radar.suggestions = { QStringLiteral("What's the biggest startup news today?"),
        QStringLiteral("Which tech tools are trending this week?"), QStringLiteral("Any big funding rounds today?") };
    return radar;
}

// Goes straight from begun to finished with no progress in between. The end state is up to
// `change`: the callers here set Failed or Stopped in it.
QUuid HomeSample::finishedRun(ChatStore& store, const QUuid& chat, const QString& task, const QString& text,
    const std::function<void(WozzleWork&)>& change)
{
    const QUuid run = store.beginWork(chat, task, std::nullopt);
    store.finishWork(run, chat, text, change);
    return run;
}

// In the order the sidebar lists them from the end.
HomeSampleAgents HomeSample::addWozzles(ChatStore& store, const QString& folder)
{
    // This agent gets no message and no run, so it shows the state of one that hasn't been used
    // yet. Its chat id isn't kept; addSuggestions() finds it again by name.
    store.createWozzle(dailyRadar(folder), true);

    const QUuid shippy = store.createWozzle(homeSampleAgent(QStringLiteral("Shippy"),
                                                QStringLiteral("Builds and ships small web pages for you."),
                                                homeSampleLook(3, WozzleHairStyle::Buns, 1), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Make me a one-page website and open it in my browser."), shippy);
    const QUuid page = store.beginWork(shippy, QStringLiteral("s1"), std::nullopt);
    // Repeats one line to reach a count of 11 steps; the count matters here, not the wording.
    store.updateWork(page, shippy, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        for (int line = 0; line < 11; ++line)
            work.progress.append(QStringLiteral("Wrote welcome.html"));
    });
    store.finishWork(page, shippy, QStringLiteral("I built a one-page welcome site and opened it in your browser."),
        [](WozzleWork& work) {
            work.state = WozzleWork::State::Done;
            // The clock doesn't move between beginning and finishing, so the start is pushed back
            // to give the run a length: 165 seconds, or 2 minutes 45.
            work.startedAt = work.startedAt.addSecs(-165);
            // The same name is written to disk by deliverables(); rename it in both places or the
            // picture's file won't exist.
            work.files = { WozzleFile(QStringLiteral("welcome.html")) };
            work.nextSteps = { QStringLiteral("Make the copy more playful"), QStringLiteral("Add a compact mobile layout") };
        });

    const QUuid research = store.createWozzle(homeSampleAgent(QStringLiteral("Vazizuro Ravoz"),
                                                  QStringLiteral("Digs into companies, markets, and competitors and "
                                                                 "hands you a tidy report."),
                                                  homeSampleLook(4, WozzleHairStyle::Bob, 2), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Research SpaceX's competitors and save it as a PDF."), research);
    const QUuid report = store.beginWork(research, QStringLiteral("r1"), std::nullopt);
    store.updateWork(report, research, [](WozzleWork& work) {
        for (int line = 0; line < 6; ++line)
            work.progress.append(QStringLiteral("Searched the web for launch providers"));
    });
    store.finishWork(report, research, QStringLiteral("I compared SpaceX with five launch providers in one PDF."),
        [](WozzleWork& work) {
            work.state = WozzleWork::State::Done;
            // Pushed back as for the website run, here by 236 seconds, or 3 minutes 56.
            work.startedAt = work.startedAt.addSecs(-236);
            work.files = { WozzleFile(QStringLiteral("spacex-competitor-research.pdf")) };
            work.nextSteps
                = { QStringLiteral("Compare launch pricing and cadence"), QStringLiteral("Expand this into a watchlist") };
        });
    store.appendWozzleUser(QStringLiteral("Now turn it into a one-pager."), research);
    // Follows the successful report in the same chat, so that one conversation shows a run that is
    // done, one that failed and one that was stopped, in that order.
    finishedRun(store, research, QStringLiteral("r2"), WozzleCopy::failed.toString(), [](WozzleWork& work) {
        work.state = WozzleWork::State::Failed;
        work.nextSteps = { WozzleCopy::tryAgain.toString() };
    });
    store.appendWozzleUser(QStringLiteral("Actually, check the pricing instead."), research);
    finishedRun(store, research, QStringLiteral("r3"), WozzleCopy::stopped.toString(),
        [](WozzleWork& work) { work.state = WozzleWork::State::Stopped; });

    const QUuid scout = store.createWozzle(homeSampleAgent(QStringLiteral("Skill Scout"),
                                               QStringLiteral("Finds the skills that are actually paying right now."),
                                               homeSampleLook(1, WozzleHairStyle::Spiky, 0), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Which three skills pay best in remote job postings?"), scout);
    // Begun and updated but never finished, so this agent is still at work when drawn. Its chat is
    // the one returned as `working`.
    const QUuid tally = store.beginWork(scout, QStringLiteral("k1"), std::nullopt);
    store.updateWork(tally, scout, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        // Assigns the whole list, where the other runs append to theirs, so these three lines are
        // all the progress there is.
        work.progress = { QStringLiteral("Searched the web for skills in remote job postings"),
            QStringLiteral("Ran a script that tallies the skills"), QStringLiteral("Wrote skills.md") };
    });

    const QUuid lab = store.createWozzle(homeSampleAgent(QStringLiteral("Idea Lab"),
                                             QStringLiteral("Digs through what's working for indie makers and finds "
                                                            "you a project."),
                                             homeSampleLook(2, WozzleHairStyle::Bob, 3), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Find me a project worth starting."), lab);
    // Also left unfinished, with 14 steps, but its chat isn't among those returned.
    const QUuid ideas = store.beginWork(lab, QStringLiteral("i1"), std::nullopt);
    store.updateWork(ideas, lab, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        for (int line = 0; line < 14; ++line)
            work.progress.append(QStringLiteral("Searched the web for indie maker projects"));
    });
    // Filled by position: working, shippy, research. All three are ids of the same type, so a
    // swapped pair would compile without complaint.
    return { scout, shippy, research };
}

// Runs addWozzles() on each call, so call it once per sample. Until then `suggestions` is null and
// the state has no suggestions from here.
void HomeSample::addSuggestions(const QString& folder)
{
    addWozzles(*store, folder);
    // The names must match those given in addWozzles() letter for letter, as the chats are looked
    // up by them.
    const QString ideaLab = QStringLiteral("Idea Lab");
    const QString dailyRadar = QStringLiteral("Daily Radar");
    const QString skillScout = QStringLiteral("Skill Scout");
    const std::optional<QUuid> idea = homeSampleAgentChat(*store, ideaLab);
    const std::optional<QUuid> radar = homeSampleAgentChat(*store, dailyRadar);
    const std::optional<QUuid> scout = homeSampleAgentChat(*store, skillScout);
    // Leaves the agents in place but adds no suggestions at all, rather than a batch with a card
    // missing.
    if (!idea || !radar || !scout)
        return;
    // Given `drawn` and not `clock`, which the exchanges have moved into the past, so the batch
    // belongs to the moment in the picture.
    suggestions = std::make_shared<SuggestionStore>(
        SuggestionStore::Dependencies { nullptr, drawn, sleeper }, SuggestionStore::Config { std::chrono::milliseconds(0) });
    // Only the first card names a source, so the pictures cover cards both with and without one.
    suggestions->replaceBatch({
        homeSampleCard(*idea, ideaLab, QStringLiteral("I'll find you a project worth starting"),
            QStringLiteral("You're between projects. I'll look at what indie makers are shipping and what people pay "
                           "for."),
            QStringLiteral("Rank five project ideas worth starting now and save them as a PDF."),
            SuggestionSource { QStringLiteral("Indie Hackers"), QUrl(QStringLiteral("https://www.indiehackers.com")),
                std::nullopt, std::nullopt }),
        homeSampleCard(*radar, dailyRadar, QStringLiteral("I'll run your first daily scan and report the three biggest moves"),
            QStringLiteral("A daily nudge keeps you ahead of what changed overnight."),
            QStringLiteral("Run the daily radar now.")),
        homeSampleCard(*scout, skillScout, QStringLiteral("I'll find the three skills remote teams pay most for"),
            QStringLiteral("Worth knowing before you pick what to learn next."),
            QStringLiteral("List the three best-paid skills in remote job postings with their typical pay.")),
    });
    state.setSuggestions(suggestions);
    // Captures this object, which is sound because the state is its own member and the class can't
    // be copied.
    state.callbacks().appName = [this](const QString& slug) { return ConnectorCatalog::name(slug, m_apps); };
}

QString HomeSample::tempFolder(const QString& name)
{
    // Made on the first call and shared by all later ones. The X's are replaced with random
    // characters, which keeps processes apart, and the folder is deleted when the static is
    // destroyed at exit.
    static const QTemporaryDir own(QDir(QDir::tempPath()).filePath(QStringLiteral("velkin-samples-XXXXXX")));
    // Only builds the path; the folder itself isn't created here.
    return QDir(own.path()).filePath(name);
}

QString HomeSample::deliverables(const QString& name)
{
    const QString folder = tempFolder(name);
    // Creates missing parents and accepts a folder that already exists, so asking for the same
    // name again is fine.
    QDir().mkpath(folder);
    for (const QString& file : { QStringLiteral("welcome.html"), QStringLiteral("spacex-competitor-research.pdf") }) {
        QFile made(QDir(folder).filePath(file));
        // Opening for writing empties an existing file, so a repeated call still leaves one byte.
        // The file is closed as `made` goes out of scope at the end of each round.
        if (made.open(QIODevice::WriteOnly))
            made.write("x");
    }
    return folder;
}

} // namespace velkin
