/*
 * Draws the suggestion views offscreen, one picture for each call of the local `row` or `page`
 * helper. A picture gets its own Sample, which ties a chat store, a suggestion store and a
 * stand-by for revisions to one NotchState. A callback may then change that state, and the sheet
 * draws the view with the state and its frame clock as properties. As a Sample lives for a single
 * picture, a change made for one never shows in the next. The stores and the frames share a fixed
 * clock, so the time is the same on every run.
 */
#include "Home/Suggestions/SuggestionSnapshots.h"

#include "Core/Contracts/SuggestionActing.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/HomeLayout/SuggestionsLayout.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/SystemSleeper.h"
#include "Home/NotchState.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotSheet.h"

#include <functional>
#include <optional>

namespace velkin::SuggestionSnapshots {

namespace {

// Serves both as the size of the page pictures and as the column size handed to the view, so the
// two agree.
constexpr QSizeF column { 720, 560 };

// Given in UTC, so that it names the same instant whatever the time zone of the machine.
QDateTime drawnAt()
{
    return QDateTime(QDate(2026, 9, 24), QTime(0, 15), Qt::UTC);
}

// What `Sample::add` needs to create a chat. The name is used a second time for the cards, so a
// card and its chat carry the same one.
struct SampleWozzle {
    QString name;
    QString job;
    WozzleLook look;
};

// The three agents the sample cards are for.
const SampleWozzle ideaLab { QStringLiteral("Idea Lab"),
    QStringLiteral("Digs through what's working for indie makers and finds you a project."),
    WozzleLook(2, WozzleHairStyle::Bob, 3, WozzleCharacter::PuffPal) };
const SampleWozzle dailyRadar { QStringLiteral("Daily Radar"),
    QStringLiteral("Scans what's moving across startups, jobs, and tools every morning."),
    WozzleLook(0, WozzleHairStyle::Bob, 1, WozzleCharacter::PuffPal) };
const SampleWozzle skillScout { QStringLiteral("Skill Scout"),
    QStringLiteral("Finds the skills that are actually paying right now."),
    WozzleLook(1, WozzleHairStyle::Spiky, 0, WozzleCharacter::PuffPal) };

// Each call makes a new random id, so ids differ from run to run and have to be read back from the
// store. Without a source the card gets no chip on the page.
Suggestion card(const QUuid& chatID, const QString& wozzleName, QString title, QString body, QString task,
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

// Holds every revision until the picture is drawn, so that the card shows
// it waiting; the answers go nowhere.
class HeldRevisions final : public SuggestionActing {
public:
    void approve(const QUuid&) override { }
    void decline(const QUuid&, std::optional<QString>) override { }
    // Suspends on the one-shot until `release` resolves it, so the revision stays under way while
    // the picture is drawn. The coroutine reads a member, so this object has to outlive it.
    QCoro::Task<bool> revise(QUuid, QString) override { co_return co_await m_answer; }

    // Ends the revision held, unrevised.
    void release() { m_answer.resolve(false); }

private:
    OneShot<bool> m_answer;
};

// A fresh sample state for one picture: the three agents, the batch of
// three cards, nothing saved anywhere.
class Sample {
public:
    // The chats are created before the batch, because each card carries the id of its agent's
    // chat.
    Sample()
        : m_clock(drawnAt())
        , m_frames(m_clock)
        , m_chats(std::make_shared<ChatStore>(ChatStore::Dependencies { nullptr, m_clock, m_sleeper }))
        , m_store(std::make_shared<SuggestionStore>(
              SuggestionStore::Dependencies { nullptr, m_clock, m_sleeper }, SuggestionStore::Config {}))
        , m_state({ m_clock, m_sleeper, nullptr })
    {
        m_state.services().suggestionActions = m_actions;
        const QUuid idea = add(ideaLab);
        const QUuid radar = add(dailyRadar);
        const QUuid scout = add(skillScout);
        // The first card has an address but no app, which makes its chip the web one. The other
        // two have no source.
        m_store->replaceBatch({
            card(idea, ideaLab.name, QStringLiteral("I'll find you a project worth starting"),
                QStringLiteral("You're between projects. I'll look at what indie makers are shipping and what "
                               "people pay for."),
                QStringLiteral("Rank five project ideas worth starting now and save them as a PDF."),
                SuggestionSource { QStringLiteral("Indie Hackers"), QUrl(QStringLiteral("https://www.indiehackers.com")),
                    std::nullopt, std::nullopt }),
            card(radar, dailyRadar.name, QStringLiteral("I'll run your first daily scan and report the three biggest moves"),
                QStringLiteral("A daily nudge keeps you ahead of what changed overnight."),
                QStringLiteral("Run the daily radar now.")),
            card(scout, skillScout.name, QStringLiteral("I'll find the three skills remote teams pay most for"),
                QStringLiteral("Worth knowing before you pick what to learn next."),
                QStringLiteral("List the three best-paid skills in remote job postings with their typical pay.")),
        });
        m_state.setStore(m_chats);
        m_state.setSuggestions(m_store);
        m_state.setColorHex(QStringLiteral("#D39F17"));
        // Makes the presenter report the field as not editable and name the web chip by the
        // general word, not by the browser of the machine.
        m_state.setDrawsStatically(true);
    }

    // The revision ends while the state it was asked from still exists.
    ~Sample() { m_actions->release(); }

    NotchState& state() { return m_state; }
    SuggestionStore& store() { return *m_store; }
    FrameClock& frames() { return m_frames; }
    QDateTime now() const { return m_clock.now(); }

private:
    // Returns the id of the new chat; the presenter later finds the card's mascot look through it.
    QUuid add(const SampleWozzle& wozzle)
    {
        return m_chats->createWozzle({ .name = wozzle.name, .job = wozzle.job, .look = wozzle.look }, true);
    }

    // Members are built in this order and destroyed in reverse. The frames, the stores and the
    // state are given the clock and the sleeper, so those two come first and go last.
    FixedClock m_clock;
    SystemSleeper m_sleeper;
    FrameClock m_frames;
    std::shared_ptr<ChatStore> m_chats;
    std::shared_ptr<SuggestionStore> m_store;
    // Kept here as well as in the state's services, so that the destructor can release the
    // revision.
    std::shared_ptr<HeldRevisions> m_actions = std::make_shared<HeldRevisions>();
    NotchState m_state;
};

} // namespace

QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    SnapshotSheet sheet(engine, QStringLiteral("Home"), folder);
    // The properties hold plain pointers into `sample`, so the sample has to live through the
    // call; `row` and `page` keep it as a local. The map comes by value, so adding to it leaves
    // the caller's alone.
    const auto write = [&](const QString& name, Sample& sample, const QString& view, QVariantMap properties,
                           const QSizeF& size) {
        properties.insert(QStringLiteral("state"), QVariant::fromValue(&sample.state()));
        properties.insert(QStringLiteral("clock"), QVariant::fromValue(&sample.frames()));
        sheet.write(name, view, properties, size);
    };
    // Leaves the page unopened, so the row is drawn from the sample as it was built.
    const auto row = [&](const QString& name) {
        Sample sample;
        write(name, sample, QStringLiteral("SuggestionsRow"), {}, SuggestionsLayout::rowSize);
    };
    // Each change is made once the page is open.
    const auto page = [&](const QString& name, const std::function<void(Sample&)>& change) {
        Sample sample;
        sample.state().openSuggestions();
        change(sample);
        write(name, sample, QStringLiteral("SuggestionsPage"),
            { { QStringLiteral("columnWidth"), column.width() }, { QStringLiteral("columnHeight"), column.height() } },
            column);
    };

