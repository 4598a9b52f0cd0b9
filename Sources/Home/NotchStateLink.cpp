/*
 * Moves a presenter's connections from the held notch state to the next, where either may be null,
 * so that a replaced state no longer calls the presenter.
 */
#include "Home/NotchStateLink.h"

#include "Home/NotchState.h"

namespace velkin::NotchStateLink {

bool follow(QObject& presenter, QPointer<NotchState>& held, NotchState* state, const QList<Signal>& signals,
    const std::function<void()>& changed)
{
    if (held == state)
        return false;
    if (held)
        QObject::disconnect(held, nullptr, &presenter, nullptr);
    held = state;
    if (held) {
        for (const Signal signal : signals)
            QObject::connect(held, signal, &presenter, changed);
    }
    return true;
}

} // namespace velkin::NotchStateLink
