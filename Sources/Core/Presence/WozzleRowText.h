#pragma once

#include "Core/Chats/Chat.h"

#include <QString>

namespace velkin::WozzleRowText {

// The one-line preview under a chat's title. A plain chat shows its last
// message; an agent chat "Working…" while its latest run is unfinished, else
// the reply of its latest done run, else its job. White space collapsed.
QString preview(const Chat& chat);

} // namespace velkin::WozzleRowText
