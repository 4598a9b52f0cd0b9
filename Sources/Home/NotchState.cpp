/*
 * Connects the notch model's signals, takes in its stores and frame values, and runs its delayed
 * closes. The constructor chains input signals to derived ones, so a setter announces only its own
 * change and the dependent properties follow. Changes inside a store come in through listeners
 * that the store setters install, and travel on through the same chains. Those setters put the new
 * store in place before they announce it, so that readers woken by the signal find it already
 * there.
 */
#include "Home/NotchState.h"

#include "Core/Account/AccountDisplay.h"
#include "Core/Motion/Keyframes.h"

#include <QPointer>

#include <algorithm>

namespace velkin {

NotchState::NotchState(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    // First, so that whatever follows the store reads the new moment.
    connect(this, &NotchState::storeChanged, this, &NotchState::noteSidePanelShown);
    relay({ &NotchState::accountChanged, &NotchState::fullNameChanged }, &NotchState::accountDisplayChanged);
    relay({ &NotchState::isExpandedChanged, &NotchState::textBoxChanged, &NotchState::pillStyleChanged },
        &NotchState::statusPillShownChanged);
    relay({ &NotchState::hasFinishedHomeTourChanged, &NotchState::isHomeTourRunningChanged },
        &NotchState::homeChromeChanged);
    relay({ &NotchState::storeChanged }, &NotchState::homePageChanged);
    // Both inputs matter: a page change selects another draft, while an edit changes the text of
    // the same one.
    relay({ &NotchState::storeChanged, &NotchState::draftsChanged }, &NotchState::draftChanged);
    relay({ &NotchState::storeChanged, &NotchState::isBusyChanged, &NotchState::activityChanged },
        &NotchState::chatActivityChanged);
    relay({ &NotchState::storeChanged, &NotchState::searchTextChanged }, &NotchState::visibleChatsChanged);
    relay({ &NotchState::storeChanged, &NotchState::pendingDeleteChatIDChanged }, &NotchState::deleteQuestionChanged);
    // A derived signal can itself be an input: finishing the home tour emits
    // hasFinishedHomeTourChanged, which emits homeChromeChanged, which emits this one.
    relay({ &NotchState::storeChanged, &NotchState::homeChromeChanged }, &NotchState::sidePanelToggleChanged);
    relay({ &NotchState::storeChanged, &NotchState::suggestionsChanged, &NotchState::settingsModelChanged,
              &NotchState::suggestionCardIDChanged, &NotchState::revisingSuggestionIDsChanged,
              &NotchState::isHomeTourRunningChanged, &NotchState::searchTextChanged, &NotchState::isMenuOpenChanged },
        &NotchState::suggestionsPageChanged);
    // The suggestions page's inputs include the chats, which are the rows.
    relay({ &NotchState::suggestionsPageChanged }, &NotchState::peekRowsChanged);
}

NotchState::~NotchState() = default;

void NotchState::relay(std::initializer_list<Signal> inputs, Signal derived)
{
    // Signal-to-signal connections compare no values. The derived signal fires once per input
    // emission, so setting both the name and the account to new values announces
    // accountDisplayChanged twice.
    for (const Signal input : inputs)
        connect(this, input, this, derived);
}

QCoro::Task<void> NotchState::finishClosing(std::chrono::milliseconds delay, NotchPhase NotchState::*phase,
    NotchPhase closing, void (NotchState::*finish)())
{
    // The wait may outlast the model, so after it resumes the model is reached only through this
    // guard. The arguments are taken by value and stay valid across the suspension.
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(delay);
    if (guard && guard->*phase == closing)
        (guard->*finish)();
}

void NotchState::refuse(HomeRefusal refusal)
{
    // Without a callback the refusal is dropped silently.
    if (m_callbacks.onRefused)
        m_callbacks.onRefused(refusal);
}

void NotchState::setStore(std::shared_ptr<ChatStore> store)
{
    // Another owner may keep the old store alive and changing. Assigning the same store again
    // would also connect it twice, and one change would then emit storeChanged twice.
    if (m_store)
        disconnect(m_store.get(), nullptr, this, nullptr);
    m_store = std::move(store);
    if (m_store) {
        for (const auto change : { &ChatStore::chatsChanged, &ChatStore::pageChanged,
                 &ChatStore::pageBeforeSettingsChanged, &ChatStore::isHomeOpenChanged, &ChatStore::turnChatIDChanged,
                 &ChatStore::followUpChatIDChanged })
            connect(m_store.get(), change, this, &NotchState::storeChanged);
    }
    // Emitted for a null store too, so that views stop showing the previous store's content.
    Q_EMIT storeChanged();
}

void NotchState::setSettingsModel(std::shared_ptr<NotchSettings> settings)
{
    m_settingsModel = std::move(settings);
    if (m_settingsModel) {
        // The settings model is shared and may outlive this object, so the back action must not
        // hold a bare pointer to it.
        QPointer guard { this };
        m_settingsModel->setOnBack([guard] {
            if (guard)
                guard->leaveSettings();
        });
        // Must follow the assignment above: changesOf remembers the model held at this moment, and
        // a listener built earlier would be tied to the previous one and stay silent.
        m_settingsModel->setOnChange(changesOf(&NotchState::m_settingsModel, &NotchState::settingsModelChanged));
    }
    Q_EMIT settingsModelChanged();
}

void NotchState::setSuggestions(std::shared_ptr<NotchSuggestions> suggestions)
{
    m_suggestions = std::move(suggestions);
    if (m_suggestions)
        m_suggestions->setOnChange(changesOf(&NotchState::m_suggestions, &NotchState::suggestionsChanged));
    Q_EMIT suggestionsChanged();
}

void NotchState::setColorHex(const QString& hex)
{
    assign(m_colorHex, hex, &NotchState::colorHexChanged);
}

void NotchState::setSpeechMuted(bool muted)
{
    assign(m_isSpeechMuted, muted, &NotchState::isSpeechMutedChanged);
    // The setting follows every write, also one that changed nothing here.
    if (m_callbacks.onMuteChanged)
        m_callbacks.onMuteChanged(m_isSpeechMuted);
}

void NotchState::setBuddyStyle(BuddyStyle style)
{
    assign(m_buddyStyle, style, &NotchState::buddyStyleChanged);
}

void NotchState::setFullName(const QString& name)
{
    assign(m_fullName, name, &NotchState::fullNameChanged);
}

void NotchState::setAccount(const std::optional<Account>& account)
{
    assign(m_account, account, &NotchState::accountChanged);
}

void NotchState::setDrawsStatically(bool still)
{
    assign(m_drawsStatically, still, &NotchState::drawsStaticallyChanged);
}

void NotchState::setReduceMotion(bool reduce)
{
    assign(m_reduceMotion, reduce, &NotchState::reduceMotionChanged);
}

NotchState::EasedChange NotchState::easedChange(const std::optional<QDateTime>& since, double seconds,
    const QDateTime& now) const
{
    if (!since || m_reduceMotion || m_drawsStatically)
        return {};
    // An invalid `now` leaves the progress complete but still returns the end time.
    double progress = 1;
    // With `seconds` 0.4 and `now` 100 ms after `since`, this gives 100 / 1000 / 0.4 = 0.25 before
    // easing, and the end lies 400 ms after `since`. A `now` earlier than `since` is held at 0.
    if (now.isValid())
        progress = std::clamp(since->msecsTo(now) / 1000.0 / seconds, 0.0, 1.0);
    return { Eases::apply(Ease::EaseOut, progress), since->addMSecs(qRound64(seconds * 1000)) };
}

QString NotchState::accountLabel() const
{
    return AccountDisplay::label(m_account, m_fullName);
}

QString NotchState::accountMonogram() const
{
    return AccountDisplay::monogram(m_account, m_fullName);
}

WozzleMood NotchState::mood(const Chat& chat) const
{
    // Worked out afresh from the clock on each call; nothing is cached here.
    return WozzleMoodRules::mood(chat, listeningWozzleChatID(), m_speakingWozzleChatID, m_dependencies.clock.now());
}

} // namespace velkin
