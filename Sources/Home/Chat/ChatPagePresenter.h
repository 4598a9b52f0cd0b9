#pragma once

#include "Core/Chats/Chat.h"
#include "Home/Chat/ChatRow.h"
#include "Home/NotchStateLink.h"
#include "SharedUI/MascotEnums.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The chat page of the chat on screen: its header's picture and title, and
// the scrolling the page reports back, which decides whether the page
// follows the newest message or the user reads further up.
class ChatPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Home/NotchState.h")

    Q_PROPERTY(velkin::NotchState* state READ state WRITE setState NOTIFY stateChanged)
    // The chat on screen; an empty id on any other page.
    Q_PROPERTY(velkin::ChatRow chat READ chat NOTIFY chatChanged)
    Q_PROPERTY(velkin::MascotEnums::Style mascotStyle READ mascotStyle NOTIFY chatChanged)
    Q_PROPERTY(QString titleTooltip READ titleTooltip NOTIFY chatChanged)
    Q_PROPERTY(QString archivedLabel READ archivedLabel CONSTANT)
    Q_PROPERTY(QString unarchiveLabel READ unarchiveLabel CONSTANT)
    Q_PROPERTY(QString messagesName READ messagesName CONSTANT)
    Q_PROPERTY(QString jumpName READ jumpName CONSTANT)
    // The title is being renamed in the header.
    Q_PROPERTY(bool isRenamingTitle READ isRenamingTitle NOTIFY renamingChanged)
    // The start of the ring's sweep round the jump button; invalid when none.
    Q_PROPERTY(QDateTime jumpRingStartedAt READ jumpRingStartedAt NOTIFY jumpRingStartedAtChanged)

public:
    explicit ChatPagePresenter(QObject* parent = nullptr);
    ~ChatPagePresenter() override;

    NotchState* state() const;
    void setState(NotchState* state);
    const ChatRow& chat() const { return m_chat; }
    MascotEnums::Style mascotStyle() const { return m_mascotStyle; }

    QString titleTooltip() const;
    bool isRenamingTitle() const;
    QDateTime jumpRingStartedAt() const;
    static QString archivedLabel();
    static QString unarchiveLabel();
    // What a screen reader calls the list of messages.
    static QString messagesName();
    // What a screen reader calls the button, drawn as an arrow, that goes
    // back to the newest message.
    static QString jumpName();

    // The start of a message too long to lay out at once, or all of it.
    Q_INVOKABLE QString shownText(const QString& text) const;
    // A message's shown text as rich text, its web links underlined in the
    // bubble's link colour.
    Q_INVOKABLE QString richText(const QString& text, bool isUser) const;
    // The web links of a message's shown text (MessageLink), in their order:
    // each one the keyboard and a screen reader reach and press.
    Q_INVOKABLE QVariantList links(const QString& text) const;
    // A link clicked in a message: only the application opens it.
    Q_INVOKABLE void openLink(const QString& link);

    // The title was clicked: a plain chat is renamed in place, an agent's
    // chat opens or closes its profile.
    Q_INVOKABLE void titleClicked();
    Q_INVOKABLE void unarchive();
    // The list came into view and is about to take its first place: where
    // it scrolls now is not the user reading.
    Q_INVOKABLE void beginPositioning();
    // Where the list opens: a message asked for (once, centred), else the
    // row the user was reading (its top at the top, the loaded window
    // widened to hold it), else the bottom when both are empty.
    Q_INVOKABLE QString takeScrollTarget();
    Q_INVOKABLE QString restoreReadingPosition();
    // The first place is taken: scrolling from now on is the user's, and a
    // message asked for meanwhile is scrolled to.
    Q_INVOKABLE void positioned();
    // The list of `chatID`'s rows scrolled or laid out, `distanceFromBottom`
    // points above its end, with `topMessageID` the first row in view. Rows
    // of another chat than the page's, while the page changes, tell nothing.
    Q_INVOKABLE void scrolled(const QString& chatID, double distanceFromBottom, const QString& topMessageID);
    // The opacity of typing dot `dot` (0, 1 or 2) at `now`.
    Q_INVOKABLE double typingDotOpacity(int dot, const QDateTime& now) const;

Q_SIGNALS:
    void stateChanged();
    void chatChanged();
    void renamingChanged();
    void jumpRingStartedAtChanged();
    // Words for a screen reader: a reply that has come in full on the page,
    // said once, while the keyboard stays where it is.
    void noted(const QString& words);
    // A message asked for while the page is shown; the list scrolls to it.
    void scrollRequested(const QString& messageID);

private:
    void refresh();
    // The chat's newest message came or went: a user's own landing while
    // they read further up sweeps the ring round the jump button.
    void noteLastMessage(const Chat& chat);
    // Tells of the page's newest reply once it has come in full.
    void noteReply(const Chat& chat);
    void takeScrollRequest();
    bool isPositioned() const;
    std::optional<QUuid> chatID() const;

    QPointer<NotchState> m_state;
    ChatRow m_chat;
    std::optional<QUuid> m_lastMessageID;
    // The reply last told of, or the newest message as the chat came up,
    // whose reply was there before.
    std::optional<QUuid> m_notedReplyID;
    MascotEnums::Style m_mascotStyle = MascotEnums::Style::DreamyCloud;
};

} // namespace velkin
