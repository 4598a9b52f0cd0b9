#include "Core/Computer/ComputerCall.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"

namespace velkin {

JSONValue ComputerCall::toJson() const
{
    // In the order they are written, which spares a sort on every call.
    return JSONValue::object({
        { QStringLiteral("arguments"), arguments },
        { QStringLiteral("token"), token },
        { QStringLiteral("tool"), tool },
    });
}

ComputerCall ComputerCall::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("computer call"));
    const auto* arguments = fields.required(u"arguments").object();
    if (!arguments)
        fields.fail(u"arguments", "must be an object");
    return { fields.string(u"token"), fields.string(u"tool"), *arguments };
}

} // namespace velkin
