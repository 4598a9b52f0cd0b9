#include "Core/Conversation/ResponseTagParser.h"

#include "ResponseTagPrinters.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace velkin;
using namespace velkin::TagMaker;

namespace {

using Tags = QList<ResponseTag>;

ResponseTag point(int x, int y, std::optional<QString> label = {}, std::optional<int> screen = {})
{
    return { ResponseTag::Point { x, y, label, screen } };
}

ResponseTag draw(DrawShape shape, std::optional<QString> label = {}, std::optional<int> screen = {})
{
    return { drawing(shape, label, screen) };
}

ResponseTag step(int number, StepTarget target, std::optional<QString> label, QStringView instruction,
    std::optional<int> screen = {})
{
    return { ResponseTag::Step { number, target, label, instruction.toString(), screen } };
}

ResponseTag act(QStringView goal)
{
    return { ResponseTag::Act { goal.toString() } };
}

ResponseTag apps(QStringView goal)
{
    return { ResponseTag::Apps { goal.toString() } };
}

ResponseTag remember(MemoryFile file, QStringView line)
{
    return { ResponseTag::Remember { { file, line.toString() } } };
}

ResponseTag approve(ApprovalVoiceAnswer answer)
{
    return { ResponseTag::Approve { answer } };
}

ResponseTag named(QStringView name)
{
    return { ResponseTag::Wozzle { { WozzleTarget::Named { name.toString() } } } };
}

ResponseTag spotify(SpotifyRequest request)
{
    return { ResponseTag::Spotify { request } };
}

ResponseTag read(QStringView goal)
{
    return { ResponseTag::Read { goal.toString() } };
}

QString quoted(QStringView text)
{
    return text.toString();
}

const StepTarget unknownTarget { StepTarget::Unknown {} };

struct ParseCase {
    const char16_t* reply;
    const char16_t* spoken;
    Tags tags;
};

// Every tag of the language with its arguments, and the edge cases of its
// grammar: bodies that do not read, tags outside the closing run, unknown
// names, unclosed brackets.
const ParseCase parseCases[] = {
    // Pointing.
    { u"Open the color inspector. [POINT:1100,42:color inspector]", u"Open the color inspector.",
        { point(1100, 42, quoted(u"color inspector")) } },
    { u"That's on your other monitor. [POINT:400,300:terminal:screen2]", u"That's on your other monitor.",
        { point(400, 300, quoted(u"terminal"), 2) } },
    { u"html is the skeleton of a page. [POINT:none]", u"html is the skeleton of a page.", {} },
    { u"[point:10,20]", u"", { point(10, 20) } },
    { u"Here. [POINT: 10 , 20 :  :Screen-1]", u"Here.", { point(10, 20, {}, -1) } },
    { u"Here. [POINT:10,20:screen 2]", u"Here.", { point(10, 20, quoted(u"screen 2")) } },
    { u"Here. [POINT:10,,20]", u"Here.", { point(10, 20) } },
    { u"Here. [POINT:10,20,30]", u"Here.", {} },
    { u"Here. [POINT:10, x]", u"Here.", {} },
    { u"Here. [POINT:99999999999,1]", u"Here.", {} },
    { u"Here. [POINT:screen2]", u"Here.", {} },
    { u"Here. [POINT:10,20:a] [POINT:30,40:b]", u"Here.", { point(10, 20, quoted(u"a")), point(30, 40, quoted(u"b")) } },
    // A tag that acts on the whole reply counts only in the closing run.
    { u"Click [POINT:1,2:x] then save.", u"Click [POINT:1,2:x] then save.", {} },
    { u"Try [SETTING:voice] there.", u"Try [SETTING:voice] there.", {} },
    // The closing run ends at the true end of the text, blank lines and all.
    { u"Look. [POINT:5,6]\n", u"Look.", { point(5, 6) } },
    { u"Look. [POINT:5,6] \t\n\n", u"Look.", { point(5, 6) } },
    { u"Look. [POINT:5,6]\nThen more.", u"Look. [POINT:5,6]\nThen more.", {} },

    // Steps.
    { u"Three steps. [STEP:1:120,12:format menu:click format in the menu bar] [STEP:2:?:font size:hover text, then pick a size]",
        u"Three steps.",
        { step(1, StepTarget { StepTarget::Known { 120, 12 } }, quoted(u"format menu"), u"click format in the menu bar"),
            step(2, unknownTarget, quoted(u"font size"), u"hover text, then pick a size") } },
    { u"[STEP:1:?:x:press it: then save]", u"", { step(1, unknownTarget, quoted(u"x"), u"press it: then save") } },
    { u"[STEP:1:?:x:screen2]", u"", {} },
    { u"[STEP:3:?::do it:screen1]", u"", { step(3, unknownTarget, {}, u"do it", 1) } },
    { u"[STEP:one:?:x:do it]", u"", {} },
    { u"[STEP:1:5:x:do it]", u"", {} },
    { u"[STEP:1:?:x:  ]", u"", {} },

    // Drawings count anywhere; one space stands where each was.
    { u"Let me show you. [DRAW:circle:1150,40,70,40:share menu] That's the share menu. [POINT:1180,60:share]",
        u"Let me show you. That's the share menu.",
        { draw(DrawShape { DrawShape::Circle { 1150, 40, 70, 40 } }, quoted(u"share menu")), point(1180, 60, quoted(u"share")) } },
    { u"[DRAW:underline:10,20,300]", u"", { draw(DrawShape { DrawShape::Underline { 10, 20, 300 } }) } },
    { u"[DRAW:circle:1,2,3]", u"", {} },
    { u"A[DRAW:BOX:1,2,3,4:b:screen3]B[draw:arrow:1,2,3,4]C", u"A B C",
        { draw(DrawShape { DrawShape::Box { 1, 2, 3, 4 } }, quoted(u"b"), 3), draw(DrawShape { DrawShape::Arrow { 1, 2, 3, 4 } }) } },
    { u"Odd [DRAW:star:1,2,3,4] shape.", u"Odd shape.", {} },
    { u"Nested [DRAW:circle:[1],2] stays.", u"Nested [DRAW:circle:[1],2] stays.", {} },

    // Acting: the goal runs to the final "]" and keeps inner brackets.
    { u"I'm on it. [ACT:reply 'thanks [see you]' in Messages]", u"I'm on it.",
        { act(u"reply 'thanks [see you]' in Messages") } },
    { u"[ACT:open mail] [APPS:check calendar]", u"", { act(u"open mail"), apps(u"check calendar") } },
    { u"Sure. [ACT:]", u"Sure.", {} },
    { u"Sure. [act: open the door ]\n", u"Sure.", { act(u"open the door") } },
    { u"Use [ACT:x] later please.", u"Use [ACT:x] later please.", {} },
    { u"On it. [APPS:send it] [POINT:1,2]", u"On it.", { apps(u"send it"), point(1, 2) } },

    // Remembered lines: the first two are taken, every one is removed.
    { u"Noted. [REMEMBER:profile:prefers short answers] [REMEMBER:volatile:writing a thesis] [REMEMBER:profile:likes jazz]",
        u"Noted.",
        { remember(MemoryFile::Profile, u"prefers short answers"), remember(MemoryFile::Volatile, u"writing a thesis") } },
    { u"[REMEMBER:habit:x]", u"", {} },
    { u"[REMEMBER:nothing]", u"", {} },
    { u"Ok[REMEMBER: Profile :- likes [jazz] a lot\n]then", u"Ok then",
        { remember(MemoryFile::Profile, u"likes [jazz] a lot") } },
    { u"[REMEMBER:profile:   ] [REMEMBER:volatile:moving house]", u"",
        { remember(MemoryFile::Volatile, u"moving house") } },

    // Approval answers count anywhere; the first that reads is taken.
    { u"[APPROVE:maybe] okay [APPROVE:Yes]", u"okay", { approve(ApprovalVoiceAnswer::Yes) } },
    { u"Fine, [APPROVE: change ] then.", u"Fine, then.", { approve(ApprovalVoiceAnswer::Change) } },
    { u"No way. [APPROVE:no] [APPROVE:yes]", u"No way.", { approve(ApprovalVoiceAnswer::No) } },

    // Agents.
    { u"[VELKINS: inbox | | research |a|b|c|d]", u"",
        { ResponseTag { ResponseTag::Wozzles { { quoted(u"inbox"), quoted(u"research"), quoted(u"a"), quoted(u"b"), quoted(u"c") } } } } },
    { u"[VELKINS: | ]", u"", {} },
    { u"[VELKIN:NEW]", u"", { ResponseTag { ResponseTag::Wozzle { { WozzleTarget::New {} } } } } },
    { u"[VELKIN: Daily Radar ]", u"", { named(u"Daily Radar") } },
    { u"[VELKIN:  ]", u"", {} },

    // Music.
    { u"[SPOTIFY:track:Song [Live]]", u"", { spotify({ SpotifyRequest::Play { SpotifyKind::Track, quoted(u"Song [Live]") } }) } },
    { u"Pausing. [SPOTIFY: Pause ]", u"Pausing.", { spotify({ SpotifyRequest::Control { SpotifyControl::Pause } }) } },
    { u"Hmm. [SPOTIFY:podcast:x]", u"Hmm.", {} },
    // A closing run that mixes bracketed music bodies, stray brackets and other tags.
    { u"Play ] it [x]. [POINT:1,2] [SPOTIFY:track:Song [Live]] [SPOTIFY:pause][DRAW:box:1,2,3,4]\n", u"Play ] it [x].",
        { point(1, 2), spotify({ SpotifyRequest::Play { SpotifyKind::Track, quoted(u"Song [Live]") } }),
            spotify({ SpotifyRequest::Control { SpotifyControl::Pause } }), draw(DrawShape { DrawShape::Box { 1, 2, 3, 4 } }) } },
    { u"[SPOTIFY:track:a] [b]] [READ:x]", u"[SPOTIFY:track:a] [b]]", { read(u"x") } },

    // Reading, settings, walkthroughs, suggestions, verification.
    { u"[READ:]", u"", { read(u"") } },
    { u"Let me look. [READ:  the totals\n]", u"Let me look.", { read(u"the totals") } },
    { u"Here. [SETTING: Speech-Speed ]", u"Here.", { ResponseTag { ResponseTag::Setting { SettingID::SpeechSpeed } } } },
    { u"Here. [SETTING:loudness]", u"Here.", {} },
    { u"[WALKTHROUGH: Continue]", u"", { ResponseTag { ResponseTag::WalkthroughContinues {} } } },
    { u"[WALKTHROUGH:stop]", u"", {} },
    { u"[SUGGESTION:next]", u"", { ResponseTag { ResponseTag::Suggestion { SuggestionVoiceAnswer::Next } } } },
    { u"[SUGGESTION:YES]", u"", { ResponseTag { ResponseTag::Suggestion { SuggestionVoiceAnswer::Yes } } } },
    { u"[SUGGESTION:later]", u"", {} },
    { u"[VERIFY:done]", u"", { ResponseTag { ResponseTag::Verify { true } } } },
    { u"[VERIFY:Not_Done]", u"", { ResponseTag { ResponseTag::Verify { false } } } },
    { u"[VERIFY:manual]", u"", { ResponseTag { ResponseTag::VerifyManual {} } } },
    { u"[VERIFY:maybe]", u"", {} },

    // Not tags: unknown names, unclosed brackets and stray brackets stay.
    { u"See [FOO:bar] and [note] here.", u"See [FOO:bar] and [note] here.", {} },
    { u"Look [POINT:1,2", u"Look [POINT:1,2", {} },
    { u"Ends with ]", u"Ends with ]", {} },
    { u"[[[", u"[[[", {} },
    { u"", u"", {} },
    { u"  \n ", u"", {} },

    // The tag order: drawings, the closing run, the approval, the lines.
    { u"[REMEMBER:profile:tea] Yes [APPROVE:yes] look [DRAW:circle:1,2,3,4] here [READ:it] [POINT:5,6]",
        u"Yes look here",
        { draw(DrawShape { DrawShape::Circle { 1, 2, 3, 4 } }), read(u"it"), point(5, 6), approve(ApprovalVoiceAnswer::Yes),
            remember(MemoryFile::Profile, u"tea") } },
};

} // namespace

