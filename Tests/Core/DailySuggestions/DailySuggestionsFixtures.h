/*
 * Builds the dates, chats and cards shared by the daily suggestion tests, with a fresh random id
 * for each chat and card.
 */
#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Suggestions/Suggestion.h"
#include "Core/Support/Calendar.h"
#include "Core/Support/IsoDate.h"

#include <QTimeZone>

namespace velkin::DailySuggestionsFixtures {

inline QDateTime utc(const char* iso)
{
    // The parse result is dereferenced unchecked, so pass only strings that are known to parse.
    return *IsoDate::parse(QString::fromUtf8(iso));
}

inline const Calendar berlin { QTimeZone("Europe/Berlin") };

inline Chat wozzleChat(const QString& name, int hair = 0, QDateTime createdAt = utc("2025-03-01T09:00:00Z"))
{
    Chat chat;
    chat.id = QUuid::createUuid();
    chat.createdAt = createdAt;
    chat.wozzle = WozzleProfile { .name = name,
        .job = QStringLiteral("Keeps the inbox tidy."),
        .look = WozzleLook(hair, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) };
    return chat;
}

// The agent's name is copied into the card here, so renaming the chat afterwards leaves the card
// with the old name.
inline Suggestion card(const Chat& chat, const QString& title)
{
    return { .id = QUuid::createUuid(),
        .wozzleChatID = chat.id,
        .wozzleName = chat.wozzle ? chat.wozzle->name : QStringLiteral("Gone"),
        .title = title,
        .body = QStringLiteral("Body"),
        .task = QStringLiteral("Do it.") };
}

} // namespace velkin::DailySuggestionsFixtures
