#include "Core/HomeLayout/ChatRowMenu.h"

namespace velkin::ChatRowMenu {

QList<Action> actions(bool isArchived, bool isPinned, bool hasUnread)
{
    QList<Action> menu;
    if (!isArchived)
        menu.append(isPinned ? Action::Unpin : Action::Pin);
    menu.append(hasUnread ? Action::MarkRead : Action::MarkUnread);
    menu.append(Action::Rename);
    menu.append(isArchived ? Action::Unarchive : Action::Archive);
    menu.append(Action::Delete);
    return menu;
}

QString label(Action action)
{
    switch (action) {
    case Action::Pin:
        return QStringLiteral("Pin");
    case Action::Unpin:
        return QStringLiteral("Unpin");
    case Action::MarkRead:
        return QStringLiteral("Mark as Read");
    case Action::MarkUnread:
        return QStringLiteral("Mark as Unread");
    case Action::Rename:
        return QStringLiteral("Rename");
    case Action::Archive:
        return QStringLiteral("Archive");
    case Action::Unarchive:
        return QStringLiteral("Unarchive");
    case Action::Delete:
        return QStringLiteral("Delete");
    }
    return {};
}

} // namespace velkin::ChatRowMenu
