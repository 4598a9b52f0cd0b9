#pragma once

#include "Core/Account/Account.h"
#include "Core/Attachments/ImageAttachment.h"
#include "Core/Chats/Chat.h"
#include "Core/Chats/HomePage.h"
#include "Core/Contracts/ActivityDisplaying.h"
#include "Core/Contracts/BuddyMode.h"
#include "Core/Contracts/MorningHello.h"
#include "Core/Contracts/NotchSettings.h"
#include "Core/Contracts/NotchSuggestions.h"
#include "Core/Contracts/SuggestionOnScreen.h"
#include "Core/Dictation/DictationPill.h"
#include "Core/HomeLayout/BuddyStyle.h"
#include "Core/HomeLayout/PeekRow.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Notch/NotchNotice.h"
#include "Core/Notch/NotchPillMotion.h"
#include "Core/Notch/NotchPillStyle.h"
#include "Core/Presence/WozzleMoodRules.h"
#include "Core/Settings/SettingID.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"
#include "Core/Wozzles/WozzleFile.h"
#include "Core/Wozzles/WozzleLook.h"
#include "Core/Wozzles/WozzleProfile.h"
#include "Core/Wozzles/WozzleWork.h"
#include "Home/ComposerDraft.h"
#include "Home/DraftKey.h"
#include "Home/HomeRefusal.h"
#include "Home/IntroBar.h"
#include "Home/NotchCallbacks.h"
#include "Home/NotchPhase.h"
#include "Home/NotchServices.h"
#include "Home/PeekTarget.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

// Where an edge drag of the home panel began: the pointer in screen
// coordinates and the body size then shown. Never compared: every write of
// it notifies.
struct HomeResizeStart {
    QPointF point;
    QSizeF size;
};

// The one observable model behind the notch of every display and the home
// panel that opens out of it: the status pill and resting mark, the home
// panel's life and size, the composer and its drafts, the chat list and the
// chat page, the agent page, the file side panel, the suggestions page, the
// quick peek, the morning hello card, the notices, the notch text box, the
// intro bar and the routing into the settings pages. Views draw from its
// properties and call its operations; the notch windows drive it from the
// window side. It owns no window and saves nothing: chats and the home page
// live in the chat store, suggestion cards in the suggestion store, settings
// pages in the settings model.
//
// Change notification: a stored property's signal is emitted only when a
// write changes its value, unless its comment says that every write
// notifies (in-place edits of the maps, sets and drafts always do). The
// three stores notify on every assignment and on every change inside them.
// Derived properties share a signal per concern, emitted whenever one of
// their inputs changed. Plain storage marked "not observed" has no signal.
//
// Delayed closes (the pill, the hello card, a notice, the text box) are
// tasks that hold the model weakly, wait on the sleeper and act only when
// the phase or stamp they started from is still the current one.
//
// Main thread only. The operations are split by concern over the
// NotchState*.cpp files.
//
// Its QML face: views get it typed (`required property NotchState state`)
// and read only the properties below, all of types QML reads, and call its
// invokable operations. Everything else (optional values, records, sets,
// lists) reaches a view through the view's presenter, which turns the model
// into exactly what that view draws.
class NotchState final : public QObject, public ActivityDisplaying {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The composition root owns the one notch state.")

    // ----- Frame
    Q_PROPERTY(QString colorHex READ colorHex WRITE setColorHex NOTIFY colorHexChanged)
    Q_PROPERTY(bool isSpeechMuted READ isSpeechMuted WRITE setSpeechMuted NOTIFY isSpeechMutedChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY fullNameChanged)
    Q_PROPERTY(bool drawsStatically READ drawsStatically WRITE setDrawsStatically NOTIFY drawsStaticallyChanged)
    // The user asked the desktop for less motion: cards and panels appear
    // and go without growing or sliding.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString accountLabel READ accountLabel NOTIFY accountDisplayChanged)
    Q_PROPERTY(QString accountMonogram READ accountMonogram NOTIFY accountDisplayChanged)

    // ----- Status pill and resting mark
    Q_PROPERTY(double audioLevel READ audioLevel NOTIFY audioLevelChanged)
    Q_PROPERTY(bool isPillClosing READ isPillClosing NOTIFY isPillClosingChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(AlwaysOnPill alwaysOn READ alwaysOn NOTIFY alwaysOnChanged)
    Q_PROPERTY(int newsCount READ newsCount NOTIFY newsCountChanged)
    Q_PROPERTY(bool isShowingStatusPill READ isShowingStatusPill NOTIFY statusPillShownChanged)

    // ----- Home panel
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY isExpandedChanged)
    Q_PROPERTY(bool isDropTarget READ isDropTarget WRITE setDropTarget NOTIFY isDropTargetChanged)
    Q_PROPERTY(bool isHomeTourRunning READ isHomeTourRunning WRITE setHomeTourRunning NOTIFY
            isHomeTourRunningChanged)
    Q_PROPERTY(bool hasFinishedHomeTour READ hasFinishedHomeTour WRITE setFinishedHomeTour NOTIFY
            hasFinishedHomeTourChanged)
    Q_PROPERTY(bool isShortcutsOpen READ isShortcutsOpen WRITE setShortcutsOpen NOTIFY isShortcutsOpenChanged)
    // Home offers Quit itself: the desktop shows no tray whose item's menu
    // would.
    Q_PROPERTY(bool offersQuit READ offersQuit WRITE setOffersQuit NOTIFY offersQuitChanged)
    // A menu drawn inside the panel (a chat row's) is open and takes the
    // keys: typing does not start text mode and the arrows do not move
    // suggestion cards. Its view sets it while the menu shows.
    Q_PROPERTY(bool isMenuOpen READ isMenuOpen WRITE setMenuOpen NOTIFY isMenuOpenChanged)
    Q_PROPERTY(bool homeResizeCursorPushed READ homeResizeCursorPushed WRITE setHomeResizeCursorPushed NOTIFY
            homeResizeCursorPushedChanged)
    Q_PROPERTY(bool showsHomeChrome READ showsHomeChrome NOTIFY homeChromeChanged)

