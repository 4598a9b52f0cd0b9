#include "TestSupport/FakeLocalToolkitSource.h"

namespace velkin {

QCoro::Task<LocalCallOutcome> FakeLocalToolkitSource::call(QString slug, LocalTool tool, JSONValue::Object arguments)
{
    Call made { std::move(slug), std::move(tool), std::move(arguments) };
    calls.append(std::move(made));
    // A copy: co_return moves from a member it is given.
    co_return LocalCallOutcome(outcome);
}

} // namespace velkin
