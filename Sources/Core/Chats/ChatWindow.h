#pragma once

#include "Core/Conversation/ConversationMessage.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QUuid>

#include <optional>

namespace velkin::ChatWindow {

// The chat view loads the newest page of a chat first and one more page each
// time the user scrolls to the top. A loaded window runs from a start
// position to the end of the messages; callers keep it as the id of the
// oldest loaded message.

inline constexpr qsizetype pageSize = 60;

// The first position to show: the newest page without an oldest loaded id,
// else that message's position, or 0 when it is no longer in the chat.
qsizetype start(const QList<ConversationMessage>& messages, const std::optional<QUuid>& oldestLoaded);

// The start after loading one more older page.
qsizetype olderStart(qsizetype from);

// A start that shows the message `including`; the window only ever grows, and
// an unknown message leaves it as it is.
qsizetype start(const QUuid& including, const QList<ConversationMessage>& messages, qsizetype current);

// The unit vertical anchor (0 at the top) that puts a row back where it was
// after the rows above it changed. Not clamped: a row partly above the top
// gives a negative anchor.
qreal anchorY(qreal rowMinY, qreal rowHeight, qreal viewport);

// The topmost row that is at least partly visible. Frames are in the visible
// area's space: y grows downwards and 0 is its top edge.
std::optional<QUuid> topVisibleRow(const QHash<QUuid, QRectF>& rowFrames);

} // namespace velkin::ChatWindow
