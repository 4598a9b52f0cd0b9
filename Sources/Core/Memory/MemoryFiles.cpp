/*
 * Converts the pair of memory documents and its revision to and from a JSON object.
 */
#include "Core/Memory/MemoryFiles.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue MemoryFiles::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("profile"), profile },
        { QStringLiteral("volatile"), volatileText },
        { QStringLiteral("revision"), revision },
    });
}

MemoryFiles MemoryFiles::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("memory files"));
    // Positional: swapping the two texts would still compile, as both are strings.
    return { fields.string(u"profile"), fields.string(u"volatile"), fields.integer(u"revision") };
}

} // namespace velkin
