#include "Core/Suggestions/ResearchRecord.h"

namespace velkin {

JSONValue ResearchRecord::toJson() const
{
    return JSONValue::object({ { QStringLiteral("step"), step.toJson() }, { QStringLiteral("result"), result } });
}

} // namespace velkin
