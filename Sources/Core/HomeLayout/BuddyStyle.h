#pragma once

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

} // namespace BuddyStyles

} // namespace velkin
