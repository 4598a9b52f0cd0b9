// The morning hello card: shown, replaced, reopened and folded away at the
// morning cycle's word; its two answers go back to the morning cycle.
#include "Home/NotchState.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"


namespace velkin {

void NotchState::showMorningHello(const MorningHello& hello, DisplayID displayID, const QDateTime& now)
{
    hidePeek();
    assign(m_morningHello, std::optional(hello), &NotchState::morningHelloChanged);
    if (m_helloPhase.isOpen())
        return;
    // A closing card opens again where it was, without a new arrival.
    if (m_helloPhase.isClosing()) {
        assign(m_helloPhase, NotchPhase::open(now), &NotchState::helloPhaseChanged);
        return;
    }
    assign(m_helloDisplayID, std::optional(displayID), &NotchState::helloDisplayIDChanged);
    assign(m_helloPhase, NotchPhase::open(now), &NotchState::helloPhaseChanged);
    if (m_callbacks.onHelloChanged)
        m_callbacks.onHelloChanged(true);
}

void NotchState::hideMorningHello(bool animated, const QDateTime& now)
{
    if (m_helloPhase.isClosed() || (m_helloPhase.isClosing() && animated))
        return;
    if (!animated) {
        finishHidingHello();
        return;
    }
    const NotchPhase closing = NotchPhase::closing(now);
    assign(m_helloPhase, closing, &NotchState::helloPhaseChanged);
    detach(finishClosing(NotchTiming::cardClose, &NotchState::m_helloPhase, closing, &NotchState::finishHidingHello),
        this, Log::panel());
}

void NotchState::finishHidingHello()
{
    assign(m_helloPhase, NotchPhase::closed(), &NotchState::helloPhaseChanged);
    assign(m_morningHello, std::optional<MorningHello>(), &NotchState::morningHelloChanged);
    assign(m_helloDisplayID, std::optional<DisplayID>(), &NotchState::helloDisplayIDChanged);
    if (m_callbacks.onHelloChanged)
        m_callbacks.onHelloChanged(false);
}

void NotchState::helloShowMe()
{
    if (m_callbacks.onHelloShowMe)
        m_callbacks.onHelloShowMe();
}

void NotchState::helloDismiss()
{
    if (m_callbacks.onHelloDismiss)
        m_callbacks.onHelloDismiss();
}

} // namespace velkin
