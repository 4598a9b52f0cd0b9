#include "Home/Chat/HomeSnapshots.h"

#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchGeometry.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Home/Chat/HomeLists.h"
#include "Home/Kit/NotchViewGeometry.h"
#include "Home/NotchState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotSheet.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <functional>

namespace velkin::HomeSnapshots {

namespace {

constexpr double composerWidth = 952;
constexpr double composerHeight = 260;
const QString sampleColor = QStringLiteral("#D39F17");
const QString sampleAddress = QStringLiteral("mira@example.com");

// The fixed moment of every picture; the sample stores stamp what they make
// with `date`, which the samples move.
class SnapshotClock final : public Clock {
public:
    const QDateTime moment = QDateTime(QDate(2026, 9, 24), QTime(0, 15), Qt::UTC);
    QDateTime date = moment;

    QDateTime now() const override { return date; }
};

// Ids in a fixed sequence, so that what an id decides (the colours of an
// agent's notes) comes out the same in every run.
std::function<QUuid()> sampleIDs()
{
    return [made = 0]() mutable { return QUuid::createUuidV5(QUuid(), QString::number(++made)); };
}

// One fresh sample: the three conversations, the sample user, and home open
// on its empty page five seconds ago, the website chat still unread.
struct Sample {
    Sample()
        : store(std::make_shared<ChatStore>(ChatStore::Dependencies { nullptr, clock, sleeper },
              ChatStoreConfig { .saveDebounce = std::chrono::milliseconds(0), .newID = sampleIDs() }))
        , state({ drawn, sleeper, nullptr })
        , frames(drawn)
        , lists({ state, drawn, Calendar(QTimeZone::utc()) })
    {
        exchange(93'600, QStringLiteral("where is the save button in this app?"),
            QStringLiteral("it's in the file menu, top left."));
        exchange(10'800,
            QStringLiteral("Can you make me a website for the beautiful person watching this video right now?"),
            QStringLiteral("sure. i put it in a single page and opened it in your browser."));
        exchange(600, QStringLiteral("what's this chart saying?"),
            QStringLiteral("revenue doubled after march, mostly from the new plan."));
        state.setDrawsStatically(true);
        state.setStore(store);
        state.setColorHex(sampleColor);
        state.setFullName(QStringLiteral("Mira Holt"));
        state.setAccount(Account { .email = sampleAddress, .name = QStringLiteral("Mira Holt") });
        state.setFinishedHomeTour(true);
        state.homeWillOpen(clock.moment.addSecs(-5));
        store->setHomeOpen(true);
        for (const Chat& chat : store->chats()) {
            if (!chat.title().startsWith(QStringLiteral("Can you")))
                store->setPage(HomePage::chat(chat.id));
        }
        store->setPage(HomePage::empty());
    }

    void exchange(qint64 secondsAgo, const QString& question, const QString& reply)
    {
        clock.date = clock.moment.addSecs(-secondsAgo);
        const std::optional<QUuid> chat = store->appendUser(question, ChatTurnTarget::newChat());
        if (!chat)
            return;
        const QUuid message = store->beginAssistantMessage(*chat);
        store->finishAssistantMessage(message, *chat, reply);
        store->endTurn();
    }

    std::optional<QUuid> firstChat() const
    {
        const QList<Chat> chats = store->chats();
        return chats.isEmpty() ? std::nullopt : std::optional(chats.first().id);
    }

