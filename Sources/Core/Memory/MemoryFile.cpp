/*
 * Converts the two memory document kinds and a remembered line to and from their stored form. One
 * table serves both directions, so the names written are the names accepted when reading.
 */
#include "Core/Memory/MemoryFile.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<MemoryFile, 2> rawText({ {
    { MemoryFile::Profile, u"profile" },
    { MemoryFile::Volatile, u"volatile" },
} });

} // namespace

QString toString(MemoryFile file)
{
    return rawText.toString(file);
}

std::optional<MemoryFile> memoryFileFromString(QStringView text)
{
    return rawText.fromString(text);
}

JSONValue RememberedLine::toJson() const
{
    return JSONValue::object({
        { QStringLiteral("file"), toString(file) },
        { QStringLiteral("line"), line },
    });
}

RememberedLine RememberedLine::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("remembered line"));
    // Filled by position, in the order the members are declared.
    return { fields.enumeration(u"file", memoryFileFromString), fields.string(u"line") };
}

} // namespace velkin
