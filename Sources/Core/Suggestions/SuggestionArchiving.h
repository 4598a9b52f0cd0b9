#pragma once

#include "Core/Suggestions/SuggestionState.h"

namespace velkin {

// Where the suggestion store keeps its state. Neither operation reports an
// error: a state that cannot be read loads as the empty one, a failed save
// keeps the previous file.
class SuggestionArchiving {
public:
    virtual ~SuggestionArchiving() = default;

    virtual SuggestionState load() = 0;
    virtual void save(const SuggestionState& state) = 0;
};

} // namespace velkin