    // ----- Composer and drafts
    Q_PROPERTY(ComposerMode composerMode READ composerMode NOTIFY composerModeChanged)
    Q_PROPERTY(bool composerTakesKeyboard READ composerTakesKeyboard NOTIFY composerTakesKeyboardChanged)
    Q_PROPERTY(bool isTalkButtonHeld READ isTalkButtonHeld NOTIFY isTalkButtonHeldChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(QString composerPlaceholder READ composerPlaceholder NOTIFY homePageChanged)
    Q_PROPERTY(bool isBusyHere READ isBusyHere NOTIFY chatActivityChanged)

    // ----- Chat list
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(RenameSite renameSite READ renameSite NOTIFY renameSiteChanged)
    Q_PROPERTY(bool isArchivedListOpen READ isArchivedListOpen WRITE setArchivedListOpen NOTIFY
            isArchivedListOpenChanged)
    Q_PROPERTY(QString deleteQuestion READ deleteQuestion NOTIFY deleteQuestionChanged)

    // ----- Chat page
    Q_PROPERTY(bool isChatScrolledUp READ isChatScrolledUp NOTIFY isChatScrolledUpChanged)
    Q_PROPERTY(int jumpRingSweeps READ jumpRingSweeps NOTIFY jumpRingSweepsChanged)
    Q_PROPERTY(bool showsTypingBubble READ showsTypingBubble NOTIFY chatActivityChanged)

    // ----- Agent page
    Q_PROPERTY(int resultsShown READ resultsShown NOTIFY resultsShownChanged)
    Q_PROPERTY(bool isLookEditorOpen READ isLookEditorOpen NOTIFY isLookEditorOpenChanged)
    Q_PROPERTY(bool isWozzleProfileOpen READ isWozzleProfileOpen NOTIFY isWozzleProfileOpenChanged)

    // ----- File side panel
    Q_PROPERTY(bool isSidePanelExpanded READ isSidePanelExpanded WRITE setSidePanelExpanded NOTIFY
            isSidePanelExpandedChanged)
    Q_PROPERTY(bool showsSidePanelToggle READ showsSidePanelToggle NOTIFY sidePanelToggleChanged)

    // ----- Suggestions page
    Q_PROPERTY(bool isSuggestionsRowHovered READ isSuggestionsRowHovered WRITE setSuggestionsRowHovered NOTIFY
            isSuggestionsRowHoveredChanged)
    Q_PROPERTY(QString suggestionFieldText READ suggestionFieldText WRITE setSuggestionFieldText NOTIFY
            suggestionsPageChanged)
    Q_PROPERTY(bool showsSuggestionsRow READ showsSuggestionsRow NOTIFY suggestionsPageChanged)
    Q_PROPERTY(bool suggestionsEnabled READ suggestionsEnabled NOTIFY suggestionsPageChanged)
    Q_PROPERTY(bool arrowsMoveSuggestions READ arrowsMoveSuggestions NOTIFY suggestionsPageChanged)
    Q_PROPERTY(bool routesTalkToSuggestionField READ routesTalkToSuggestionField NOTIFY suggestionsPageChanged)

    // ----- Quick peek
    Q_PROPERTY(bool peekCursorPushed READ peekCursorPushed WRITE setPeekCursorPushed NOTIFY peekCursorPushedChanged)

    // ----- Morning hello, notices, text box, intro bar and settings
    Q_PROPERTY(bool isHelloShown READ isHelloShown NOTIFY helloPhaseChanged)
    Q_PROPERTY(bool isNoticeShown READ isNoticeShown NOTIFY noticePhaseChanged)
    Q_PROPERTY(bool isHomeNoticeShown READ isHomeNoticeShown NOTIFY homeNoticeChanged)
    Q_PROPERTY(QString textDraft READ textDraft WRITE setTextDraft NOTIFY textDraftChanged)
    Q_PROPERTY(bool textBoxHasDraft READ textBoxHasDraft NOTIFY textDraftChanged)
    Q_PROPERTY(bool showsSettings READ showsSettings WRITE setShowsSettings NOTIFY homePageChanged)

public:
    using DisplayID = quint32;
    using Drafts = QHash<DraftKey, ComposerDraft>;
    using MessageByChat = QHash<QUuid, QUuid>;

    // What the composer shows: the talk pill, or the text field with the
    // draft and its images.
    enum class ComposerMode { Voice, Text };
    Q_ENUM(ComposerMode)
    // Where a chat's name is edited in place: its sidebar row or the chat
    // page's header.
    enum class RenameSite { Row, Header };
    Q_ENUM(RenameSite)
    // Always-on listening: not running, waiting for speech, hearing the user.
    enum class AlwaysOnPill { Off, Waiting, Hearing };
    Q_ENUM(AlwaysOnPill)
    // The answer fields of a suggestion card: the reason of a no, and the
    // change the user asks for.
    enum class SuggestionField { No, Adjust };
    Q_ENUM(SuggestionField)

    struct Dependencies {
        const Clock& clock;
        // Paces the delayed closes.
        Sleeper& sleeper;
        // Pops the pointer cursor that a hovered view pushed.
        std::function<void()> popCursor;
    };

    // The paging margin: the top of the message list loads an older page
    // when it comes this close (in points) above the visible area.
    static constexpr double loadOlderMargin = 300;
    // Results listed on an agent's profile page at first and per "more".
    static constexpr int resultsPage = 10;

    explicit NotchState(Dependencies dependencies, QObject* parent = nullptr);
    ~NotchState() override;

    // ===== Frame: services, companion look, account, mute relay, moods

    const std::shared_ptr<ChatStore>& store() const { return m_store; }
    // Every assignment notifies, the same store again included.
    void setStore(std::shared_ptr<ChatStore> store);
    const std::shared_ptr<NotchSettings>& settingsModel() const { return m_settingsModel; }
    // Every assignment notifies; a model assigned gets the back action that
    // leaves the settings (a previous one keeps its own).
    void setSettingsModel(std::shared_ptr<NotchSettings> settings);
    const std::shared_ptr<NotchSuggestions>& suggestions() const { return m_suggestions; }
    // Every assignment notifies.
    void setSuggestions(std::shared_ptr<NotchSuggestions> suggestions);

    NotchServices& services() { return m_services; }
    NotchCallbacks& callbacks() { return m_callbacks; }

    const QString& colorHex() const { return m_colorHex; }
    void setColorHex(const QString& hex);
    bool isSpeechMuted() const { return m_isSpeechMuted; }
    // Every write, equal or not, is reported to onMuteChanged.
    void setSpeechMuted(bool muted);
    BuddyStyle buddyStyle() const { return m_buddyStyle; }
    void setBuddyStyle(BuddyStyle style);
    const QString& fullName() const { return m_fullName; }
    void setFullName(const QString& name);
    const std::optional<Account>& account() const { return m_account; }
    void setAccount(const std::optional<Account>& account);
    // Snapshots draw still pictures; the live model never sets it.
    bool drawsStatically() const { return m_drawsStatically; }
    void setDrawsStatically(bool still);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);
    // A change of `seconds` that began at `since`, as a view draws it at
    // `now`: eased out from 0 to 1, and the moment it ends. Done at once
    // (no end) when nothing began, with reduced motion and in still pictures.
    struct EasedChange {
        double progress = 1;
        QDateTime end;
    };
    EasedChange easedChange(const std::optional<QDateTime>& since, double seconds, const QDateTime& now) const;

