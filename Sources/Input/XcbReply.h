#pragma once

#include <cstdlib>
#include <memory>

namespace velkin {

// A reply or an error that xcb allocated for the caller, freed when it goes.
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, decltype([](Reply* reply) { std::free(reply); })>;

} // namespace velkin
