/*
 * Checks the JSON form of MemoryFiles, both ways. Writing gives compact text with sorted keys, and
 * reading ignores keys it does not know but throws JSONError when one of its own is absent or of
 * the wrong type.
 */
#include "Core/Memory/MemoryFiles.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

MemoryFiles read(const char* json)
{
    return MemoryFiles::fromJson(JSONText::read(json));
}

} // namespace

TEST(MemoryFilesTest, JsonKeysAndRoundTrip)
{
    const MemoryFiles files { QStringLiteral("- likes tea"), QStringLiteral("- the Lisbon trip"), 7 };
    EXPECT_EQ(JSONText::write(files.toJson()),
        QByteArray(R"({"profile":"- likes tea","revision":7,"volatile":"- the Lisbon trip"})"));
    EXPECT_EQ(MemoryFiles::fromJson(files.toJson()), files);
    EXPECT_EQ(read(R"({"profile":"","volatile":"","revision":0,"extra":true})"), MemoryFiles::empty());
}

TEST(MemoryFilesTest, EveryKeyIsRequired)
{
    // The revision must be a whole JSON number. JSONValue::toInt would read "1" as 1 and round 1.5
    // to 2, so its answer alone is not a sufficient check here.
    for (const char* json : {
             R"({"profile":"","volatile":""})",
             R"({"profile":"","revision":1})",
             R"({"volatile":"","revision":1})",
             R"({"profile":"","volatile":"","revision":null})",
             R"({"profile":"","volatile":"","revision":"1"})",
             R"({"profile":"","volatile":"","revision":1.5})",
             R"({"profile":3,"volatile":"","revision":1})",
             R"([])",
         }) {
        EXPECT_THROW(read(json), JSONError) << json;
    }
}
