#pragma once

#include <QList>
#include <QString>

// The context menu of a chat row in the sidebar: which actions it offers for
// a chat in a given state, in the menu's order, and their words.
namespace velkin::ChatRowMenu {

enum class Action { Pin, Unpin, MarkRead, MarkUnread, Rename, Archive, Unarchive, Delete };

// One of each pair: pinning only for a chat that is not archived, read or
// unread, archive or unarchive; rename and delete always.
QList<Action> actions(bool isArchived, bool isPinned, bool hasUnread);

QString label(Action action);

} // namespace velkin::ChatRowMenu
