/*
 * Passes each capture through to the wrapped capturer and steps in only when that throws
 * ScreenUnseen: the notice is shown unless it already was, and the failure then goes on to the
 * caller.
 */
#include "TessaryApp/UnseenScreenNotice.h"

#include "Capture/PortalScreenCast.h"
#include "Core/Contracts/ScreenUnseen.h"

#include <optional>

namespace velkin {

UnseenScreenNotice::UnseenScreenNotice(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<QList<DisplayCapture>> UnseenScreenNotice::captureAllDisplays()
{
    // Taken before the first wait: this object may go while a capture runs.
    const std::function<bool(bool)> tell = m_dependencies.tell;
    const std::shared_ptr<bool> told = m_told;
    std::optional<ScreenUnseen> unseen;
    bool refused = false;
    try {
        auto capturing = m_dependencies.capture.captureAllDisplays();
        co_return co_await capturing;
    } catch (const ScreenUnseen& error) {
        unseen = error;
        // Asked of the caught object itself, because the copy keeps only its ScreenUnseen part.
        refused = dynamic_cast<const PortalScreenCast::Refused*>(&error) != nullptr;
    }
    if (!*told)
        *told = tell(refused);
    throw *unseen;
}

} // namespace velkin
