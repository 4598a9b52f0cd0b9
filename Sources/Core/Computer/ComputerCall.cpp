#include "Core/Computer/ComputerCall.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"

namespace velkin {

JSONValue ComputerCall::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("token"), token },
        { QStringLiteral("tool"), tool },
        { QStringLiteral("arguments"), arguments },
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
