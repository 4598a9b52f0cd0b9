// The composer: its mode, the talk pill and one unsent draft per chat (and
// one for the new-chat page), sent to the chat's agent or as a typed turn.
#include "Home/NotchState.h"

#include "Core/Attachments/AttachmentError.h"
#include "Core/Attachments/AttachmentPolicy.h"
#include "Core/Chats/ChatRouting.h"
#include "Core/Support/Text.h"
#include "Core/Wozzles/WozzleCopy.h"

namespace velkin {

// Keeps the unsent drafts in m_drafts under a DraftKey and carries them to whoever takes the
// message. The accessors without a key go through draftKey(), so reading, typing and attaching
// follow the page on show, and edits end in editDraft(), which signals them. submitDraft() copies
// text and images, empties the draft, then hands them over. Files and pasteboard images meet in
// add(). A turn uses its own pair: pendingTurnAttachments() remembers which draft it read, and
// clearTurnAttachments() afterwards empties that same draft even if the page has changed in
// between.
void NotchState::setComposerMode(ComposerMode mode)
{
    assign(m_composerMode, mode, &NotchState::composerModeChanged);
}

void NotchState::setSpeakingWozzleChatID(const std::optional<QUuid>& chatID)
{
    assign(m_speakingWozzleChatID, chatID, &NotchState::speakingWozzleChatIDChanged);
}

// The settings pages keep the draft of the chat they were opened from: with chat A open before
// settings, the key is still A's. Pages without a chat share the new-chat draft.
DraftKey NotchState::draftKey() const
{
    const HomePage shown = page();
    if (const auto chatID = shown.chatID())
        return DraftKey::chat(*chatID);
    if (shown.isSettings() && m_store) {
        if (const auto chatID = m_store->pageBeforeSettings().chatID())
            return DraftKey::chat(*chatID);
    }
    return DraftKey::newChat();
}

ComposerDraft NotchState::draftAt(const DraftKey& key) const
{
    // A key without a draft yields an empty one, and the lookup adds no entry.
    return m_drafts.value(key);
}

void NotchState::editDraft(const DraftKey& key, const std::function<void(ComposerDraft&)>& change)
{
    // The subscript creates a missing entry, so the change has a draft to work on. The signal
    // follows each edit, even one that leaves the text as it was.
    change(m_drafts[key]);
    Q_EMIT draftsChanged();
}

QString NotchState::draft() const
{
    return draftAt(draftKey()).text;
}

void NotchState::setDraft(const QString& text)
{
    editDraft(draftKey(), [&](ComposerDraft& draft) { draft.text = text; });
}

QList<ImageAttachment> NotchState::attachments() const
{
    return draftAt(draftKey()).attachments;
}

void NotchState::setAttachments(const QList<ImageAttachment>& attachments)
{
    editDraft(draftKey(), [&](ComposerDraft& draft) { draft.attachments = attachments; });
}

QString NotchState::composerPlaceholder() const
{
    if (const auto agent = currentWozzle())
        return WozzleCopy::placeholder(agent->name);
    return QStringLiteral("Message Velkin...");
}

bool NotchState::isBusyHere() const
{
    const auto chat = currentChat();
    if (chat && chat->wozzle)
        return m_store->isWozzleBusy(chat->id);
    // A turn on the new-chat page has no chat here yet.
    return chat && m_isBusy && m_store->turnChatID() == chat->id;
}

// With home open, the turn takes the visible draft. Otherwise a follow-up chat comes first,
// provided it still exists, belongs to an agent and is not archived; failing that, ChatRouting
// picks the target, and no chat there means the new-chat draft.
DraftKey NotchState::turnDraftKey() const
{
    if (!m_store || m_store->isHomeOpen())
        return draftKey();
    if (const auto followUp = m_store->followUpChatID()) {
        const auto chat = m_store->chat(*followUp);
        if (chat && chat->wozzle && !chat->archivedAt)
            return DraftKey::chat(*followUp);
    }
    const ChatTurnTarget target = ChatRouting::target(m_store->page(), m_store->pageBeforeSettings(), false,
        m_store->chats(), m_dependencies.clock.now());
    return target.chatID() ? DraftKey::chat(*target.chatID()) : DraftKey::newChat();
}

std::optional<QUuid> NotchState::listeningWozzleChatID() const
{
    if (m_activity != BuddyMode::listening() || !m_store || !m_store->isHomeOpen())
        return std::nullopt;
    const auto chat = currentChat();
    if (!chat || !chat->wozzle)
        return std::nullopt;
    return chat->id;
}

void NotchState::talk(bool pressed)
{
    // Repeats are dropped here, so onTalk gets presses and releases in turn. A press refused by
    // the tour leaves the flag false, so its release also stops here.
    if (pressed == m_isTalkButtonHeld)
        return;
    if (pressed && m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    // A release goes through even while the tour runs.
    m_isTalkButtonHeld = pressed;
    Q_EMIT isTalkButtonHeldChanged();
    if (m_callbacks.onTalk)
        m_callbacks.onTalk(pressed);
}

void NotchState::enterTextMode(const QString& typing, const QDateTime& now)
{
    // Typed text is added before the mode check, so it also lands when the field is already open:
    // "he" plus "y" gives "hey". The time below is stamped only on entering text mode.
    if (!typing.isEmpty())
        setDraft(draft() + typing);
    if (m_composerMode == ComposerMode::Text)
        return;
    setComposerMode(ComposerMode::Text);
    assign(m_composerModeChangedAt, std::optional(now), &NotchState::composerModeChangedAtChanged);
}

void NotchState::leaveTextMode()
{
    setComposerMode(ComposerMode::Voice);
}

void NotchState::composerTookKeyboard()
{
    assign(m_composerTakesKeyboard, false, &NotchState::composerTakesKeyboardChanged);
}

void NotchState::handKeyboardToComposer()
{
    assign(m_composerTakesKeyboard, true, &NotchState::composerTakesKeyboardChanged);
}

void NotchState::submitDraft()
{
    if (m_isHomeTourRunning) {
        refuse(HomeRefusal::Send);
        return;
    }
    const QString text = Text::trimmedWhitespaceAndNewlines(draft());
    // Images alone are not sent: a draft with two images and only spaces as text stays as it is.
    if (text.isEmpty())
        return;
    const auto chat = currentChat();
    // The receiver is looked up first: with nobody to take it, the draft
    // stays, so the user's text is never dropped.
    if (chat && chat->wozzle) {
        // Clearing the draft may change the store under `chat`.
        const QUuid chatID = chat->id;
        if (m_store->isWozzleBusy(chatID))
            return;
        const auto dispatcher = m_services.wozzleDispatcher.lock();
        if (!dispatcher)
            return;
        // The images are copied before the draft is emptied, as attachments() reads that same
        // draft.
        const QList<ImageAttachment> images = attachments();
        setDraft({});
        setAttachments({});
        leaveTextModeAfterSending();
        dispatcher->send(text, {}, images, chatID);
        return;
    }
    const auto submitter = m_services.submitter.lock();
    if (!submitter)
        return;
    const QList<ImageAttachment> images = attachments();
    setDraft({});
    setAttachments({});
    leaveTextModeAfterSending();
    submitter->submitText(text, images);
}

void NotchState::leaveTextModeAfterSending()
{
    // Read before the mode is reset, since only a composer that had its field open asks for the
    // keyboard again.
    const bool hadField = m_composerMode == ComposerMode::Text;
    setComposerMode(ComposerMode::Voice);
    if (hadField)
        assign(m_composerTakesKeyboard, true, &NotchState::composerTakesKeyboardChanged);
}

void NotchState::stop()
{
    const auto chat = currentChat();
    if (chat && chat->wozzle) {
        if (const auto dispatcher = m_services.wozzleDispatcher.lock())
            dispatcher->stop(chat->id);
        // Returns even when the dispatcher is gone, so stopping in an agent's chat never cancels
        // the submitter's turn.
        return;
    }
    if (const auto submitter = m_services.submitter.lock())
        submitter->cancelCurrentTurn();
}

void NotchState::addFiles(const QList<QUrl>& files)
{
    const auto loader = m_services.attachmentLoader;
    if (!loader)
        return;
    QList<ImageAttachment> images;
    QStringList notes;
    for (const QUrl& file : files) {
        // Caught per file, so one that fails becomes a note and the rest still load.
        try {
            images.append(loader->attachment(file.toLocalFile()));
        } catch (const AttachmentError&) {
            notes.append(AttachmentPolicy::failureNote(file.fileName()));
        }
    }
    add(images, notes);
}

bool NotchState::addFromPasteboard()
{
    if (!m_services.attachmentLoader)
        return false;
    const auto image = m_services.attachmentLoader->attachmentFromPasteboard();
    if (!image)
        return false;
    add({ *image }, {});
    return true;
}

void NotchState::add(const QList<ImageAttachment>& images, const QStringList& notes)
{
    const QList<ImageAttachment> held = attachments();
    const AttachmentPolicy::Accepted accepted = AttachmentPolicy::accept(images, held);
    // The kept list replaces the draft's whole list, so the size check below compares it with what
    // was held: from 2 to 3 images opens text mode, from 2 to 2 does not.
    setAttachments(accepted.kept);
    QStringList posted;
    if (accepted.note)
        posted.append(*accepted.note);
    posted += notes;
    if (m_store) {
        std::optional<QUuid> shown = page().chatID();
        // A page may name a chat the store no longer has; the note is then added without a chat
        // ID.
        if (shown && !m_store->chat(*shown))
            shown.reset();
        for (const QString& note : posted)
            m_store->appendNote(note, shown);
    }
    if (accepted.kept.size() > held.size())
        enterTextMode({}, m_dependencies.clock.now());
}

void NotchState::removeAttachment(const QUuid& attachmentID)
{
    QList<ImageAttachment> kept = attachments();
    kept.removeIf([&](const ImageAttachment& image) { return image.id == attachmentID; });
    setAttachments(kept);
}

QList<ImageAttachment> NotchState::pendingTurnAttachments()
{
    const DraftKey key = turnDraftKey();
    // Remembered so that the later clearing hits the draft these images came from.
    m_turnAttachmentKey = key;
    return draftAt(key).attachments;
}

void NotchState::clearTurnAttachments()
{
    const DraftKey key = m_turnAttachmentKey.value_or(turnDraftKey());
    // The check keeps a clear from creating an empty draft and signalling it.
    if (m_drafts.contains(key))
        editDraft(key, [](ComposerDraft& draft) { draft.attachments.clear(); });
    m_turnAttachmentKey.reset();
}

} // namespace velkin