    SnapshotClock clock;
    SnapshotClock drawn;
    SystemSleeper sleeper;
    std::shared_ptr<ChatStore> store;
    NotchState state;
    FrameClock frames;
    HomeLists lists;
};

WozzleLook look(int hair, WozzleHairStyle style, int background)
{
    return WozzleLook(hair, style, background, WozzleCharacter::PuffPal);
}

WozzleProfile agent(const QString& name, const QString& job, WozzleLook look, const QString& folder)
{
    return { .name = name,
        .job = job,
        .intro = { QStringLiteral("Hey, I'm %1.").arg(name), job, QStringLiteral("Message me below whenever you're ready.") },
        .suggestions = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
        .look = look,
        .folderPath = folder };
}

WozzleProfile dailyRadar(const QString& folder)
{
    WozzleProfile radar = agent(QStringLiteral("Daily Radar"),
        QStringLiteral("Scans what's moving across startups, jobs, and tools every morning."),
        look(0, WozzleHairStyle::Bob, 1), folder);
    radar.intro = { QStringLiteral("Morning! I'll bring you what moved overnight."),
        QStringLiteral("I scan what's trending across startups, jobs and tools."),
        QStringLiteral("Every morning you get one short digest.") };
    radar.suggestions = { QStringLiteral("What's the biggest startup news today?"),
        QStringLiteral("Which tech tools are trending this week?"), QStringLiteral("Any big funding rounds today?") };
    return radar;
}

struct SampleAgents {
    QUuid working;
    QUuid shippy;
    QUuid research;
};

QUuid finishedRun(ChatStore& store, const QUuid& chat, const QString& task, const QString& text,
    const std::function<void(WozzleWork&)>& change)
{
    const QUuid run = store.beginWork(chat, task, std::nullopt);
    store.finishWork(run, chat, text, change);
    return run;
}

// The five sample agents, in the order the sidebar lists them from the end.
SampleAgents sampleWozzles(ChatStore& store, const QString& folder)
{
    store.createWozzle(dailyRadar(folder), true);

    const QUuid shippy = store.createWozzle(agent(QStringLiteral("Shippy"),
                                                QStringLiteral("Builds and ships small web pages for you."),
                                                look(3, WozzleHairStyle::Buns, 1), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Make me a one-page website and open it in my browser."), shippy);
    const QUuid page = store.beginWork(shippy, QStringLiteral("s1"), std::nullopt);
    store.updateWork(page, shippy, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        for (int line = 0; line < 11; ++line)
            work.progress.append(QStringLiteral("Wrote welcome.html"));
    });
    store.finishWork(page, shippy, QStringLiteral("I built a one-page welcome site and opened it in your browser."),
        [](WozzleWork& work) {
            work.state = WozzleWork::State::Done;
            work.startedAt = work.startedAt.addSecs(-165);
            work.files = { WozzleFile(QStringLiteral("welcome.html")) };
            work.nextSteps = { QStringLiteral("Make the copy more playful"), QStringLiteral("Add a compact mobile layout") };
        });

    const QUuid research = store.createWozzle(agent(QStringLiteral("Vazizuro Ravoz"),
                                                  QStringLiteral("Digs into companies, markets, and competitors and "
                                                                 "hands you a tidy report."),
                                                  look(4, WozzleHairStyle::Bob, 2), folder),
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
            work.startedAt = work.startedAt.addSecs(-236);
            work.files = { WozzleFile(QStringLiteral("spacex-competitor-research.pdf")) };
            work.nextSteps
                = { QStringLiteral("Compare launch pricing and cadence"), QStringLiteral("Expand this into a watchlist") };
        });
    store.appendWozzleUser(QStringLiteral("Now turn it into a one-pager."), research);
    finishedRun(store, research, QStringLiteral("r2"), WozzleCopy::failed.toString(), [](WozzleWork& work) {
        work.state = WozzleWork::State::Failed;
        work.nextSteps = { WozzleCopy::tryAgain.toString() };
    });
    store.appendWozzleUser(QStringLiteral("Actually, check the pricing instead."), research);
    finishedRun(store, research, QStringLiteral("r3"), WozzleCopy::stopped.toString(),
        [](WozzleWork& work) { work.state = WozzleWork::State::Stopped; });

    const QUuid scout = store.createWozzle(agent(QStringLiteral("Skill Scout"),
                                               QStringLiteral("Finds the skills that are actually paying right now."),
                                               look(1, WozzleHairStyle::Spiky, 0), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Which three skills pay best in remote job postings?"), scout);
    const QUuid tally = store.beginWork(scout, QStringLiteral("k1"), std::nullopt);
    store.updateWork(tally, scout, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        work.progress = { QStringLiteral("Searched the web for skills in remote job postings"),
            QStringLiteral("Ran a script that tallies the skills"), QStringLiteral("Wrote skills.md") };
    });

    const QUuid lab = store.createWozzle(agent(QStringLiteral("Idea Lab"),
                                             QStringLiteral("Digs through what's working for indie makers and finds "
                                                            "you a project."),
                                             look(2, WozzleHairStyle::Bob, 3), folder),
        true);
    store.appendWozzleUser(QStringLiteral("Find me a project worth starting."), lab);
    const QUuid ideas = store.beginWork(lab, QStringLiteral("i1"), std::nullopt);
    store.updateWork(ideas, lab, [](WozzleWork& work) {
        work.state = WozzleWork::State::Working;
        for (int line = 0; line < 14; ++line)
            work.progress.append(QStringLiteral("Searched the web for indie maker projects"));
    });
    return { scout, shippy, research };
}

// The last message of a chat that carries a run.
std::optional<QUuid> lastRun(const ChatStore& store, const QUuid& chatID)
{
    const std::optional<Chat> chat = store.chat(chatID);
    if (!chat)
        return std::nullopt;
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (message->work)
            return message->id;
    }
    return std::nullopt;
}

QByteArray sampleJpeg()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(QColor(255, 149, 0));
    QByteArray data;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "JPEG"))
        return {};
    return data;
}

