#pragma once

#include "Core/Dictation/DictationKeyEvent.h"

#include <QDateTime>

#include <chrono>
#include <optional>
#include <variant>

namespace velkin {

// Why a dictation is abandoned.
enum class DictationCancel {
    // The key was let go before the minimum hold, or the hold was
    // interrupted by another key.
    Tap,
    // The user pressed Escape.
    Escape,
};

// What the owner of the gesture must do to the dictation session.
struct DictationCommand {
    struct Begin {
        bool handsFree = false;
        bool operator==(const Begin&) const = default;
    };
    // Abandon the running dictation without inserting anything.
    struct Cancel {
        DictationCancel reason;
        bool operator==(const Cancel&) const = default;
    };
    // The running held dictation continues hands-free.
    struct MakeHandsFree {
        bool operator==(const MakeHandsFree&) const = default;
    };
    // Stop listening, clean up the transcript and insert it.
    struct Finish {
        bool operator==(const Finish&) const = default;
    };

    std::variant<Begin, Cancel, MakeHandsFree, Finish> action;

    bool operator==(const DictationCommand&) const = default;
};

// Turns the dictation key events into commands for one dictation at a time:
// begin it (held or hands-free), make a held one hands-free, finish it or
// cancel it. Given the time of every event; the owner calls sessionEnded()
// when the session is over, however it ended.
class DictationGesture {
public:
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    // A held dictation runs, begun by the press at `since`.
    struct Holding {
        QDateTime since;
        bool operator==(const Holding&) const = default;
    };
    // A hands-free dictation runs; while `ignoringPress`, the press that
    // belongs to the hands-free gesture itself is still under way and does
    // not finish it.
    struct HandsFree {
        bool ignoringPress = false;
        bool operator==(const HandsFree&) const = default;
    };
    // Told to finish; waits for the session to end.
    struct Busy {
        bool operator==(const Busy&) const = default;
    };
    using Phase = std::variant<Idle, Holding, HandsFree, Busy>;

    explicit DictationGesture(std::chrono::milliseconds minimumHold) : m_minimumHold(minimumHold) { }

    // The owner sets it back to Idle itself when it refuses to begin.
    Phase phase = Idle {};
    // Whether the hands-free shortcut uses the hold-to-dictate keys; the
    // owner sets it whenever the shortcuts are applied.
    bool handsFreeSharesDictateKeys = true;

    bool isActive() const { return !std::holds_alternative<Idle>(phase); }

    std::optional<DictationCommand> handle(DictationKeyEvent event, const QDateTime& at);
    void sessionEnded() { phase = Idle {}; }

private:
    std::optional<DictationCommand> handleIdle(DictationKeyEvent event, const QDateTime& at);
    std::optional<DictationCommand> handleHolding(const Holding& holding, DictationKeyEvent event, const QDateTime& at);
    std::optional<DictationCommand> handleHandsFree(const HandsFree& handsFree, DictationKeyEvent event);
    std::optional<DictationCommand> handleBusy(DictationKeyEvent event);
    DictationCommand cancel(DictationCancel reason);
    DictationCommand finish();

    std::chrono::milliseconds m_minimumHold;
};

} // namespace velkin
