#pragma once

#include "Core/Chats/ChatTurnTarget.h"
#include "Core/Chats/HomePage.h"

#include <ostream>

// Readable pages and turn targets in failure messages.
namespace velkin {

inline void PrintTo(const ChatTurnTarget& target, std::ostream* out)
{
    *out << (target.chatID() ? "chat(" + target.chatID()->toString().toStdString() + ")" : std::string("newChat"));
}

inline void PrintTo(const HomePage& page, std::ostream* out)
{
    switch (page.kind()) {
    case HomePage::Kind::Empty:
        *out << "empty";
        return;
    case HomePage::Kind::Chat:
        *out << "chat(" << page.chatID()->toString().toStdString() << ")";
        return;
    case HomePage::Kind::Settings:
        *out << "settings";
        return;
    case HomePage::Kind::Suggestions:
        *out << "suggestions";
        return;
    }
}

} // namespace velkin
