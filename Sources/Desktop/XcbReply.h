#pragma once

#include <cstdlib>
#include <memory>

namespace velkin {

struct XcbFree {
    void operator()(void* reply) const { std::free(reply); }
};

// A reply or an error that xcb allocated for the caller, freed when it goes.
template<typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

// Takes the reply over, its type read from the call that made it.
template<typename Reply>
XcbReply<Reply> ownReply(Reply* reply)
{
    return XcbReply<Reply>(reply);
}

} // namespace velkin
