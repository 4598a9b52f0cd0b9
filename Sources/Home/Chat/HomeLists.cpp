/*
 * Builds the chat list and the message list from the same state, clock and calendar, so both read
 * one source.
 */
#include "Home/Chat/HomeLists.h"

namespace velkin {

HomeLists::HomeLists(const Dependencies& dependencies, QObject* parent)
    : QObject(parent)
    , m_chats({ dependencies.state, dependencies.clock, dependencies.calendar })
    , m_messages({ dependencies.state, dependencies.clock, dependencies.calendar })
{
}

} // namespace velkin