    QString accountLabel() const;
    QString accountMonogram() const;
    // The mood an agent chat's face shows now.
    WozzleMood mood(const Chat& chat) const;

    // ===== Status pill, resting mark and news badge

    void setActivity(const BuddyMode& mode) override;
    void setAudioLevel(double level) override;
    void setDictation(const std::optional<DictationPill>& pill);
    void setAlwaysOn(AlwaysOnPill state);
    void setNews(int count);

    const BuddyMode& activity() const { return m_activity; }
    double audioLevel() const { return m_audioLevel; }
    NotchPillMotion pillMotion() const { return m_pillMotion; }
    const std::optional<QDateTime>& pillChangedAt() const { return m_pillChangedAt; }
    const std::optional<DictationPill>& dictation() const { return m_dictation; }
    const std::optional<NotchPillStyle>& pillStyle() const { return m_pillStyle; }
    const std::optional<NotchPillStyle>& previousPillStyle() const { return m_previousPillStyle; }
    bool isPillClosing() const { return m_isPillClosing; }
    bool isBusy() const { return m_isBusy; }
    AlwaysOnPill alwaysOn() const { return m_alwaysOn; }
    int newsCount() const { return m_newsCount; }

    bool isShowingStatusPill() const;
    Q_INVOKABLE bool showsRestingMark(quint32 displayID) const;
    Q_INVOKABLE bool showsNewsBadge(quint32 displayID) const;

    // ===== Home panel lifecycle, size and key gates

    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    const std::optional<DisplayID>& expandedDisplayID() const { return m_expandedDisplayID; }
    void setExpandedDisplayID(const std::optional<DisplayID>& displayID);
    bool isDropTarget() const { return m_isDropTarget; }
    void setDropTarget(bool target);
    const std::optional<QDateTime>& homeOpenedAt() const { return m_homeOpenedAt; }
    const std::optional<QDateTime>& homeClosingSince() const { return m_homeClosingSince; }
    const std::optional<DisplayID>& homeClosingDisplayID() const { return m_homeClosingDisplayID; }
    bool isHomeTourRunning() const { return m_isHomeTourRunning; }
    void setHomeTourRunning(bool running);
    // A keyboard shortcut pressed while the home tour runs: refused through
    // the refusal callback, like a send.
    void refuseShortcut();
    bool hasFinishedHomeTour() const { return m_hasFinishedHomeTour; }
    void setFinishedHomeTour(bool finished);
    bool isShortcutsOpen() const { return m_isShortcutsOpen; }
    void setShortcutsOpen(bool open);
    bool offersQuit() const { return m_offersQuit; }
    void setOffersQuit(bool offers);
    // Home's Quit: the application quits as from its tray item.
    Q_INVOKABLE void quit();
    // When the shortcuts popover last opened or closed, for its fade.
    const std::optional<QDateTime>& shortcutsToggledAt() const { return m_shortcutsToggledAt; }
    bool isMenuOpen() const { return m_isMenuOpen; }
    void setMenuOpen(bool open);
    const std::optional<QSizeF>& homeSize() const { return m_homeSize; }
    const std::optional<HomeResizeStart>& homeResizeStart() const { return m_homeResizeStart; }
    // Every write notifies.
    void setHomeResizeStart(const std::optional<HomeResizeStart>& start);
    const std::optional<QSizeF>& homeSizeBeforeResize() const { return m_homeSizeBeforeResize; }
    void setHomeSizeBeforeResize(const std::optional<QSizeF>& size);
    bool homeResizeCursorPushed() const { return m_homeResizeCursorPushed; }
    void setHomeResizeCursorPushed(bool pushed);
    // The panel's full chrome shows only once the home tour is over.
    bool showsHomeChrome() const;

