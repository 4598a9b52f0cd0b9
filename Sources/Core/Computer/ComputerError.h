#pragma once

#include "Core/Computer/ComputerActor.h"
#include "Core/Support/Error.h"

#include <QString>

#include <variant>

namespace velkin {

// Why a computer-use action failed. `message()` is one sentence for a
// language model; `spokenReason()` a short phrase the voice assistant builds
// into a spoken sentence.
class ComputerError : public Error {
public:
    struct AppNotRunning {
        QString app;
        bool operator==(const AppNotRunning&) const = default;
    };
    struct AmbiguousApp {
        QString first;
        QString second;
        bool operator==(const AmbiguousApp&) const = default;
    };
    struct OffLimits {
        QString app;
        ComputerActor actor;
        bool operator==(const OffLimits&) const = default;
    };
    // The user kept giving input to the app; `typing` for typing, setting a
    // value and pressing keys.
    struct Busy {
        QString app;
        bool typing = false;
        bool operator==(const Busy&) const = default;
    };
    struct UnknownKey {
        QString key;
        bool operator==(const UnknownKey&) const = default;
    };
    // Every other failure, with its own sentence.
    struct Failed {
        QString sentence;
        bool operator==(const Failed&) const = default;
    };
    struct Stale {
        bool operator==(const Stale&) const = default;
    };
    struct Password {
        bool operator==(const Password&) const = default;
    };
    struct NoAccessibility {
        bool operator==(const NoAccessibility&) const = default;
    };
    struct NotEditable {
        bool operator==(const NotEditable&) const = default;
    };
    struct TimedOut {
        bool operator==(const TimedOut&) const = default;
    };
    struct BadURL {
        bool operator==(const BadURL&) const = default;
    };

    using Reason = std::variant<AppNotRunning, AmbiguousApp, OffLimits, Busy, UnknownKey, Failed, Stale,
        Password, NoAccessibility, NotEditable, TimedOut, BadURL>;

    explicit ComputerError(Reason reason);

    const Reason& reason() const { return m_reason; }
    QString spokenReason() const;

    bool operator==(const ComputerError& other) const { return m_reason == other.m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
