#pragma once

#include <QDateTime>

#include <optional>

namespace velkin {

// The phase of something that drops out of the notch and folds back into
// it: the morning hello card, a notice and the text box. The time is when
// the phase began; views time their motion from it. A delayed close
// compares the whole phase, time included, so a close that was overtaken by
// a reopen (or another close) does nothing.
class NotchPhase {
public:
    enum class Kind { Open, Closing, Closed };

    NotchPhase() = default;

    static NotchPhase open(const QDateTime& since) { return NotchPhase(Kind::Open, since); }
    static NotchPhase closing(const QDateTime& since) { return NotchPhase(Kind::Closing, since); }
    static NotchPhase closed() { return {}; }

    Kind kind() const { return m_kind; }
    bool isOpen() const { return m_kind == Kind::Open; }
    bool isClosing() const { return m_kind == Kind::Closing; }
    bool isClosed() const { return m_kind == Kind::Closed; }
    // When the phase began; nothing while closed.
    std::optional<QDateTime> since() const { return isClosed() ? std::nullopt : std::optional(m_since); }

    bool operator==(const NotchPhase&) const = default;

private:
    NotchPhase(Kind kind, const QDateTime& since) : m_kind(kind), m_since(since) { }

    Kind m_kind = Kind::Closed;
    // Invalid while closed.
    QDateTime m_since;
};

} // namespace velkin
