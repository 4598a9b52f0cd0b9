#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Home/Chat/MessageRow.h"
#include "SharedUI/RowListModel.h"

#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The rows of the chat the home page shows, oldest first: the newest page
// of a long chat, and one older page more each time the list's top comes
// near (topMovedTo()), as far back
// as the notch state's loaded window reaches (it keeps each chat's window
// while the page is rebuilt). Only the window is ever turned into rows and
// the chat's messages are never held, so a chat of any length costs what
// its window does, and a streamed reply changes one row.
//
// Main thread only.
class ChatMessagesModel final : public RowListModel<MessageRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home window makes the message list over its notch state.")
    // The chat shown, without braces; empty on any other page.
    Q_PROPERTY(QString chatID READ chatID NOTIFY chatIDChanged)

public:
    enum Role {
        MessageIDRole = Qt::UserRole + 1,
        IsUserRole,
        TextRole,
        TimestampRole,
        DividerAboveRole,
        DividerLabelRole,
        IsLastInGroupRole,
        SpacingAboveRole,
        IsNoteRole,
        IsSystemLineRole,
        IsRunRecordRole,
        ThumbsUpAtRole,
    };
    Q_ENUM(Role)

    struct Dependencies {
        NotchState& state;
        // The dividers are written against it.
        const Clock& clock;
        Calendar calendar;
    };

    explicit ChatMessagesModel(Dependencies dependencies, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    // The top of the list moved to `top`, in the list's visible area
    // (negative while above it). When the state says an older page is due
    // (the page is positioned, the top is near, none is on its way and older
    // messages remain), it loads on the next turn of the event loop: a view
    // reports while it lays out rows, and must not get new ones in the
    // middle of that. The state counts the page as on its way for one turn
    // more, while the view lays the new rows out. Not fetchMore(): a QML
    // list asks for that whenever it makes its last row, which here is the
    // newest, and would page the chat back by itself.
    Q_INVOKABLE void topMovedTo(double top);
    // The row of a message (its id as text), or -1.
    Q_INVOKABLE int rowOf(const QString& messageID) const;

    const QString& chatID() const { return m_chatID; }

    // Works the rows out again; every change the page reads calls it.
    void refresh();

Q_SIGNALS:
    void chatIDChanged();

protected:
    QVariant value(const MessageRow& row, int role) const override;

private:
    void loadOlderNow();

    Dependencies m_dependencies;
    QString m_chatID;
};

} // namespace velkin
