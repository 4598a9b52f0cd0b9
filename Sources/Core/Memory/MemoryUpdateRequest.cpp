/*
 * Maps speakers to and from their text through one table, so both directions agree; a new speaker
 * needs a row and a larger table size.
 */
#include "Core/Memory/MemoryUpdateRequest.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<MemorySpeaker, 2> speakerText({ {
    { MemorySpeaker::User, u"user" },
    { MemorySpeaker::Assistant, u"assistant" },
} });

} // namespace

QString toString(MemorySpeaker speaker)
{
    return speakerText.toString(speaker);
}

std::optional<MemorySpeaker> memorySpeakerFromString(QStringView text)
{
    return speakerText.fromString(text);
}

} // namespace velkin
