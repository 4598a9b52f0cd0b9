#include "Core/Integrations/AppActionDetail.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue AppActionDetail::toJson() const
{
    return JSONValue::object({ { QStringLiteral("label"), label }, { QStringLiteral("value"), value } });
}

AppActionDetail AppActionDetail::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("app action detail"));
    return { fields.string(u"label"), fields.string(u"value") };
}

} // namespace velkin
