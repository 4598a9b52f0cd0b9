#pragma once

#include "Core/Contracts/BuddyMode.h"

#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

class ChatStore;
class WozzleDock;

// Answers an agent by voice from its card in the dock: a press of the talk
// keys while a card that takes a reply is shown, or a click on a card's
// microphone, starts a voice turn that joins that agent's chat, and the card
// listens (and draws its wave from the microphone level) while the turn does.
// The listening card is the dock's; this keeps no state of its own. Main
// thread only.
class CardFollowUps final {
public:
    // The voice turn, as the follow-ups reach it.
    struct Hooks {
        // As a press and a release of the talk keys. A press starts its chat
        // turn, and enters listening when it listens, before it returns.
        std::function<void()> press;
        std::function<void()> release;
        std::function<void()> cancel;
        std::function<bool()> isListening;
        // Whether a microphone button may start listening now.
        std::function<bool()> canUseMic;
        // Starts listening for a microphone button; unset, `press` serves.
        std::function<void()> pressMic;
    };

    // The store and the dock outlive this.
    CardFollowUps(ChatStore& store, WozzleDock& dock, Hooks hooks);

    // Called after every change of the listening card.
    std::function<void()> onListeningChanged;

    bool isListening() const;

    // A press of the talk keys that belongs to the voice turn; its release
    // goes to the voice turn directly.
    void hotkeyPressed();
    // A second click on the listening card's microphone ends the spoken
    // reply, as a release does.
    void micTapped(const QUuid& chatID);
    // Cancels the turn a card listens for: that card's, or any card's when
    // no id is given. A card that does not listen cancels nothing.
    void drop(const std::optional<QUuid>& chatID);
    // A follow-up ends when the companion stops listening.
    void activityChanged(const BuddyMode& mode);
    void audioLevel(double level);

private:
    void press(const std::optional<QUuid>& target, const std::function<void()>& hook);
    void setListening(const std::optional<QUuid>& chatID);

    ChatStore& m_store;
    WozzleDock& m_dock;
    Hooks m_hooks;
};

} // namespace velkin
