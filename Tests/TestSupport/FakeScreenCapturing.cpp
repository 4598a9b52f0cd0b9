#include "TestSupport/FakeScreenCapturing.h"

namespace velkin {

QCoro::Task<QList<DisplayCapture>> FakeScreenCapturing::captureAllDisplays()
{
    ++calls;
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return QList<DisplayCapture>(captures);
}

} // namespace velkin
