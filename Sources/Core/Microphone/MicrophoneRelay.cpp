/*
 * Delivers at once the calls that toMain() queued for the receiver.
 */
#include "Core/Microphone/MicrophoneRelay.h"

#include <QCoreApplication>
#include <QEvent>

namespace velkin {

void MicrophoneRelay::drain()
{
    QCoreApplication::sendPostedEvents(&m_receiver, QEvent::MetaCall);
}

} // namespace velkin
