#pragma once

#include "Core/Suggestions/SuggestionState.h"
#include "Core/Support/DataFile.h"

namespace velkin {

// Where the suggestion store keeps its state. A state that cannot be read
// loads as the empty one; a failed save keeps the previous file and says why.
class SuggestionArchiving {
public:
    virtual ~SuggestionArchiving() = default;

    virtual SuggestionState load() = 0;
    virtual DataFile::WriteResult save(const SuggestionState& state) = 0;
};

} // namespace velkin