    // The three moments of a panel's life, told by the notch windows.
    void homeWillOpen(const QDateTime& now);
    void homeWillClose(DisplayID displayID, const QDateTime& now);
    void homeDidClose();
    // Closes one open overlay of the panel; whether it closed one.
    Q_INVOKABLE bool escapePressed();
    // Whether a typed character may start text mode.
    Q_INVOKABLE bool acceptsTypedCharacter(bool fieldHasFocus) const;
    // Every call notifies.
    Q_INVOKABLE void toggleShortcuts();
    ShortcutBinding binding(ShortcutAction action) const;
    // The live size during a resize; onHomeSizeChanged is told of every call.
    void setHomeSize(const std::optional<QSizeF>& size);
    // The size to keep at the end of a resize or a reset (none: default).
    void commitHomeSize(const std::optional<QSizeF>& size);
    // The saved size at start; tells nobody.
    void loadHomeSize(const std::optional<QSizeF>& size);

    // ===== Composer, drafts and talk pill

    ComposerMode composerMode() const { return m_composerMode; }
    const std::optional<QDateTime>& composerModeChangedAt() const { return m_composerModeChangedAt; }
    // The field that had the keyboard went with the message it sent: the
    // composer of the page shown takes the keyboard back as it shows, and
    // says so.
    bool composerTakesKeyboard() const { return m_composerTakesKeyboard; }
    Q_INVOKABLE void composerTookKeyboard();
    // The keyboard comes to home from a window of ours that closed (an
    // agent's card): the composer of the page shown takes it the same way.
    void handKeyboardToComposer();
    bool isTalkButtonHeld() const { return m_isTalkButtonHeld; }
    const std::optional<QUuid>& speakingWozzleChatID() const { return m_speakingWozzleChatID; }
    void setSpeakingWozzleChatID(const std::optional<QUuid>& chatID);
    const Drafts& drafts() const { return m_drafts; }

    // The draft of the page on screen; the settings page edits the draft of
    // the page it covers.
    DraftKey draftKey() const;
    QString draft() const;
    // Edits the draft in place: notifies every time.
    void setDraft(const QString& text);
    QList<ImageAttachment> attachments() const;
    // Edits the draft in place: notifies every time.
    void setAttachments(const QList<ImageAttachment>& attachments);
    QString composerPlaceholder() const;
    // Whether the chat on screen is busy (the send button becomes a stop
    // button).
    bool isBusyHere() const;
    // The draft whose images the next voice turn takes.
    DraftKey turnDraftKey() const;
    // The agent chat on screen while the user talks to it.
    std::optional<QUuid> listeningWozzleChatID() const;

    Q_INVOKABLE void talk(bool pressed);
    void enterTextMode(const QString& typing, const QDateTime& now);
    Q_INVOKABLE void leaveTextMode();
    Q_INVOKABLE void submitDraft();
    Q_INVOKABLE void stop();
    // Image files dropped or picked; a file that cannot be attached leaves a
    // note in the chat.
    void addFiles(const QList<QUrl>& files);
    // Whether an image from the clipboard was added.
    Q_INVOKABLE bool addFromPasteboard();
    Q_INVOKABLE void removeAttachment(const QUuid& attachmentID);
    // The images of the next voice turn's draft; remembers which draft.
    QList<ImageAttachment> pendingTurnAttachments();
    // Empties the images of the draft the voice turn took them from.
    void clearTurnAttachments();

    // ===== Chat list

    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    const std::optional<QUuid>& hoveredChatID() const { return m_hoveredChatID; }
    void setHoveredChatID(const std::optional<QUuid>& chatID);
    const std::optional<QUuid>& renamingChatID() const { return m_renamingChatID; }
    const std::optional<QUuid>& pendingDeleteChatID() const { return m_pendingDeleteChatID; }
    RenameSite renameSite() const { return m_renameSite; }
    bool isArchivedListOpen() const { return m_isArchivedListOpen; }
    void setArchivedListOpen(bool open);

    // The store's page; the empty page without a store.
    HomePage page() const;
    QList<Chat> visibleChats() const;
    QString deleteQuestion() const;

    Q_INVOKABLE void openChat(const QUuid& chatID);
    Q_INVOKABLE void showEmptyState();
    Q_INVOKABLE void newChat();
    Q_INVOKABLE void pinChat(const QUuid& chatID);
    Q_INVOKABLE void unpinChat(const QUuid& chatID);
    Q_INVOKABLE void markChatRead(const QUuid& chatID);
    Q_INVOKABLE void markChatUnread(const QUuid& chatID);
    Q_INVOKABLE void beginRename(const QUuid& chatID, RenameSite site);
    Q_INVOKABLE bool isRenaming(const QUuid& chatID, RenameSite site) const;
    // The text exactly as typed; the store cleans it.
    Q_INVOKABLE void commitRename(const QString& text);
    Q_INVOKABLE void cancelRename();
    Q_INVOKABLE void archiveChat(const QUuid& chatID);
    Q_INVOKABLE void unarchiveChat(const QUuid& chatID);
    Q_INVOKABLE void requestDelete(const QUuid& chatID);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();
    // Empties a search that hides the open chat.
    Q_INVOKABLE void clearSearchIfHidingPage();

    // ===== Chat page reading and paging

    bool isChatScrolledUp() const { return m_isChatScrolledUp; }
    int jumpRingSweeps() const { return m_jumpRingSweeps; }
    const std::optional<QDateTime>& jumpRingStartedAt() const { return m_jumpRingStartedAt; }
    const std::optional<QUuid>& scrollToMessageID() const { return m_scrollToMessageID; }

