#include "Core/Memory/MemoryUpdateRequest.h"

#include <gtest/gtest.h>

using namespace velkin;

// The speaker of each line goes to the server as text.
TEST(MemoryUpdateRequestTest, SpeakerRawValues)
{
    EXPECT_EQ(memorySpeakerFromString(u"assistant"), MemorySpeaker::Assistant);
    EXPECT_EQ(memorySpeakerFromString(toString(MemorySpeaker::User)), MemorySpeaker::User);
    for (const char16_t* text : { u"Assistant", u"bot", u"" })
        EXPECT_EQ(memorySpeakerFromString(text), std::nullopt);
}