    row(QStringLiteral("h36-suggestions-row"));
    page(QStringLiteral("h37-suggestions-page"), [](Sample&) { });
    // One step from the first of three cards: index 1 has a neighbour on both sides, so the pager
    // can go back and forward.
    page(QStringLiteral("h38-suggestions-middle-card"), [](Sample& sample) { sample.state().moveSuggestion(1); });
    page(QStringLiteral("h39-suggestions-reason-field"),
        [](Sample& sample) { sample.state().openSuggestionField(NotchState::SuggestionField::No); });
    page(QStringLiteral("h40-suggestions-adjust-waiting"), [](Sample& sample) {
        // Follows the user's steps: open the field, type, send. The answer is held back by
        // HeldRevisions, and while a card is revising the page shows the changing text in place of
        // the draft.
        sample.state().openSuggestionField(NotchState::SuggestionField::Adjust);
        sample.state().setSuggestionFieldText(QStringLiteral("only Reddit"));
        sample.state().sendSuggestionField();
    });
    page(QStringLiteral("h41-suggestions-caught-up"), [](Sample& sample) {
        // Answers go straight to the store, stamped with the fixed time. Once none is pending,
        // `hasCards` is false and the page is caught up.
        for (const PendingSuggestion& waiting : sample.state().pendingSuggestions())
            sample.store().answer(waiting.id, SuggestionAnswer { SuggestionAnswer::Yes { sample.now() } });
    });
    page(QStringLiteral("h44-suggestions-app-source"), [](Sample& sample) {
        // Copies the card out, since `replaceBatch` below puts another batch in the place of the
        // one it came from.
        const std::optional<Suggestion> first = sample.store().batch()
            ? std::optional(sample.store().batch()->cards.first())
            : std::nullopt;
        if (!first)
            return;
        // A batch of a single card, kept with the first agent's chat. Its source names an app,
        // which takes precedence over the address, so the chip is the app one and the detail goes
        // into its tooltip.
        sample.store().replaceBatch({ card(first->wozzleChatID, first->wozzleName,
            QStringLiteral("I'll turn the open Safari login bugs into a triage plan"),
            QStringLiteral("BUG-212 has been open since yesterday and has four comments; two related issues "
                           "point at the same session cookie."),
            QStringLiteral("Read BUG-212 and the related login issues and write a triage plan as a PDF."),
            SuggestionSource { QStringLiteral("BUG-212 Login fails on Safari"),
                QUrl(QStringLiteral("https://linear.app/velkin/issue/BUG-212")), QStringLiteral("linear"),
                QStringLiteral("Opened yesterday, 4 comments, assigned to you") }) });
        // The page was opened on the former batch, so it is opened again now that the store holds
        // the new one.
        sample.state().openSuggestions();
    });
    return sheet.written();
}

} // namespace velkin::SuggestionSnapshots
