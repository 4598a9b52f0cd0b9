#pragma once

namespace velkin {

// Which voice sample may still play: each request takes a ticket, and only
// the newest ticket, while no stop came after it, may play and report its
// end. A late answer for an older request therefore never plays.
class SampleGate {
public:
    // The ticket of a sample that starts now.
    int begin()
    {
        m_isActive = true;
        return ++m_current;
    }

    // No ticket is current any more.
    void stop() { m_isActive = false; }

    bool isCurrent(int ticket) const { return m_isActive && ticket == m_current; }

    // Ends the current sample: true once for the current ticket, false for
    // any other and after that.
    bool finish(int ticket)
    {
        if (!isCurrent(ticket))
            return false;
        m_isActive = false;
        return true;
    }

private:
    int m_current = 0;
    bool m_isActive = false;
};

} // namespace velkin
