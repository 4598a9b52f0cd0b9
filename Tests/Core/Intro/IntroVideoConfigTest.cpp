/*
 * Decodes JSON documents into an IntroVideoConfig and checks which are usable, which cues survive
 * and how the others are counted. A bad or missing video address loses the whole document, whereas
 * a bad cue is dropped alone and adds one to droppedCues. The helpers wrap a cue list in an
 * otherwise valid document and change one field of a complete spawn cue at a time, so a refusal
 * can be put down to that field. The last test takes a decoded spawn and fills the user's name
 * into its task.
 */
#include "Core/Intro/IntroVideoConfig.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const char* const video = "https://cdn.example.com/intro.mp4";

// The video address is valid here, so what decode returns depends on the cues alone.
QByteArray document(const JSONValue& cues)
{
    return JSONText::write(
        JSONValue::object({ { QStringLiteral("videoURL"), video }, { QStringLiteral("cues"), cues } }));
}

// Three entries is the length that intro and suggestions need; lists of two and four are refused
// below. The first entry varies so that the two lists cannot be swapped unnoticed.
JSONValue lines(const char* text)
{
    return JSONValue::array({ text, "Second line", "Third line" });
}

// A spawn cue that passes every rule; tests break one field at a time.
JSONValue::Object spawnCue()
{
    // The caption and the name carry outer whitespace that decoding must trim, to "Meet Pip" and
    // "Pip".
    return *JSONValue::object({
        { QStringLiteral("at"), 3.5 },
        { QStringLiteral("kind"), "spawn" },
        { QStringLiteral("triangle"), "#aB12eF" },
        { QStringLiteral("caption"), "  Meet Pip\n" },
        { QStringLiteral("task"), "Say hi to {name}" },
        { QStringLiteral("wozzle"),
            JSONValue::object({
                { QStringLiteral("name"), " Pip " },
                { QStringLiteral("job"), "Greets people" },
                { QStringLiteral("intro"), lines("Hello") },
                { QStringLiteral("suggestions"), lines("Try this") },
                { QStringLiteral("look"),
                    JSONValue::object({ { QStringLiteral("hair"), 7.0 }, { QStringLiteral("style"), "buns" },
                        { QStringLiteral("background"), 0 } }) },
            }) },
    }).object();
}

// The spawn cue with one member replaced (or removed, for a null value), at a
// path of object keys.
JSONValue withMember(JSONValue::Object object, QStringList path, const JSONValue& value)
{
    // Each call takes one key off its own copy of the path, which must not be empty. For wozzle,
    // look, hair it goes down twice, sets hair, and each level stores the changed copy under its
    // key on the way back.
    const QString key = path.takeFirst();
    if (path.isEmpty()) {
        // Null erases the member, so the nullptr cases test a missing field, not an explicit JSON
        // null.
        if (value.isNull())
            object.erase(key);
        else
            object[key] = value;
    } else {
        // The result of object() is dereferenced, so each key before the last must already name an
        // object in the cue.
        object[key] = withMember(*object[key].object(), path, value);
    }
    return object;
}

std::optional<IntroVideoConfig> decodeCues(const JSONValue& cues) { return IntroVideoConfig::decode(document(cues)); }

} // namespace

TEST(IntroVideoConfigTest, UnusableDocumentsGiveNoConfiguration)
{
    const char* const bad[] = {
        "",
        "[]",
        "not json",
        R"({"cues": []})",
        R"({"videoURL": 5})",
        R"({"videoURL": "ftp://cdn.example.com/v.mp4"})",
        R"({"videoURL": "https:///v.mp4"})",
        R"({"videoURL": "file:///tmp/v.mp4"})",
        R"({"videoURL": "cdn.example.com/v.mp4"})",
    };
    for (const char* text : bad)
        EXPECT_EQ(IntroVideoConfig::decode(text), std::nullopt) << text;
}

// A web address is kept as written, letter case included, in the video's
// address and in an open cue's alike.
TEST(IntroVideoConfigTest, WebAddressesKeepTheirLetterCase)
{
    const char* const addresses[] = {
        "HTTPS://cdn.example.com/Intro.mp4",
        "https://CDN.Example.COM/Intro.mp4",
        "Http://cdn.example.com/v.mp4?Key=AbC",
    };
    for (const char* address : addresses) {
        const QString text = QString::fromUtf8(address);
        const auto config = IntroVideoConfig::decode(JSONText::write(JSONValue::object({
            { QStringLiteral("videoURL"), text },
            { QStringLiteral("cues"),
                JSONValue::array({ JSONValue::object(
                    { { QStringLiteral("at"), 1 }, { QStringLiteral("kind"), "open" }, { QStringLiteral("url"), text } }) }) },
        })));
        ASSERT_TRUE(config) << address;
        // QUrl lower-cases the scheme and host, so an address passed through it and written out
        // again would fail this comparison.
        EXPECT_EQ(config->videoURL(), text);
        ASSERT_EQ(config->cues().size(), 1) << address;
        EXPECT_EQ(config->cues().front().kind, (IntroCueKind { IntroCueKind::Open { text } }));
    }
}

