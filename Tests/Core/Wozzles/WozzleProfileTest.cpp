#include "Core/Wozzles/WozzleProfile.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using velkin::JSONError;
using velkin::JSONValue;
using velkin::RoutineSchedule;
using velkin::WozzleCharacter;
using velkin::WozzleHairStyle;
using velkin::WozzleIdentity;
using velkin::WozzleLook;
using velkin::WozzleProfile;
using velkin::WozzleRoutineSuggestion;
namespace JSONText = velkin::JSONText;

namespace {

WozzleIdentity identity(bool isFallback)
{
    const RoutineSchedule daily = RoutineSchedule::fromJson(JSONText::read(R"({"kind": "daily", "time": "08:00"})"));
    return {
        .name = QStringLiteral("Daily Radar"),
        .job = QStringLiteral("Watches the news"),
        .intro = { QStringLiteral("Hi!"), QStringLiteral("I read the news.") },
        .suggestions = { QStringLiteral("What's new?") },
        .look = WozzleLook(1, WozzleHairStyle::Buns, 2, WozzleCharacter::PuffPal),
        .routine = WozzleRoutineSuggestion { QStringLiteral("Morning news"), QStringLiteral("Sum up the news"), daily },
        .isFallback = isFallback,
    };
}

} // namespace

TEST(WozzleProfileTest, ANewProfileTakesTheIdentityButNotItsFallbackFlag)
{
    const WozzleProfile fromFallback = WozzleProfile::fromIdentity(identity(true), QStringLiteral("/tmp/radar"));
    EXPECT_EQ(fromFallback, WozzleProfile::fromIdentity(identity(false), QStringLiteral("/tmp/radar")));
    EXPECT_EQ(fromFallback.routineSuggestion, identity(true).routine);
    EXPECT_FALSE(fromFallback.codexThreadID);
    EXPECT_EQ(fromFallback.folderURL().toLocalFile(), QStringLiteral("/tmp/radar/"));
}

TEST(WozzleProfileTest, RoundTripsAndWritesOnlyPresentOptionalKeys)
{
    WozzleProfile profile = WozzleProfile::fromIdentity(identity(false), QStringLiteral("/tmp/radar"));
    profile.routineSuggestion.reset();
    EXPECT_EQ(JSONText::write(profile.toJson()),
        QByteArray(R"({"folderPath":"/tmp/radar","intro":["Hi!","I read the news."],"job":"Watches the news",)"
                   R"("look":{"background":2,"character":"puffPal","hair":1,"style":"buns"},"name":"Daily Radar",)"
                   R"("suggestions":["What's new?"]})"));
    EXPECT_EQ(WozzleProfile::fromJson(profile.toJson()), profile);

    profile = WozzleProfile::fromIdentity(identity(false), QStringLiteral("/tmp/radar"));
    profile.codexThreadID = QStringLiteral("thread-1");
    profile.memoryHash = QStringLiteral("m");
    profile.rulesHash = QStringLiteral("r");
    EXPECT_EQ(WozzleProfile::fromJson(JSONText::read(JSONText::write(profile.toJson()))), profile);
}

TEST(WozzleProfileTest, ReadingFailsOnAMissingRequiredKeyOrABadRoutine)
{
    const JSONValue good = WozzleProfile::fromIdentity(identity(false), QStringLiteral("/tmp/radar")).toJson();
    JSONValue::Object noFolder = *good.object();
    noFolder.erase(QStringLiteral("folderPath"));
    EXPECT_THROW(WozzleProfile::fromJson(noFolder), JSONError);

    JSONValue::Object noSchedule = *good.object();
    noSchedule[QStringLiteral("routineSuggestion")]
        = JSONValue::object({ { QStringLiteral("title"), "t" }, { QStringLiteral("task"), "x" } });
    EXPECT_THROW(WozzleProfile::fromJson(noSchedule), JSONError);

    JSONValue::Object badThread = *good.object();
    badThread[QStringLiteral("codexThreadID")] = 7;
    EXPECT_THROW(WozzleProfile::fromJson(badThread), JSONError);
}
