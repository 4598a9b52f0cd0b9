#pragma once

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <optional>

namespace velkin {

// Which agent's card is open in the dock. A card opens at once over a face
// and stays open while the pointer is on it; once the pointer has left both
// face and card it closes at the first update `linger` later.
struct WozzleDockHover {
    static constexpr std::chrono::milliseconds linger { 300 };

    // The chat whose card is open.
    std::optional<QUuid> shownID;
    // When the pointer left both the face and the card.
    std::optional<QDateTime> leftAt;

    // One pointer tick: `face` is the chat of the face under the pointer.
    void update(const std::optional<QUuid>& face, bool isOverCard, const QDateTime& now);
    void close();

    bool operator==(const WozzleDockHover&) const = default;
};

} // namespace velkin
