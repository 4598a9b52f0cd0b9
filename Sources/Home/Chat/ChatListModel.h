#pragma once

#include "Core/Support/Calendar.h"
#include "Core/Support/Clock.h"
#include "Home/Chat/ChatListEntry.h"
#include "SharedUI/RowListModel.h"

#include <QtQml/qqmlregistration.h>

namespace velkin {

class NotchState;

// The sidebar's chat list, a row per item in the order the column shows
// them: the suggestions entry while it is due, "No chats found" after a
// search that found nothing, the chats the search lists (every unarchived
// chat while it is blank), and, while the search is blank and some chat is
// archived, the archived header followed by the archived chats while that
// section is open. The list follows the notch state and its chat store and
// reports each change as rows inserted, removed, moved or changed. A long
// list shows its first `pageSize` rows and a page more for each fetchMore().
//
// Main thread only.
class ChatListModel final : public RowListModel<ChatListEntry> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The home window makes the chat list over its notch state.")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        // The words of a line or a header.
        TextRole,
        // The archived header's section is open.
        IsOpenRole,
        ChatIDRole,
        TitleRole,
        PreviewRole,
        TimeRole,
        CreatedAtRole,
        HasUnreadRole,
        IsPinnedRole,
        IsArchivedRole,
        IsWozzleRole,
        MoodRole,
        HairRole,
        HairStyleRole,
        BackgroundRole,
        CharacterRole,
        IsSelectedRole,
        IsHoveredRole,
        IsRenamingRole,
        ShowsSeparatorRole,
        IsInArchivedSectionRole,
    };
    Q_ENUM(Role)

    struct Dependencies {
        NotchState& state;
        // The row times are written against it.
        const Clock& clock;
        Calendar calendar;
    };

    static constexpr qsizetype pageSize = 100;

    explicit ChatListModel(Dependencies dependencies, QObject* parent = nullptr);

    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Works the rows out again; every change the list reads calls it.
    void refresh();

protected:
    QVariant value(const ChatListEntry& entry, int role) const override;

private:
    // The first `m_limit` rows; `m_hasMore` tells whether rows were left out.
    QList<ChatListEntry> entries();

    Dependencies m_dependencies;
    qsizetype m_limit = pageSize;
    bool m_hasMore = false;
};

} // namespace velkin