TEST(ResponseTagParserTest, ParsesEveryTagAndKeepsTheSpokenText)
{
    for (const ParseCase& c : parseCases) {
        const QString reply = QString::fromUtf16(c.reply);
        const ResponseParseResult expected { QString::fromUtf16(c.spoken), c.tags };
        EXPECT_EQ(ResponseTagParser::parse(reply), expected) << "reply: " << reply.toStdString();
    }
}

TEST(ResponseTagParserTest, ParseTagReadsOneBody)
{
    EXPECT_EQ(ResponseTagParser::parseTag(u"POINT", u"1,2:a:screen+4"), point(1, 2, quoted(u"a"), 4));
    EXPECT_EQ(ResponseTagParser::parseTag(u"DRAW", u"circle: 1, 2 ,3,4 :"), draw(DrawShape { DrawShape::Circle { 1, 2, 3, 4 } }));
    EXPECT_EQ(ResponseTagParser::parseTag(u"DRAW", u"circle"), std::nullopt);
    EXPECT_EQ(ResponseTagParser::parseTag(u"DRAW", u"underline:1,2,3,4"), std::nullopt);
    EXPECT_EQ(ResponseTagParser::parseTag(u"SPOTIFY", u"album:  Kind of Blue: Legacy "),
        spotify({ SpotifyRequest::Play { SpotifyKind::Album, quoted(u"Kind of Blue: Legacy") } }));
    // Acting goals and remembered lines are read by the reply as a whole,
    // never as one tag; unknown names read as nothing.
    EXPECT_EQ(ResponseTagParser::parseTag(u"ACT", u"open mail"), std::nullopt);
    EXPECT_EQ(ResponseTagParser::parseTag(u"REMEMBER", u"profile:x"), std::nullopt);
    EXPECT_EQ(ResponseTagParser::parseTag(u"FOO", u"x"), std::nullopt);
}

