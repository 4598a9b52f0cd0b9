/*
 * Records each request before failing or starting, so a test can also check the requests whose
 * start failed.
 */
#include "TestSupport/FakeWozzleEngine.h"

namespace velkin {

QCoro::Task<std::shared_ptr<WozzleRunning>> FakeWozzleEngine::start(WozzleRunRequest request)
{
    requests.append(std::move(request));
    if (failure)
        std::rethrow_exception(failure);
    auto run = std::make_shared<FakeWozzleRunning>();
    runs.append(run);
    co_return run;
}

} // namespace velkin