    // Written by the chat view on every scroll step and layout pass; not
    // observed.
    const std::optional<QUuid>& chatPositioned() const { return m_chatPositioned; }
    void setChatPositioned(const std::optional<QUuid>& chatID) { m_chatPositioned = chatID; }
    // Where the top of the message list is, in the list's visible area
    // (negative while above it); shouldLoadOlder() reads it.
    void setTopSentinelY(const std::optional<double>& y) { m_topSentinelY = y; }
    bool isLoadingOlder() const { return m_isLoadingOlder; }
    void setLoadingOlder(bool loading) { m_isLoadingOlder = loading; }

    // The chat the page shows, read in place inside the store so that a chat
    // of any length costs nothing to look at; null on the other pages. Valid
    // until the store's next change: keep a copy of what must outlive one.
    const Chat* currentChat() const;
    bool showsTypingBubble() const;
    // The index of the first message the page draws.
    qsizetype windowStart(const Chat& chat) const;
    void setChatScrolledUp(bool scrolledUp, const QUuid& chatID);
    // The message at the top while the user reads scrolled up; none at the
    // bottom.
    void noteReading(const QUuid& chatID, const std::optional<QUuid>& messageID);
    void chatViewDisappeared(const QUuid& chatID);
    // The one-time scroll target, cleared by taking it.
    std::optional<QUuid> takeScrollTarget();
    void chatMessageLanded(ConversationMessage::Role role);
    std::optional<QUuid> readingPosition(const QUuid& chatID) const;
    // The reading position, with the loaded window widened back to it.
    std::optional<QUuid> restoreReadingPosition(const QUuid& chatID);
    bool shouldLoadOlder(const Chat& chat) const;
    void loadOlderMessages(const Chat& chat);
    // A link clicked in a message or a source chip, as written: handed to
    // onOpenLink, whose owner opens only web addresses.
    Q_INVOKABLE void openLink(const QString& link);

    // ===== Agent page actions

    int resultsShown() const { return m_resultsShown; }
    const std::optional<QUuid>& pendingDeleteRoutineID() const { return m_pendingDeleteRoutineID; }
    bool isLookEditorOpen() const { return m_isLookEditorOpen; }
    bool isWozzleProfileOpen() const { return m_isWozzleProfileOpen; }
    const QSet<QUuid>& expandedProgressIDs() const { return m_expandedProgressIDs; }
    std::optional<WozzleProfile> currentWozzle() const;

    Q_INVOKABLE void openProfile();
    Q_INVOKABLE void closeProfile();
    Q_INVOKABLE void openLookEditor();
    Q_INVOKABLE void closeLookEditor();
    void setLook(const WozzleLook& look, const QUuid& chatID);
    Q_INVOKABLE void requestDeleteRoutine(const QUuid& routineID);
    Q_INVOKABLE void cancelDeleteRoutine();
    Q_INVOKABLE void confirmDeleteRoutine();
    // Every call notifies.
    Q_INVOKABLE void showMoreResults();
    Q_INVOKABLE void openResult(const QUuid& messageID);
    Q_INVOKABLE void acceptRoutineSuggestion();
    Q_INVOKABLE void sendToWozzle(const QString& text);
    // Every call notifies.
    Q_INVOKABLE void toggleProgress(const QUuid& messageID);
    Q_INVOKABLE void answerComputer(bool allow);
    Q_INVOKABLE void answerAppAction(bool allow);
    void tapNextStep(const QString& step, const WozzleWork& work);

    // ===== File side panel

    bool isSidePanelExpanded() const { return m_isSidePanelExpanded; }
    void setSidePanelExpanded(bool expanded);
    // The current chat's side-panel file, when it still lies in the agent's
    // folder.
    std::optional<QUrl> sidePanelURL() const;
    // When a side panel last started or stopped showing, for the sidebar's
    // slide out of its way and back.
    const std::optional<QDateTime>& sidePanelShownChangedAt() const { return m_sidePanelShownChangedAt; }
    // The last PDF of the newest run that made one.
    std::optional<WozzleFile> newestPDF() const;
    bool showsSidePanelToggle() const;

    // A PDF goes into the side panel, any other file to its application;
    // a file missing from the agent's folder is ignored.
    void openFile(const WozzleFile& file);
    Q_INVOKABLE void closeSidePanel();
    Q_INVOKABLE void reopenSidePanel();
    // The address comes from a view, so only a file inside the shown
    // agent's folder is handed on; anything else is ignored.
    Q_INVOKABLE void openInDefaultApp(const QUrl& file);
    Q_INVOKABLE void showInFileManager(const QUrl& file);

    // ===== Suggestions page

    const std::optional<QUuid>& suggestionCardID() const { return m_suggestionCardID; }
    const QSet<QUuid>& revisingSuggestionIDs() const { return m_revisingSuggestionIDs; }
    const QSet<QUuid>& failedRevisionIDs() const { return m_failedRevisionIDs; }
    bool isSuggestionsRowHovered() const { return m_isSuggestionsRowHovered; }
    void setSuggestionsRowHovered(bool hovered);

    QList<PendingSuggestion> pendingSuggestions() const;
    std::optional<PendingSuggestion> currentSuggestion() const;
    // The answer field open on the card in view; closed once another batch
    // or another card comes.
    std::optional<SuggestionField> suggestionField() const;
    void setSuggestionField(const std::optional<SuggestionField>& field);
    // The open field's draft, kept by the suggestion store.
    QString suggestionFieldText() const;
    void setSuggestionFieldText(const QString& text);
    bool showsSuggestionsRow() const;
    bool suggestionsEnabled() const;
    bool arrowsMoveSuggestions() const;
    bool routesTalkToSuggestionField() const;
    std::optional<SuggestionOnScreen> suggestionOnScreen() const;

