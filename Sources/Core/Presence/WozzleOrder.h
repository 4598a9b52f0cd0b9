#pragma once

#include "Core/Chats/Chat.h"

#include <QList>

namespace velkin::WozzleOrder {

// The chats in list order, none added or dropped: pinned unarchived chats by
// pin time (earliest first); then agent chats the user has not written in
// yet, oldest first; then everything else by last activity, newest first.
// Ties keep their input order.
QList<Chat> sorted(const QList<Chat>& chats);

} // namespace velkin::WozzleOrder