ImageAttachment sampleAttachment()
{
    return { .id = QUuid::createUuid(),
        .fileName = QStringLiteral("sunset.png"),
        .jpegData = sampleJpeg(),
        .pixelSize = { 40, 40 } };
}

class Writer {
public:
    Writer(QQmlEngine& engine, QString folder)
        : m_sheet(engine, QStringLiteral("Home"), std::move(folder))
    {
    }

    // The home window over the sample, as it is after `change`.
    void window(const QString& name, const std::function<void(Sample&)>& change)
    {
        Sample sample;
        change(sample);
        sample.frames.tick();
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
        Sample sample;
        change(sample);
        sample.frames.tick();
        m_sheet.write(name, QStringLiteral("ComposerScene"),
            { { QStringLiteral("state"), QVariant::fromValue(&sample.state) },
                { QStringLiteral("clock"), QVariant::fromValue(&sample.frames) } },
            { composerWidth, composerHeight });
    }

    const QStringList& written() const { return m_sheet.written(); }

    const QRectF screen { 0, 0, 2560, 1440 };
    const NotchGeometry notch { screen, 0, std::nullopt };
    const HomeGeometry home { screen, QRectF(0, 0, 2560, 1408), 0, 222, std::nullopt };

private:
    SnapshotSheet m_sheet;
};

