#pragma once

#include "Core/Wozzles/WozzleLook.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace velkin {

// The character of the user's companion, chosen in the first-run intro and
// stored as "dreamyCloud" or "puffPals".
enum class BuddyStyle { DreamyCloud, PuffPals };

namespace BuddyStyles {

QString toString(BuddyStyle style);
// Exact stored texts only.
std::optional<BuddyStyle> fromString(QStringView text);

// What the intro's style tiles say: "Dreamy Cloud", "Puff Pals".
QString label(BuddyStyle style);
// The agent character that new agents take from the style.
WozzleCharacter wozzleCharacter(BuddyStyle style);

} // namespace BuddyStyles

} // namespace velkin
