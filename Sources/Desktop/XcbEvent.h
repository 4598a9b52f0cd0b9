#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <optional>

namespace velkin {

// The kind of the X event that Qt's xcb platform hands a native event
// filter, without the bit that marks an event another client sent; none for
// another platform's message.
inline std::optional<quint8> xcbEventKind(const QByteArray& eventType, const void* message)
{
    if (eventType != "xcb_generic_event_t")
        return std::nullopt;
    return quint8(static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f);
}

// That event as `Event`, when it is of `kind`; null otherwise.
template<typename Event>
const Event* xcbEventOf(const QByteArray& eventType, const void* message, quint8 kind)
{
    return xcbEventKind(eventType, message) == kind ? static_cast<const Event*>(message) : nullptr;
}

} // namespace velkin