    Q_INVOKABLE void openSuggestions();
    Q_INVOKABLE void showSuggestion(const QUuid& cardID);
    Q_INVOKABLE void moveSuggestion(int delta);
    Q_INVOKABLE void showNextSuggestionWrapping();
    Q_INVOKABLE void openSuggestionField(SuggestionField field);
    Q_INVOKABLE void dismissSuggestionField();
    // The card in view when none is given.
    void approveSuggestion(const std::optional<QUuid>& cardID);
    // Whether a revision of the card was started; it runs on by itself and
    // its result lands in the revising and failed sets.
    Q_INVOKABLE bool sendSuggestionField();
    // The transcript of a talk press that went to the open field.
    void acceptSpokenSuggestionText(const QString& text);

    // ===== Quick peek

    const std::optional<DisplayID>& peekDisplayID() const { return m_peekDisplayID; }
    const std::optional<QString>& hoveredPeekFile() const { return m_hoveredPeekFile; }
    void setHoveredPeekFile(const std::optional<QString>& path);
    const std::optional<PeekRow>& hoveredPeekRow() const { return m_hoveredPeekRow; }
    void setHoveredPeekRow(const std::optional<PeekRow>& row);
    bool peekCursorPushed() const { return m_peekCursorPushed; }
    void setPeekCursorPushed(bool pushed);
    QList<PeekRow> peekRows() const;

    Q_INVOKABLE bool canPeek(quint32 displayID) const;
    Q_INVOKABLE void showPeek(quint32 displayID);
    Q_INVOKABLE void hidePeek();
    void openFromPeek(const PeekTarget& target);
    void openPeekFile(const WozzleFile& file, const QUuid& chatID);
    // What `peekApps` and `sourceAppLook` answer has changed: the connected
    // apps came from the server, or a local toolkit came or went. Its owner
    // says so, since those answers are not the state's own.
    void noteConnectedAppsChanged() { Q_EMIT connectedAppsChanged(); }

    // ===== Morning hello

    const std::optional<MorningHello>& morningHello() const { return m_morningHello; }
    const NotchPhase& helloPhase() const { return m_helloPhase; }
    const std::optional<DisplayID>& helloDisplayID() const { return m_helloDisplayID; }
    // A closing card still counts.
    bool isHelloShown() const { return !m_helloPhase.isClosed(); }

    void showMorningHello(const MorningHello& hello, DisplayID displayID, const QDateTime& now);
    void hideMorningHello(bool animated, const QDateTime& now);
    Q_INVOKABLE void helloShowMe();
    Q_INVOKABLE void helloDismiss();

    // ===== Notices

    const std::optional<NotchNotice>& notice() const { return m_notice; }
    const NotchPhase& noticePhase() const { return m_noticePhase; }
    const std::optional<DisplayID>& noticeDisplayID() const { return m_noticeDisplayID; }
    // A closing card still counts.
    bool isNoticeShown() const { return !m_noticePhase.isClosed(); }

    // Whether the notice is shown: refused while the notch is busy with
    // something else.
    bool showNotice(const NotchNotice& notice, DisplayID displayID, const QDateTime& now);
    void hideNotice(bool animated, const QDateTime& now);
    Q_INVOKABLE void noticeAction();

    // A notice told inside home, for the user who works there while the
    // notch can show none: up for its time, replaced by a newer one, gone
    // when home closes. Only while home is open; whether it is shown.
    bool showHomeNotice(const NotchNotice& notice, const QDateTime& now);
    const std::optional<NotchNotice>& homeNotice() const { return m_homeNotice; }
    const NotchPhase& homeNoticePhase() const { return m_homeNoticePhase; }
    bool isHomeNoticeShown() const { return m_homeNotice.has_value(); }
    // The button of home's notice: acts as the notch's would, and the
    // notice goes.
    Q_INVOKABLE void homeNoticeAction();

    // ===== Notch text box

    const NotchPhase& textBox() const { return m_textBox; }
    const std::optional<DisplayID>& textBoxDisplayID() const { return m_textBoxDisplayID; }
    const QString& textDraft() const { return m_textDraft; }
    void setTextDraft(const QString& text);
    // Whether the draft holds anything but white space.
    bool textBoxHasDraft() const;

    void openTextBox(DisplayID displayID, const QDateTime& now);
    void closeTextBox(const QDateTime& now);
    // The text box's close button and Escape: closes it now.
    Q_INVOKABLE void closeTextBox();
    Q_INVOKABLE void submitTextBox();

    // ===== Settings routing and intro bar

    const std::optional<IntroBar>& introBar() const { return m_introBar; }
    void setIntroBar(const std::optional<IntroBar>& bar);
    bool showsSettings() const;
    // True enters the settings as they were; false leaves them when shown.
    void setShowsSettings(bool shown);
    // Whether the settings pages keep Escape for a shortcut recording.
    bool isRecordingShortcut() const;

    void openSettings(SettingsPage page);
    Q_INVOKABLE void leaveSettings();
    void showSetting(SettingID id);

Q_SIGNALS:
    // The three stores: assigned, or changed inside.
    void storeChanged();
    void settingsModelChanged();
    void suggestionsChanged();

    void colorHexChanged();
    void isSpeechMutedChanged();
    void buddyStyleChanged();
    void fullNameChanged();
    void accountChanged();
    void drawsStaticallyChanged();
    void reduceMotionChanged();
    void accountDisplayChanged();

    void activityChanged();
    void audioLevelChanged();
    void pillMotionChanged();
    void pillChangedAtChanged();
    void dictationChanged();
    void pillStyleChanged();
    void previousPillStyleChanged();
    void isPillClosingChanged();
    void isBusyChanged();
    void alwaysOnChanged();
    void newsCountChanged();
    void statusPillShownChanged();

