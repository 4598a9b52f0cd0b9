#include "Core/Memory/MemoryUpdateRequest.h"

#include "Core/Support/EnumText.h"

namespace velkin {

namespace {

constexpr EnumText<MemorySpeaker, 2> rawText({ {
    { MemorySpeaker::User, u"user" },
    { MemorySpeaker::Assistant, u"assistant" },
} });

} // namespace

QString toString(MemorySpeaker speaker)
{
    return rawText.toString(speaker);
}

std::optional<MemorySpeaker> memorySpeakerFromString(QStringView text)
{
    return rawText.fromString(text);
}

} // namespace velkin
