// The morning hello card: shown, replaced, reopened and folded away at the
// morning cycle's word; its two answers go back to the morning cycle.
#include "Notch/NotchModel.h"

#include "Core/Notch/NotchTiming.h"
#include "Core/Support/Detach.h"


namespace velkin {

void NotchModel::showMorningHello(const MorningHello& hello, DisplayID displayID, const QDateTime& now)
{
    hidePeek();
    assign(m_morningHello, std::optional(hello), &NotchModel::morningHelloChanged);
    if (m_helloPhase.isOpen())
        return;
    // A closing card opens again where it was, without a new arrival.
    if (m_helloPhase.isClosing()) {
        assign(m_helloPhase, NotchPhase::open(now), &NotchModel::helloPhaseChanged);
        return;
    }
    assign(m_helloDisplayID, std::optional(displayID), &NotchModel::helloDisplayIDChanged);
    assign(m_helloPhase, NotchPhase::open(now), &NotchModel::helloPhaseChanged);
    if (m_callbacks.onHelloChanged)
        m_callbacks.onHelloChanged(true);
}

void NotchModel::hideMorningHello(bool animated, const QDateTime& now)
{
    if (m_helloPhase.isClosed() || (m_helloPhase.isClosing() && animated))
        return;
    if (!animated) {
        finishHidingHello();
        return;
    }
    const NotchPhase closing = NotchPhase::closing(now);
    assign(m_helloPhase, closing, &NotchModel::helloPhaseChanged);
    detach(finishClosing(NotchTiming::cardClose, &NotchModel::m_helloPhase, closing, &NotchModel::finishHidingHello),
        this, Log::panel());
}

void NotchModel::finishHidingHello()
{
    assign(m_helloPhase, NotchPhase::closed(), &NotchModel::helloPhaseChanged);
    assign(m_morningHello, std::optional<MorningHello>(), &NotchModel::morningHelloChanged);
    assign(m_helloDisplayID, std::optional<DisplayID>(), &NotchModel::helloDisplayIDChanged);
    if (m_callbacks.onHelloChanged)
        m_callbacks.onHelloChanged(false);
}

void NotchModel::helloShowMe()
{
    if (m_callbacks.onHelloShowMe)
        m_callbacks.onHelloShowMe();
}

void NotchModel::helloDismiss()
{
    if (m_callbacks.onHelloDismiss)
        m_callbacks.onHelloDismiss();
}

} // namespace velkin