TEST(ResponseTagParserTest, PartialTags)
{
    const struct {
        const char16_t* text;
        bool partial;
    } cases[] = {
        { u"Look [", true },
        { u"Look [POI", true },
        { u"Look [POINT:120,4", true },
        { u"Sure [DRAW:circ", true },
        { u"Sure [NOTE: unknown names count too", true },
        { u"Look [a", false },
        { u"[1,2", false },
        { u"Look [POINT:1,2:x]", false },
        { u"Sure [draw:", false },
        { u"x [1] y", false },
        { u"Look [:", false },
        { u"Look [POINT x", false },
        { u"No bracket", false },
        { u"", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResponseTagParser::endsWithPartialTag(c.text), c.partial) << QString::fromUtf16(c.text).toStdString();
}

TEST(ResponseTagParserTest, TextBeforeTagsAndDisplayText)
{
    const struct {
        const char16_t* reply;
        const char16_t* before;
        const char16_t* display;
    } cases[] = {
        { u"Click [POINT:1,2:x] then save.", u"Click ", u"Click" },
        { u"Let me show you [draw:circle:1,2,3,4] here [POINT:1,2]", u"Let me show you ", u"Let me show you here" },
        { u"Half a tag [POI", u"Half a tag ", u"Half a tag" },
        { u"Not a tag [note] yet ", u"Not a tag [note] yet ", u"Not a tag [note] yet" },
        { u"Stray [a [POINT", u"Stray [a ", u"Stray [a" },
        { u"Goal [ACT:do [it]]", u"Goal ", u"Goal" },
        { u"\n Plain. \n", u"\n Plain. \n", u"Plain." },
        { u"", u"", u"" },
    };
    for (const auto& c : cases) {
        const QString reply = QString::fromUtf16(c.reply);
        EXPECT_EQ(ResponseTagParser::textBeforeTags(reply), QString::fromUtf16(c.before)) << reply.toStdString();
        EXPECT_EQ(ResponseTagParser::displayText(reply), QString::fromUtf16(c.display)) << reply.toStdString();
    }
}

TEST(ResponseTagParserTest, KnownTagNamesAreTheFifteenNames)
{
    QStringList names;
    for (const auto name : ResponseTagParser::knownTagNames)
        names.append(QString::fromUtf16(name.data(), qsizetype(name.size())));
    EXPECT_EQ(names.join(u','),
        u"POINT,DRAW,STEP,VERIFY,VELKINS,VELKIN,ACT,APPS,SUGGESTION,APPROVE,REMEMBER,SETTING,WALKTHROUGH,SPOTIFY,READ");
}

TEST(ResponseTagParserTest, ListHelpersTakeTheFirstOfEachKind)
{
    const Tags tags = ResponseTagParser::parse(QStringLiteral(
        "[REMEMBER:profile:a] [REMEMBER:volatile:b] ok [STEP:1:?:x:one] [STEP:2:?:y:two] [VERIFY:not_done] [VERIFY:done] "
        "[VERIFY:manual] [WALKTHROUGH:continue] [READ:r1] [READ:r2] [SPOTIFY:next] [SETTING:voice] [VELKINS:j1|j2] "
        "[VELKINS:j3] [VELKIN:Scout] [VELKIN:new] [SUGGESTION:next] [POINT:1,2] [POINT:3,4] [APPROVE:no] "
        "[ACT:first] [APPS:second] [ACT:third]"))
                           .tags;
    EXPECT_EQ(ResponseTags::firstPoint(tags), std::get<ResponseTag::Point>(point(1, 2).value));
    ASSERT_EQ(ResponseTags::steps(tags).size(), 2);
    EXPECT_EQ(ResponseTags::steps(tags)[1].instruction, u"two");
    EXPECT_EQ(ResponseTags::verifyDone(tags), false);
    EXPECT_TRUE(ResponseTags::isManualHandover(tags));
    EXPECT_TRUE(ResponseTags::carriesWalkthrough(tags));
    EXPECT_EQ(ResponseTags::rememberedLines(tags),
        (QList<RememberedLine> { { MemoryFile::Profile, quoted(u"a") }, { MemoryFile::Volatile, quoted(u"b") } }));
    EXPECT_EQ(ResponseTags::readGoal(tags), u"r1");
    EXPECT_EQ(ResponseTags::spotifyRequest(tags), (SpotifyRequest { SpotifyRequest::Control { SpotifyControl::Next } }));
    EXPECT_EQ(ResponseTags::setting(tags), SettingID::Voice);
    EXPECT_EQ(ResponseTags::wozzlesAsks(tags), (QStringList { quoted(u"j1"), quoted(u"j2") }));
    EXPECT_EQ(ResponseTags::wozzleTarget(tags), (WozzleTarget { WozzleTarget::Named { quoted(u"Scout") } }));
    EXPECT_EQ(ResponseTags::actGoal(tags), u"first");
    EXPECT_EQ(ResponseTags::appsGoal(tags), u"second");
    EXPECT_EQ(ResponseTags::approvalAnswer(tags), ApprovalVoiceAnswer::No);
    EXPECT_EQ(ResponseTags::suggestionAnswer(tags), SuggestionVoiceAnswer::Next);

    const Tags none;
    EXPECT_EQ(ResponseTags::firstPoint(none), std::nullopt);
    EXPECT_TRUE(ResponseTags::steps(none).isEmpty());
    EXPECT_EQ(ResponseTags::verifyDone(none), std::nullopt);
    EXPECT_FALSE(ResponseTags::isManualHandover(none));
    EXPECT_EQ(ResponseTags::readGoal(none), std::nullopt);
}

TEST(ResponseTagParserTest, HugeAndHostileRepliesEndQuickly)
{
    // Long blank runs, many unclosed tags and deep brackets must neither
    // crash nor take more than moments.
    const QString blanks(200000, u' ');
    const QString sentence = QStringLiteral("A sentence with [brackets] and e.g. dots... ");
    const QString hostile[] = {
        sentence.repeated(20000) + QStringLiteral("[POINT:1,2]"),
        blanks + QStringLiteral("[REMEMBER:profile:x]") + blanks + QStringLiteral("[DRAW:circle:1,2,3,4]") + blanks
            + QStringLiteral("[APPROVE:yes]") + blanks,
        QStringLiteral("[POINT:").repeated(50000),
        QStringLiteral("[REMEMBER:profile:[").repeated(20000),
        QStringLiteral("[ACT:[").repeated(20000) + QStringLiteral("]"),
        QStringLiteral("[SPOTIFY:track:") + QString(300000, u'x') + QStringLiteral(" [Live]]"),
    };
    // Processor time, not wall time: a busy machine must not fail it.
    const std::clock_t started = std::clock();
    for (const QString& reply : hostile) {
        const ResponseParseResult result = ResponseTagParser::parse(reply);
        EXPECT_LE(result.spokenText.size(), reply.size());
        EXPECT_LE(ResponseTagParser::displayText(reply).size(), reply.size());
    }
    EXPECT_LT(double(std::clock() - started) / CLOCKS_PER_SEC, 10.0);
    EXPECT_EQ(ResponseTagParser::parse(hostile[0]).tags, Tags { point(1, 2) });
}
