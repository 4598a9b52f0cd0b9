#pragma once

#include <pulse/context.h>

namespace velkin {

// Ends a libpulse context of ours: it tells nothing more, leaves the server
// and is freed; null afterwards. Nothing for a null one. Called with the
// context's main loop locked.
inline void releasePulseContext(pa_context*& context)
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}

} // namespace velkin
