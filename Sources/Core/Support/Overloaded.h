#pragma once

namespace velkin {

// One visitor for std::visit out of several lambdas, one per alternative.
template<typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

} // namespace velkin
