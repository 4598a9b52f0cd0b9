#pragma once

#include "Core/Memory/MemoryFile.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// Who spoke a message sent for a memory update.
enum class MemorySpeaker { User, Assistant };

// "user", "assistant".
QString toString(MemorySpeaker speaker);
// Exact raw values only.
std::optional<MemorySpeaker> memorySpeakerFromString(QStringView text);

struct MemoryMessage {
    MemorySpeaker speaker = MemorySpeaker::User;
    QString text;

    bool operator==(const MemoryMessage&) const = default;
};

// One chat's new lines.
struct MemoryChat {
    QString title;
    // An agent chat rather than a chat with the assistant.
    bool isWozzle = false;
    QList<MemoryMessage> messages;

    bool operator==(const MemoryChat&) const = default;
};

// Everything one memory update sends: new chat lines from which the server
// rewrites the memory, and lines the assistant was asked to remember.
struct MemoryUpdateRequest {
    QList<MemoryChat> chats;
    QList<RememberedLine> remembered;

    bool operator==(const MemoryUpdateRequest&) const = default;
};

} // namespace velkin
