// The daily suggestions and the morning greeting: the preparer that fetches
// the cards and carries out the answers, the morning cycle that greets a new
// batch, the surroundings it reads and the ticks that drive it.

#include "TessaryApp/Composition.h"

#include "Agents/MorningCycle.h"
#include "Agents/SuggestionPreparer.h"
#include "Agents/SuggestionResearcher.h"
#include "Agents/WozzleRunner.h"
#include "Audio/ChimePlayer.h"
#include "Computer/DesktopWorkspace.h"
#include "Computer/SystemComputer.h"
#include "Connectors/AppActionRouter.h"
#include "Core/DailySuggestions/SuggestionStore.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Wozzles/QuietDetector.h"
#include "Home/Notch/NotchWindowManager.h"
#include "Home/NotchState.h"
#include "Platform/SleepWatch.h"
#include "Providers/SuggestionClient.h"
#include "Session/InteractionCoordinator.h"
#include "SettingsPages/SettingsModel.h"

#include <QTimer>

namespace velkin {

// Builds the preparer on the first call and returns the same one afterwards. Its callbacks hold a
// QPointer instead of this, because startSuggestions() also shares the preparer with the notch's
// services, so it may outlive the Composition; each callback therefore has an answer for a null
// root.
SuggestionPreparer& Composition::suggestionPreparer()
{
    if (!m_suggestionPreparer) {
        const QPointer root(this);
        // The runner takes the tasks of approved cards.
        wozzleRunner();
        // The dispatcher is read from the member m_wozzleRunner, so the wozzleRunner() call has to
        // stay ahead of this initializer.
        m_suggestionPreparer = std::make_shared<SuggestionPreparer>(SuggestionPreparer::Dependencies {
            .store = *m_suggestionStore,
            .chats = *m_chatStore,
            .server = std::make_shared<SuggestionClient>(transport()),
            .dispatcher = m_wozzleRunner,
            .conditions = [root] { return root ? root->suggestionConditions() : SuggestionRules::Conditions {}; },
            .homeTourRunning = [root] { return root && root->m_notch->isHomeTourRunning(); },
            .apps = [root]() -> QCoro::Task<std::optional<ConnectedApps>> {
                // The check comes before the await and nothing touches root after it, so no second
                // check is needed. Without a root the answer is nullopt, which is distinct from an
                // empty set of apps.
                if (!root)
                    co_return std::nullopt;
                co_return co_await root->settingsModel().researchApps();
            },
            .researcher = std::make_shared<SuggestionResearcher>(
                SuggestionResearcher::Dependencies {
                    .server = std::make_shared<SuggestionClient>(transport()),
                    .actions = appActionRouter(),
                    .appNames = *m_appNames,
                    .clock = m_clock,
                    .sleeper = m_sleeper,
                },
                SuggestionResearcher::Config {}),
            .appNames = *m_appNames,
            .clock = m_clock,
        });
    }
    return *m_suggestionPreparer;
}

// Built on first use. The callbacks look up the preparer, the windows and the chime only when they
// run, so creating the cycle creates none of those.
MorningCycle& Composition::morningCycle()
{
    if (!m_morningCycle) {
        const QPointer root(this);
        m_morningCycle = std::make_unique<MorningCycle>(MorningCycle::Dependencies {
            .store = *m_suggestionStore,
            .chats = *m_chatStore,
            .refresh =
                [root] {
                    return root ? root->suggestionPreparer().refresh(false) : std::optional<SharedTask<void>>();
                },
            .surroundings = [root] { return root ? root->helloSurroundings() : HelloSurroundings::away(); },
            // The agent announcer's detector, made earlier in the start-up.
            .isQuiet = [root] { return !root || !root->m_quiet || root->m_quiet->isQuiet(); },
            .firstName =
                [root] {
                    // Two sources for the name: the account's, and the full name that start() took
                    // from the system's user entry.
                    return root ? MorningRules::firstName(root->m_environment.settings.accountName(), root->m_notch->fullName())
                                : std::nullopt;
                },
            .isSpeechMuted = [root] { return !root || root->m_environment.settings.speechMuted(); },
            .present =
                [root](const std::optional<MorningHello>& hello) {
                    if (root)
                        root->notchWindows().showMorningHello(hello);
                },
            .chime =
                [root] {
                    if (root)
                        root->chime().play(MorningRules::chimeVolume);
                },
            .openSuggestions =
                [root] {
                    if (!root)
                        return;
                    // The page is chosen before home expands, so that the evaluation triggered by
                    // the expansion can already find the suggestions open.
                    root->m_notch->openSuggestions();
                    root->notchWindows().expand(std::nullopt);
                },
            .clock = m_clock,
        });
    }
    return *m_morningCycle;
}

// The values fill the struct by position, so their order has to follow its declaration. An account
// that is being deleted counts as signed out.
SuggestionRules::Conditions Composition::suggestionConditions() const
{
    // The home tour does not count here: the preparer asks about it apart,
    // since a refresh the user asked for may run during it.
    return { m_environment.settings.agentSuggestTasks(), isSignedIn() && !m_isDeletingAccount, !isFirstRunOrTourRunning() };
}

// Takes a fresh snapshot at every call, so whatever changes one of these values should also lead
// to an evaluation, or the greeting waits for the next tick to notice.
HelloSurroundings Composition::helloSurroundings()
{
    const SuggestionRules::Conditions conditions = suggestionConditions();
    const NotchState& notch = *m_notch;
    // A coordinator that does not exist yet counts as idle. The home tour is added here because
    // suggestionConditions() leaves it to its callers.
    const bool isBusy = (m_coordinator && !m_coordinator->state().isIdle()) || m_dictationGesture.isActive()
        || notch.isHomeTourRunning() || !notch.textBox().isClosed();
    // Home still counts as open while it folds away. If it closes from the suggestions page,
    // isExpanded() is false but the closing display is still set: isHomeOpen stays true while
    // isSuggestionsOpen is already false.
    return {
        .enabled = conditions.enabled,
        .signedIn = conditions.signedIn,
        .pastOnboarding = conditions.pastOnboarding,
        .isHomeOpen = notch.isExpanded() || notch.homeClosingDisplayID().has_value(),
        .isBusy = isBusy,
        .secondsSinceInput = computer().secondsSinceInput(),
        .isSuggestionsOpen = notch.isExpanded() && notch.page() == HomePage::suggestions(),
    };
}

ChimePlayer& Composition::chime()
{
    if (!m_chime)
        m_chime = std::make_unique<ChimePlayer>();
    return *m_chime;
}

// Runs once from start(), after the agent announcer is made.
void Composition::startSuggestions()
{
    // The archive is read before the notch gets the store, so the notch is never handed one that
    // is not loaded yet.
    m_suggestionStore->loadFromArchive();
    m_notch->setSuggestions(m_suggestionStore);
    // Called for its side effect: it fills m_suggestionPreparer, which the next line copies.
    // Without it the notch would get a null pointer.
    suggestionPreparer();
    m_notch->services().suggestionActions = m_suggestionPreparer;
    NotchCallbacks& callbacks = m_notch->callbacks();
    const QPointer root(this);
    // Captures the bare pointer to the names, without a root check, so m_appNames has to live as
    // long as this callback can be called.
    callbacks.appName = [names = m_appNames.get()](const QString& slug) { return names->name(slug); };
    callbacks.defaultBrowserName = &DesktopWorkspace::defaultBrowserName;
    callbacks.onHelloShowMe = [root] {
        if (root)
            root->morningCycle().showMe();
    };
    callbacks.onHelloDismiss = [root] {
        if (root)
            root->morningCycle().dismiss();
    };
    callbacks.onSuggestionsOpened = [root] {
        if (root)
            root->morningCycle().evaluate();
    };
    // What the greeting decision reads of the notch.
    const auto evaluate = [root] {
        if (root)
            root->morningCycle().evaluate();
    };
    NotchState* notch = m_notch.get();
    connect(notch, &NotchState::activityChanged, this, evaluate);
    connect(notch, &NotchState::dictationChanged, this, evaluate);
    // Connected ahead of the refresh below. Qt runs direct connections in the order they were
    // made, so on opening, the greeting is judged before a new batch is asked for.
    connect(notch, &NotchState::isExpandedChanged, this, evaluate);
    // Each opening of home asks for the day's batch when it is due.
    connect(notch, &NotchState::isExpandedChanged, this, [root, notch] {
        // The signal comes for closing too; only an opening asks for a batch.
        if (root && notch->isExpanded())
            root->suggestionPreparer().refresh(false);
    });
    // When the fold ends, isHomeOpen can turn false without another isExpandedChanged, so this
    // signal needs its own evaluation.
    connect(notch, &NotchState::homeClosingDisplayIDChanged, this, evaluate);
    connect(notch, &NotchState::textBoxChanged, this, evaluate);
    connect(notch, &NotchState::homePageChanged, this, evaluate);

    auto* timer = new QTimer(this);
    timer->setInterval(MorningRules::tickSeconds);
    // A bare this is enough here: the timer is its child and the connection ends with it.
    connect(timer, &QTimer::timeout, this, [this] { morningCycle().tick(); });
    timer->start();
    // Ticks at once on waking instead of waiting out the rest of the timer's interval. No Qt
    // connection guards this callback, hence the root check.
    m_sleepWatch->addCallbacks({ .didWake = [root] {
        if (root)
            root->morningCycle().tick();
    } });
}

} // namespace velkin
