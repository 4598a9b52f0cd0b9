/*
 * Ties the notch's state to its chat store, settings and suggestions and turns their changes into
 * Qt signals. The constructor relays base signals to derived ones, so that a single storeChanged
 * reaches the properties computed from the store; some derived signals feed further ones, as
 * homeChromeChanged does for sidePanelToggleChanged. Replacing the store, settings or suggestions
 * hooks up the new object first and announces it last. The account's label and monogram and a
 * chat's mood are computed on each call from the current fields.
 */
#include "Notch/NotchModel.h"

#include "Core/Account/AccountDisplay.h"

#include <QPointer>

namespace velkin {

NotchModel::NotchModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    relay({ &NotchModel::accountChanged, &NotchModel::fullNameChanged }, &NotchModel::accountDisplayChanged);
    relay({ &NotchModel::isExpandedChanged, &NotchModel::textBoxChanged, &NotchModel::pillStyleChanged },
        &NotchModel::statusPillShownChanged);
    relay({ &NotchModel::hasFinishedHomeTourChanged, &NotchModel::isHomeTourRunningChanged },
        &NotchModel::homeChromeChanged);
    relay({ &NotchModel::storeChanged }, &NotchModel::homePageChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::draftsChanged }, &NotchModel::draftChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::isBusyChanged, &NotchModel::activityChanged },
        &NotchModel::chatActivityChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::searchTextChanged }, &NotchModel::visibleChatsChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::pendingDeleteChatIDChanged }, &NotchModel::deleteQuestionChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::homeChromeChanged }, &NotchModel::sidePanelToggleChanged);
    relay({ &NotchModel::storeChanged, &NotchModel::suggestionsChanged, &NotchModel::settingsModelChanged,
              &NotchModel::suggestionCardIDChanged, &NotchModel::revisingSuggestionIDsChanged,
              &NotchModel::isHomeTourRunningChanged, &NotchModel::searchTextChanged },
        &NotchModel::suggestionsPageChanged);
    // The suggestions page's inputs include the chats, which are the rows.
    relay({ &NotchModel::suggestionsPageChanged }, &NotchModel::peekRowsChanged);
}

NotchModel::~NotchModel() = default;

// Connects each input straight to the derived signal, which therefore fires once per input
// emission without comparing values: a new account followed by a new name emits
// accountDisplayChanged twice. Relays must not form a loop, or one emission would never end.
void NotchModel::relay(std::initializer_list<Signal> inputs, Signal derived)
{
    for (const Signal input : inputs)
        connect(this, input, this, derived);
}

// The phase and the finishing step come as member pointers, so one coroutine can serve different
// phases. If the phase is no longer `closing` when the delay ends, the step is not run.
QCoro::Task<void> NotchModel::finishClosing(std::chrono::milliseconds delay, NotchPhase NotchModel::*phase,
    NotchPhase closing, void (NotchModel::*finish)())
{
    // The model can be destroyed during the sleep; the guard is then null, and no member is
    // touched after the resume.
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(delay);
    if (guard && guard->*phase == closing)
        (guard->*finish)();
}

void NotchModel::refuse(HomeRefusal refusal)
{
    if (m_callbacks.onRefused)
        m_callbacks.onRefused(refusal);
}

void NotchModel::setStore(std::shared_ptr<ChatStore> store)
{
    // The old store may live on with other owners, and its changes would still emit storeChanged
    // here. Cutting first also means that setting the same store again leaves one set of
    // connections, not two.
    if (m_store)
        disconnect(m_store.get(), nullptr, this, nullptr);
    m_store = std::move(store);
    if (m_store) {
        for (const auto change : { &ChatStore::chatsChanged, &ChatStore::pageChanged,
                 &ChatStore::pageBeforeSettingsChanged, &ChatStore::isHomeOpenChanged, &ChatStore::turnChatIDChanged,
                 &ChatStore::followUpChatIDChanged })
            connect(m_store.get(), change, this, &NotchModel::storeChanged);
    }
    // Emitted for a null store as well, since page() and visibleChats() then turn empty.
    Q_EMIT storeChanged();
}

void NotchModel::setSettingsModel(std::shared_ptr<NotchSettings> settings)
{
    m_settingsModel = std::move(settings);
    if (m_settingsModel) {
        // The settings object is shared and can outlive the model; the guard makes its back
        // callback do nothing then.
        QPointer guard { this };
        m_settingsModel->setOnBack([guard] {
            if (guard)
                guard->leaveSettings();
        });
        m_settingsModel->setOnChange(changesOf(&NotchModel::m_settingsModel, &NotchModel::settingsModelChanged));
    }
    Q_EMIT settingsModelChanged();
}

void NotchModel::setSuggestions(std::shared_ptr<NotchSuggestions> suggestions)
{
    m_suggestions = std::move(suggestions);
    if (m_suggestions)
        m_suggestions->setOnChange(changesOf(&NotchModel::m_suggestions, &NotchModel::suggestionsChanged));
    Q_EMIT suggestionsChanged();
}

void NotchModel::setColorHex(const QString& hex)
{
    assign(m_colorHex, hex, &NotchModel::colorHexChanged);
}

void NotchModel::setSpeechMuted(bool muted)
{
    assign(m_isSpeechMuted, muted, &NotchModel::isSpeechMutedChanged);
    // The setting follows every write, also one that changed nothing here.
    if (m_callbacks.onMuteChanged)
        m_callbacks.onMuteChanged(m_isSpeechMuted);
}

void NotchModel::setBuddyStyle(BuddyStyle style)
{
    assign(m_buddyStyle, style, &NotchModel::buddyStyleChanged);
}

void NotchModel::setFullName(const QString& name)
{
    assign(m_fullName, name, &NotchModel::fullNameChanged);
}

void NotchModel::setAccount(const std::optional<Account>& account)
{
    assign(m_account, account, &NotchModel::accountChanged);
}

void NotchModel::setDrawsStatically(bool still)
{
    assign(m_drawsStatically, still, &NotchModel::drawsStaticallyChanged);
}

QString NotchModel::accountLabel() const
{
    return AccountDisplay::label(m_account, m_fullName);
}

QString NotchModel::accountMonogram() const
{
    return AccountDisplay::monogram(m_account, m_fullName);
}

// The current time is an input besides the chat and the listening and speaking chat ids, so the
// answer holds for the moment of the call.
WozzleMood NotchModel::mood(const Chat& chat) const
{
    return WozzleMoodRules::mood(chat, listeningWozzleChatID(), m_speakingWozzleChatID, m_dependencies.clock.now());
}

} // namespace velkin