    void isExpandedChanged();
    void expandedDisplayIDChanged();
    void isDropTargetChanged();
    void homeOpenedAtChanged();
    void homeClosingSinceChanged();
    void homeClosingDisplayIDChanged();
    void isHomeTourRunningChanged();
    void hasFinishedHomeTourChanged();
    void offersQuitChanged();
    void isShortcutsOpenChanged();
    void isMenuOpenChanged();
    void homeSizeChanged();
    void homeResizeStartChanged();
    void homeSizeBeforeResizeChanged();
    void homeResizeCursorPushedChanged();
    void homeChromeChanged();

    void composerModeChanged();
    void composerModeChangedAtChanged();
    void composerTakesKeyboardChanged();
    void isTalkButtonHeldChanged();
    void speakingWozzleChatIDChanged();
    void draftsChanged();
    // The draft and images of the page on screen.
    void draftChanged();
    // The page, the chat on screen and what is read from it.
    void homePageChanged();
    // Whether the chat on screen is busy, thinking or listened to.
    void chatActivityChanged();

    void searchTextChanged();
    void hoveredChatIDChanged();
    void renamingChatIDChanged();
    void pendingDeleteChatIDChanged();
    void renameSiteChanged();
    void isArchivedListOpenChanged();
    void visibleChatsChanged();
    void deleteQuestionChanged();

    void isChatScrolledUpChanged();
    void chatOldestLoadedChanged();
    void jumpRingSweepsChanged();
    void jumpRingStartedAtChanged();
    void scrollToMessageIDChanged();

    void resultsShownChanged();
    void pendingDeleteRoutineIDChanged();
    void isLookEditorOpenChanged();
    void isWozzleProfileOpenChanged();
    void expandedProgressIDsChanged();

    void isSidePanelExpandedChanged();
    void sidePanelToggleChanged();
    void sidePanelShownChanged();

    void suggestionCardIDChanged();
    void revisingSuggestionIDsChanged();
    void failedRevisionIDsChanged();
    void isSuggestionsRowHoveredChanged();
    // Every derived member of the suggestions page.
    void suggestionsPageChanged();

    void peekDisplayIDChanged();
    void hoveredPeekFileChanged();
    void hoveredPeekRowChanged();
    void peekCursorPushedChanged();
    void peekRowsChanged();
    void connectedAppsChanged();

    void morningHelloChanged();
    void helloPhaseChanged();
    void helloDisplayIDChanged();

    void noticeChanged();
    void noticePhaseChanged();
    void noticeDisplayIDChanged();
    void homeNoticeChanged();

    void textBoxChanged();
    void textBoxDisplayIDChanged();
    void textDraftChanged();

    void introBarChanged();

private:
    using Signal = void (NotchState::*)();

    // The answer field as it was opened: on one card of one batch.
    struct OpenSuggestionField {
        QUuid batchID;
        QUuid cardID;
        SuggestionField field;

        bool operator==(const OpenSuggestionField&) const = default;
    };

    // A whole-value write: stored always, notified only when it differs.
    template<typename T>
    void assign(T& field, const T& value, Signal changed)
    {
        if (field == value)
            return;
        field = value;
        Q_EMIT(this->*changed)();
    }

    // Emits `derived` after any of `inputs`.
    void relay(std::initializer_list<Signal> inputs, Signal derived);

    // A change listener for the store held in `member`: it tells `changed`
    // only while that store is still the one held, since a store replaced
    // since may go on calling.
    template<typename Store>
    std::function<void()> changesOf(std::shared_ptr<Store> NotchState::*member, Signal changed)
    {
        QPointer guard { this };
        const std::weak_ptr<Store> installed = this->*member;
        return [guard, installed, member, changed] {
            if (guard && guard->*member && guard->*member == installed.lock())
                Q_EMIT((*guard).*changed)();
        };
    }

    // Waits `delay`, then runs `finish` unless `phase` has left the closing
    // it was in (a reopen, or another close); the model may be gone by then.
    QCoro::Task<void> finishClosing(std::chrono::milliseconds delay, NotchPhase NotchState::*phase, NotchPhase closing,
        void (NotchState::*finish)());
    void refuse(HomeRefusal refusal);

    // Status pill.
    void updatePill(bool snaps);
    QCoro::Task<void> endPillClose(QDateTime changedAt);

    // Home panel.
    void closeHomesTransients();
    void releaseForClosedPanel();

    // Side panel: stamps the moment its showing turned on or off.
    void noteSidePanelShown();

    // Composer.
    ComposerDraft draftAt(const DraftKey& key) const;
    // An in-place edit of one draft, created when missing.
    void editDraft(const DraftKey& key, const std::function<void(ComposerDraft&)>& change);
    void add(const QList<ImageAttachment>& images, const QStringList& notes);

    // Chat list and the pages that reset the panel's transient views.
    void resetChatViews();
    void setRenamingChatID(const std::optional<QUuid>& chatID);
    void setPendingDeleteChatID(const std::optional<QUuid>& chatID);
    void setComposerMode(ComposerMode mode);
    void leaveTextModeAfterSending();
    void setWozzleProfileOpen(bool open);
    void setLookEditorOpen(bool open);
    void setScrollToMessageID(const std::optional<QUuid>& messageID);
    // Widens the chat's loaded window to start at that index, or to reach
    // back to that message; a window never shrinks.
    void loadFrom(const Chat& chat, qsizetype start);
    void reachBack(const Chat& chat, const QUuid& messageID);
    void cancelTurnIn(const QUuid& chatID);

    // File side panel.
    std::optional<QString> wozzleFilePath(const Chat& chat, const QString& relativePath) const;
    // The real path of a local file inside the shown agent chat's folder.
    std::optional<QString> shownWozzleFile(const QUrl& file) const;
    // A path already found inside an agent's folder.
    void openResolvedFile(const QString& path);
    void forgetMissingSidePanelFile();

