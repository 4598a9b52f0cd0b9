#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace velkin {

class NotchState;

// How a presenter follows the notch state QML hands it: it lets go of the
// state it held (every connection from it to the presenter), holds the new
// one and calls `changed` on each of `signals` of it.
namespace NotchStateLink {

using Signal = void (NotchState::*)();

// False, and nothing done, when `state` is the one already held.
bool follow(QObject& presenter, QPointer<NotchState>& held, NotchState* state, const QList<Signal>& signals,
    const std::function<void()>& changed);

} // namespace NotchStateLink

} // namespace velkin