QString tempFolder(const QString& name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

// The two deliverables the sample agents name; the pictures read only that
// they exist.
QString deliverables()
{
    const QString folder = tempFolder(QStringLiteral("wozzle-snapshots"));
    QDir().mkpath(folder);
    for (const QString& name : { QStringLiteral("welcome.html"), QStringLiteral("spacex-competitor-research.pdf") }) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write("x");
    }
    return folder;
}

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);
    const auto open = [](Sample& sample, const QUuid& chat) { sample.state.openChat(chat); };

    writer.window(QStringLiteral("h10-listening-neck"), [](Sample& s) { s.state.setActivity(BuddyMode::listening()); });
    writer.window(QStringLiteral("h11-thumbs-up"), [&](Sample& s) {
        const QUuid radar = s.store->createWozzle(dailyRadar(tempFolder(QStringLiteral("thumbs-up"))), true);
        s.store->appendWozzleUser(QStringLiteral("Run my daily radar now"), radar);
        if (const auto more = s.store->appendWozzleUser(QStringLiteral("and add the funding rounds too"), radar))
            s.store->acknowledgeFollowUp(*more, radar);
        open(s, radar);
    });
    writer.window(QStringLiteral("h45-wozzle-questions"), [&](Sample& s) {
        const QUuid radar = s.store->createWozzle(dailyRadar(tempFolder(QStringLiteral("asking"))), true);
        s.store->appendWozzleUser(QStringLiteral("Write a launch email for my product"), radar);
        finishedRun(*s.store, radar, QStringLiteral("q1"),
            QStringLiteral("I drafted the launch email with a subject line, a short story and a clear call to action."),
            [](WozzleWork& work) {
                work.state = WozzleWork::State::Done;
                work.questions = { QStringLiteral("What's the product called?"),
                    QStringLiteral("Who is the email for: customers, or people who've never heard of you?") };
            });
        open(s, radar);
    });
    writer.window(QStringLiteral("h12-look-editor"), [&](Sample& s) {
        s.store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
        const QUuid radar = s.store->createWozzle(dailyRadar(tempFolder(QStringLiteral("looks"))), true);
        open(s, radar);
        s.state.openProfile();
        s.state.openLookEditor();
    });
    writer.window(QStringLiteral("h13-dreamy-wozzles"), [](Sample& s) {
        s.store->setDefaultCharacter(WozzleCharacter::DreamyCloud);
        sampleWozzles(*s.store, tempFolder(QStringLiteral("clouds")));
    });
    writer.window(QStringLiteral("h5-sidebar-selected-hover-unread"), [](Sample& s) {
        const QList<Chat> chats = s.store->chats();
        if (chats.size() < 2)
            return;
        s.state.openChat(chats[0].id);
        s.state.setHoveredChatID(chats[1].id);
    });
    writer.window(QStringLiteral("h5b-sidebar-search-empty"), [](Sample& s) { s.state.setSearchText(QStringLiteral("zebra")); });
    writer.window(QStringLiteral("h6-shortcuts-popover"), [](Sample& s) { s.state.setShortcutsOpen(true); });
    writer.window(QStringLiteral("h7-home-tour-state"), [](Sample& s) {
        s.state.setFinishedHomeTour(false);
        s.state.setHomeTourRunning(true);
    });
    writer.window(QStringLiteral("h12-delete-confirm"), [](Sample& s) {
        if (const auto first = s.firstChat())
            s.state.requestDelete(*first);
    });

    writer.composer(QStringLiteral("h2-composer-voice"), [](Sample&) {});
    writer.composer(QStringLiteral("h3-composer-text-draft-attachment"), [](Sample& s) {
        s.state.enterTextMode(QStringLiteral("hello paste"), s.drawn.date.addSecs(-5));
        s.state.setAttachments({ sampleAttachment() });
    });
    writer.composer(QStringLiteral("h3b-composer-text-empty"),
        [](Sample& s) { s.state.enterTextMode(QString(), s.drawn.date.addSecs(-5)); });
    writer.composer(QStringLiteral("h4-composer-voice-with-draft"),
        [](Sample& s) { s.state.setDraft(QStringLiteral("hello paste")); });

    writer.window(QStringLiteral("h1-empty-state"), [](Sample&) {});
    writer.window(QStringLiteral("h8-chat-thinking-link"), [](Sample& s) {
        const auto first = s.firstChat();
        if (!first)
            return;
        s.state.openChat(*first);
        s.store->appendUser(QStringLiteral("is https://docs.example.com/reports/2026/q3/revenue-summary?view=full&tab=charts "
                                           "the right link to send to my boss?"),
            ChatTurnTarget::chat(*first));
        s.state.setActivity(BuddyMode::thinking());
    });
    // "h9-settings-page" is drawn by the settings set: the settings open in
    // their own window, never in home's body.

    const QString agentFolder = deliverables();
    writer.window(QStringLiteral("h23-wozzle-new-chat"),
        [&](Sample& s) { open(s, s.store->createWozzle(dailyRadar(agentFolder), true)); });
    const auto withAgents = [&](const QString& name, const std::function<void(Sample&, const SampleAgents&)>& change) {
        writer.window(name, [&](Sample& s) { change(s, sampleWozzles(*s.store, agentFolder)); });
    };
    const auto asking = [&](Sample& s, const SampleAgents& a, const std::function<void(const QUuid& run)>& ask) {
        open(s, a.working);
        if (const auto run = lastRun(*s.store, a.working))
            ask(*run);
    };
    withAgents(QStringLiteral("h24-wozzle-rows"), [](Sample&, const SampleAgents&) {});
    withAgents(QStringLiteral("h25-wozzle-working"), [&](Sample& s, const SampleAgents& a) { open(s, a.working); });
    withAgents(QStringLiteral("h26-wozzle-working-progress-open"), [&](Sample& s, const SampleAgents& a) {
        open(s, a.working);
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
            s.store->setComputerPermission(ComputerPermission { .state = ComputerPermission::State::Asking }, run, a.working);
        });
    });
    withAgents(QStringLiteral("h35-wozzle-allowed-line"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            s.store->setComputerPermission(ComputerPermission { .state = ComputerPermission::State::Allowed,
                                               .app = QStringLiteral("Safari"),
                                               .lineIndex = 1 },
                run, a.working);
            s.state.toggleProgress(run);
        });
    });
    withAgents(QStringLiteral("h42-wozzle-app-allow-card"), [&](Sample& s, const SampleAgents& a) {
        asking(s, a, [&](const QUuid& run) {
            s.store->askAppAction(AppActionPermission { .state = AppActionPermission::State::Asking,
                                      .app = QStringLiteral("Gmail"),
                                      .name = QStringLiteral("Send Email"),
                                      .details = { { QStringLiteral("To"), QStringLiteral("sam@example.com") },
                                          { QStringLiteral("Subject"), QStringLiteral("Lunch on Friday") } } },
                run, a.working);
        });
    });

    return writer.written();
}

} // namespace velkin::HomeSnapshots
