/*
 * Builds the short English confirmations for a screen reader; an empty result means there is
 * nothing to say.
 */
#include "Core/HomeLayout/ScreenReaderNotes.h"

namespace velkin::ScreenReaderNotes {

QString chatOpened(const QString& title)
{
    return QStringLiteral("%1, opened").arg(title);
}

QString menuActionDone(ChatRowMenu::Action action)
{
    switch (action) {
    case ChatRowMenu::Action::Pin:
        return QStringLiteral("Pinned");
    case ChatRowMenu::Action::Unpin:
        return QStringLiteral("Unpinned");
    case ChatRowMenu::Action::MarkRead:
        return QStringLiteral("Marked as read");
    case ChatRowMenu::Action::MarkUnread:
        return QStringLiteral("Marked as unread");
    // These are listed instead of being left to a default, so a compiler that checks enum switches
    // can point out a newly added action.
    case ChatRowMenu::Action::Rename:
    case ChatRowMenu::Action::Archive:
    case ChatRowMenu::Action::Unarchive:
    case ChatRowMenu::Action::Delete:
        break;
    }
    return {};
}

QString connectorAdded(const QString& name)
{
    return QStringLiteral("%1, added").arg(name);
}

} // namespace velkin::ScreenReaderNotes
