/*
 * Checks which paper colours an agent's intro notes get and which notes are shown. The papers
 * depend on the id alone, so the same agent keeps its order. The notes depend on the chat's
 * messages and the profile together.
 */
#include "Core/HomeLayout/WozzleIntroNotes.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using namespace WozzleIntroNotes;

// fromRfc4122 needs 16 bytes, or it returns a null id. The other bytes are even, so reading the
// wrong one would fail the odd cases.
QUuid idStartingWith(char byte)
{
    QByteArray bytes(16, '\x42');
    bytes[0] = byte;
    return QUuid::fromRfc4122(bytes);
}

TEST(WozzleIntroNotesTest, TheFirstBytesLowestBitOrdersThePapers)
{
    EXPECT_EQ(papers(idStartingWith('\x00')), (std::array { yellow, pink, blue }));
    EXPECT_EQ(papers(idStartingWith('\xFE')), (std::array { yellow, pink, blue }));
    EXPECT_EQ(papers(idStartingWith('\x01')), (std::array { blue, pink, yellow }));
    EXPECT_EQ(papers(idStartingWith('\xFF')), (std::array { blue, pink, yellow }));
}

TEST(WozzleIntroNotesTest, ARoutineTakesTheThirdNoteAndAUserMessageHidesThemAll)
{
    WozzleProfile agent = fixture::profile();
    agent.suggestions = { u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s, u"Five"_s };
    const Chat quiet = fixture::agentChat({ fixture::assistantMessage(u"Hello"_s) }, agent);
    // Five suggestions are cut to three; a routine lowers that to two, and it still shows when
    // there are no suggestions.
    EXPECT_EQ(notes(quiet, agent), (Notes { true, { u"One"_s, u"Two"_s, u"Three"_s }, false }));

    agent.routineSuggestion = WozzleRoutineSuggestion { u"News"_s, u"Sum up the news"_s, RoutineSchedule { RoutineSchedule::Every { 24 } } };
    EXPECT_EQ(notes(quiet, agent), (Notes { true, { u"One"_s, u"Two"_s }, true }));

    agent.suggestions.clear();
    EXPECT_EQ(notes(quiet, agent), (Notes { true, {}, true }));

    const Chat answered = fixture::agentChat({ fixture::userMessage(u"Go"_s) }, agent);
    // The routine is still set here, so only the user's message can have emptied the result.
    EXPECT_EQ(notes(answered, agent), Notes {});
}

} // namespace
} // namespace velkin
