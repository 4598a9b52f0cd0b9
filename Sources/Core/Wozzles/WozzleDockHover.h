#pragma once

#include <QDateTime>
#include <QUuid>

#include <chrono>
#include <optional>

namespace velkin {

// Which agent's card is open in the dock. A card opens at once over a face
// and stays open while the pointer is on it; once the pointer has left both
// face and card it closes at the first update `linger` later. A card opened
// without the pointer (a screen reader's press on the face) stays open
// until the pointer has come onto its face or card and left again.
struct WozzleDockHover {
    static constexpr std::chrono::milliseconds linger { 300 };

    // The chat whose card is open.
    std::optional<QUuid> shownID;
    // When the pointer left both the face and the card.
    std::optional<QDateTime> leftAt;
    // Opened without the pointer, which has not come onto it since.
    bool isHeld = false;

    // One pointer tick: `face` is the chat of the face under the pointer.
    void update(const std::optional<QUuid>& face, bool isOverCard, const QDateTime& now);
    // Opens the card of `chatID` as the pointer would, but held.
    void open(const QUuid& chatID);
    void close();

    bool operator==(const WozzleDockHover&) const = default;
};

} // namespace velkin