TEST(IntroVideoConfigTest, WebAddressesAreLimitedTo2048Characters)
{
    const QString prefix = QStringLiteral("https://cdn.example.com/");
    // The prefix has 24 characters, so 2024 letters fill it up to exactly 2048, which is accepted;
    // one more is refused.
    const QString longest = prefix + QString(2048 - prefix.size(), u'a');
    // webURL takes a pointer, null when there is no value. The temporary unique_ptr keeps the JSON
    // value alive until the end of the full expression.
    EXPECT_TRUE(IntroVideoConfig::webURL(std::make_unique<JSONValue>(longest).get()));
    EXPECT_FALSE(IntroVideoConfig::webURL(std::make_unique<JSONValue>(longest + u'a').get()));
    EXPECT_FALSE(IntroVideoConfig::webURL(nullptr));
}

TEST(IntroVideoConfigTest, MissingOrMistypedCuesAreNoCuesNotDroppedOnes)
{
    // droppedCues counts entries of a cue array. With no array there is nothing to count, so both
    // documents give zero and still keep their video.
    for (const char* text : { R"({"videoURL": "https://cdn.example.com/v.mp4"})",
             R"({"videoURL": "https://cdn.example.com/v.mp4", "cues": "point at 3"})" }) {
        const auto config = IntroVideoConfig::decode(text);
        ASSERT_TRUE(config) << text;
        EXPECT_TRUE(config->cues().isEmpty());
        EXPECT_EQ(config->droppedCues(), 0);
    }
}

TEST(IntroVideoConfigTest, KeepsValidCuesInTimeOrderAndCountsTheRest)
{
    // Three of the eleven entries are kept. The others fail on a non-object, a negative time, an
    // unknown kind, a time given as a string, a capital in the kind, a mailto address, a missing
    // url and a missing time.
    const auto config = decodeCues(JSONValue::array({
        "point",
        JSONValue::object({ { QStringLiteral("at"), 5 }, { QStringLiteral("kind"), "point" } }),
        JSONValue::object({ { QStringLiteral("at"), -1 }, { QStringLiteral("kind"), "point" } }),
        JSONValue::object({ { QStringLiteral("at"), 1 }, { QStringLiteral("kind"), "open" },
            { QStringLiteral("url"), "https://example.com/a" } }),
        JSONValue::object({ { QStringLiteral("at"), 3 }, { QStringLiteral("kind"), "wave" } }),
        JSONValue::object({ { QStringLiteral("at"), 1 }, { QStringLiteral("kind"), "point" } }),
        JSONValue::object({ { QStringLiteral("at"), "2" }, { QStringLiteral("kind"), "point" } }),
        JSONValue::object({ { QStringLiteral("at"), 0 }, { QStringLiteral("kind"), "Point" } }),
        JSONValue::object({ { QStringLiteral("at"), 2.5 }, { QStringLiteral("kind"), "open" },
            { QStringLiteral("url"), "mailto:a@example.com" } }),
        JSONValue::object({ { QStringLiteral("at"), 2.5 }, { QStringLiteral("kind"), "open" } }),
        JSONValue::object({ { QStringLiteral("kind"), "point" } }),
    }));
    ASSERT_TRUE(config);
    // The two cues at 1 keep their document order, open before point, so sorting by time has to be
    // stable. The cue at 5 came before both and moves to the end.
    const QList<IntroCue> expected {
        { 1, { IntroCueKind::Open { QStringLiteral("https://example.com/a") } } },
        { 1, { IntroCueKind::Point {} } },
        { 5, { IntroCueKind::Point {} } },
    };
    EXPECT_EQ(config->cues(), expected);
    EXPECT_EQ(config->droppedCues(), 8);
}

TEST(IntroVideoConfigTest, ReadsASpawnCueWithItsAgent)
{
    const auto config = decodeCues(JSONValue::array({ spawnCue() }));
    ASSERT_TRUE(config);
    ASSERT_EQ(config->cues().size(), 1);
    // get_if gives null when the cue holds another kind, and the assertion below stops the test
    // before that is dereferenced.
    const auto* spawn = std::get_if<IntroCueKind::Spawn>(&config->cues().front().kind.value);
    ASSERT_TRUE(spawn);
    // The task keeps its {name} placeholder, which is filled in only by firstTask. The look in the
    // document names no character, yet PuffPal is expected.
    EXPECT_EQ(spawn->spawn,
        (IntroSpawn {
            .triangleHex = QStringLiteral("#aB12eF"),
            .caption = QStringLiteral("Meet Pip"),
            .task = QStringLiteral("Say hi to {name}"),
            .identity = WozzleIdentity {
                .name = QStringLiteral("Pip"),
                .job = QStringLiteral("Greets people"),
                .intro = { QStringLiteral("Hello"), QStringLiteral("Second line"), QStringLiteral("Third line") },
                .suggestions
                = { QStringLiteral("Try this"), QStringLiteral("Second line"), QStringLiteral("Third line") },
                .look = WozzleLook(7, WozzleHairStyle::Buns, 0, WozzleCharacter::PuffPal),
            },
        }));
}

// One field that breaks its rule drops the whole spawn cue; the field's
// neighbours at the rule's edge are kept.
TEST(IntroVideoConfigTest, ASpawnCueIsNeverHalfRead)
{
    struct Case {
        QStringList path;
        JSONValue value;
        bool kept;
    };
    // Sits on the limit: 80 characters pass and 81 fail. The row with a space on either side is 82
    // long as written and still passes, so the length is measured after trimming.
    const QString caption80(80, u'c');
    // A triangle is "#" and exactly six hex digits, with no trimming; the row ending in a newline
    // would slip past a pattern that merely ends in $. Hair must be a whole number: the unchanged
    // cue has 7, and 8, -1, 2.5 and the string "2" fail. Background passes at 3 and fails at 4.
    const Case cases[] = {
        { { QStringLiteral("triangle") }, "aB12eF0", false },
        { { QStringLiteral("triangle") }, "#aB12e", false },
        { { QStringLiteral("triangle") }, "#aB12eF ", false },
        { { QStringLiteral("triangle") }, "#aB12eG", false },
        { { QStringLiteral("triangle") }, "#aB12eF\n", false },
        { { QStringLiteral("caption") }, caption80, true },
        { { QStringLiteral("caption") }, QString(caption80 + u'c'), false },
        { { QStringLiteral("caption") }, QString(u' ' + caption80 + u' '), true },
        { { QStringLiteral("caption") }, "   ", false },
        { { QStringLiteral("caption") }, nullptr, false },
        { { QStringLiteral("task") }, QString(601, u't'), false },
        { { QStringLiteral("wozzle") }, "Pip", false },
        { { QStringLiteral("wozzle"), QStringLiteral("name") }, QString(21, u'n'), false },
        { { QStringLiteral("wozzle"), QStringLiteral("job") }, 3, false },
        { { QStringLiteral("wozzle"), QStringLiteral("intro") }, JSONValue::array({ "a", "b" }), false },
        { { QStringLiteral("wozzle"), QStringLiteral("intro") }, JSONValue::array({ "a", "b", "c", "d" }), false },
        { { QStringLiteral("wozzle"), QStringLiteral("intro") }, JSONValue::array({ "a", "", "c" }), false },
        { { QStringLiteral("wozzle"), QStringLiteral("suggestions") }, JSONValue::array({ "a", "b", 3 }), false },
        { { QStringLiteral("wozzle"), QStringLiteral("look") }, nullptr, false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("hair") }, 8, false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("hair") }, -1, false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("hair") }, 2.5, false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("hair") }, "2", false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("style") }, "Bob", false },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("style") }, "spiky", true },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("background") }, 3, true },
        { { QStringLiteral("wozzle"), QStringLiteral("look"), QStringLiteral("background") }, 4, false },
    };
    for (const Case& c : cases) {
        // The checks are the same for all rows, so the trace puts the changed path and value into
        // the failure text.
        SCOPED_TRACE(c.path.join(u'/').toStdString() + " = " + JSONText::write(c.value).toStdString());
        const auto config = decodeCues(JSONValue::array({ withMember(spawnCue(), c.path, c.value) }));
        ASSERT_TRUE(config);
        // The document still decodes; a broken cue must be both absent from the list and counted
        // once.
        EXPECT_EQ(config->cues().size(), c.kept ? 1 : 0);
        EXPECT_EQ(config->droppedCues(), c.kept ? 0 : 1);
    }
}

TEST(IntroVideoConfigTest, FirstTaskNamesTheUser)
{
    // Copied out by value, so the spawn outlives the temporary configuration and its task can be
    // replaced below.
    IntroSpawn spawn = std::get<IntroCueKind::Spawn>(
        decodeCues(JSONValue::array({ spawnCue() }))->cues().front().kind.value).spawn;
    // Both {name} placeholders are filled, while {Name} stays because the match is case-sensitive.
    // The user's name loses its outer whitespace but keeps the inner space, and a blank one
    // becomes "me".
    spawn.task = QStringLiteral("Ask {name} how {name} is; {Name} stays");
    EXPECT_EQ(spawn.firstTask(QStringLiteral("  Ada Lovelace\n")),
        QStringLiteral("Ask Ada Lovelace how Ada Lovelace is; {Name} stays"));
    EXPECT_EQ(spawn.firstTask(QStringLiteral("   ")), QStringLiteral("Ask me how me is; {Name} stays"));
    spawn.task = QStringLiteral("No placeholder");
    EXPECT_EQ(spawn.firstTask(QStringLiteral("Ada")), QStringLiteral("No placeholder"));
}
