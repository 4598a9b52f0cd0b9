#include "Core/Wozzles/PDFRequest.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue PDFRequest::toJson() const
{
    return JSONValue::object({ { QStringLiteral("input"), input }, { QStringLiteral("output"), output } });
}

PDFRequest PDFRequest::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("PDF request"));
    return { fields.string(u"input"), fields.string(u"output") };
}

} // namespace velkin