    // Suggestions page.
    void setSuggestionCardID(const std::optional<QUuid>& cardID);
    void setOpenField(const std::optional<OpenSuggestionField>& field);
    void moveOnFrom(const QUuid& cardID, const QList<QUuid>& shownBefore);
    QList<QUuid> pendingSuggestionIDs() const;
    bool isRevising(const std::optional<PendingSuggestion>& card) const;
    QCoro::Task<void> revise(std::shared_ptr<SuggestionActing> actions, QUuid cardID, QString change);

    // Morning hello, notices and the text box.
    void finishHidingHello();
    void finishHidingNotice();
    // Folds the notice away, under the notch or in home, once its time is up.
    QCoro::Task<void> runNoticeClock(std::chrono::milliseconds stay, CancelToken cancelled, bool inHome);
    void stopNoticeClock();
    void hideHomeNotice();
    void finishClosingTextBox();

    Dependencies m_dependencies;
    NotchServices m_services;
    NotchCallbacks m_callbacks;

    std::shared_ptr<ChatStore> m_store;
    std::shared_ptr<NotchSettings> m_settingsModel;
    std::shared_ptr<NotchSuggestions> m_suggestions;

    QString m_colorHex = QStringLiteral("#3380FF");
    bool m_isSpeechMuted = false;
    BuddyStyle m_buddyStyle = BuddyStyle::DreamyCloud;
    QString m_fullName;
    std::optional<Account> m_account;
    bool m_drawsStatically = false;
    bool m_reduceMotion = false;

    BuddyMode m_activity = BuddyMode::followingCursor();
    double m_audioLevel = 0;
    NotchPillMotion m_pillMotion = NotchPillMotion::None;
    std::optional<QDateTime> m_pillChangedAt;
    std::optional<DictationPill> m_dictation;
    std::optional<NotchPillStyle> m_pillStyle;
    std::optional<NotchPillStyle> m_previousPillStyle;
    bool m_isPillClosing = false;
    bool m_isBusy = false;
    AlwaysOnPill m_alwaysOn = AlwaysOnPill::Off;
    int m_newsCount = 0;

    bool m_isExpanded = false;
    std::optional<DisplayID> m_expandedDisplayID;
    bool m_isDropTarget = false;
    std::optional<QDateTime> m_homeOpenedAt;
    std::optional<QDateTime> m_homeClosingSince;
    std::optional<DisplayID> m_homeClosingDisplayID;
    bool m_isHomeTourRunning = false;
    bool m_hasFinishedHomeTour = false;
    bool m_offersQuit = false;
    bool m_isShortcutsOpen = false;
    std::optional<QDateTime> m_shortcutsToggledAt;
    bool m_isMenuOpen = false;
    std::optional<QSizeF> m_homeSize;
    std::optional<HomeResizeStart> m_homeResizeStart;
    std::optional<QSizeF> m_homeSizeBeforeResize;
    bool m_homeResizeCursorPushed = false;

    ComposerMode m_composerMode = ComposerMode::Voice;
    std::optional<QDateTime> m_composerModeChangedAt;
    bool m_composerTakesKeyboard = false;
    bool m_isTalkButtonHeld = false;
    std::optional<QUuid> m_speakingWozzleChatID;
    Drafts m_drafts;
    // Not observed.
    std::optional<DraftKey> m_turnAttachmentKey;

    QString m_searchText;
    std::optional<QUuid> m_hoveredChatID;
    std::optional<QUuid> m_renamingChatID;
    std::optional<QUuid> m_pendingDeleteChatID;
    RenameSite m_renameSite = RenameSite::Row;
    bool m_isArchivedListOpen = false;

    bool m_isChatScrolledUp = false;
    MessageByChat m_chatOldestLoaded;
    int m_jumpRingSweeps = 0;
    std::optional<QDateTime> m_jumpRingStartedAt;
    std::optional<QUuid> m_scrollToMessageID;
    // Not observed.
    MessageByChat m_chatReadingAt;
    std::optional<QUuid> m_chatPositioned;
    std::optional<double> m_topSentinelY;
    bool m_isLoadingOlder = false;

    int m_resultsShown = resultsPage;
    std::optional<QUuid> m_pendingDeleteRoutineID;
    bool m_isLookEditorOpen = false;
    bool m_isWozzleProfileOpen = false;
    QSet<QUuid> m_expandedProgressIDs;

    bool m_isSidePanelExpanded = false;
    bool m_showsSidePanel = false;
    std::optional<QDateTime> m_sidePanelShownChangedAt;

    std::optional<QUuid> m_suggestionCardID;
    std::optional<OpenSuggestionField> m_openSuggestionField;
    QSet<QUuid> m_revisingSuggestionIDs;
    QSet<QUuid> m_failedRevisionIDs;
    bool m_isSuggestionsRowHovered = false;

    std::optional<DisplayID> m_peekDisplayID;
    std::optional<QString> m_hoveredPeekFile;
    std::optional<PeekRow> m_hoveredPeekRow;
    bool m_peekCursorPushed = false;

    std::optional<MorningHello> m_morningHello;
    NotchPhase m_helloPhase;
    std::optional<DisplayID> m_helloDisplayID;

    std::optional<NotchNotice> m_notice;
    NotchPhase m_noticePhase;
    std::optional<DisplayID> m_noticeDisplayID;
    // Cancels the wait that will hide the current notice.
    std::optional<CancelToken> m_noticeClock;
    std::optional<NotchNotice> m_homeNotice;
    NotchPhase m_homeNoticePhase;
    std::optional<CancelToken> m_homeNoticeClock;

    NotchPhase m_textBox;
    std::optional<DisplayID> m_textBoxDisplayID;
    QString m_textDraft;

    std::optional<IntroBar> m_introBar;
};

} // namespace velkin
