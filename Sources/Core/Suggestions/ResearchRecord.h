#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Suggestions/ResearchStep.h"

#include <QString>

namespace velkin {

// A research step carried out, with the result text reported back to the
// server when the next step is asked for.
struct ResearchRecord {
    ResearchStep step;
    QString result;

    bool operator==(const ResearchRecord&) const = default;

    // {"step": the step's form, "result": text}.
    JSONValue toJson() const;
};

} // namespace velkin
