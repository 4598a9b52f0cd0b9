/*
 * Checks how MemoryState is stored as JSON and read back. Times are written as seconds since 2001
 * and the optional ones may be absent. Decoding is all or nothing: it does not throw, and one
 * unreadable part yields the default state, so callers never get a half-read one.
 */
#include "Core/Memory/MemoryState.h"

#include "Core/JSON/JSONText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

QByteArray bytes(const char* json)
{
    return QByteArray(json);
}

// The times cover a fraction, a fraction inside cursors and a whole number; the last key is one
// the decoder has to ignore.
const char* const fullState = R"({
    "lastSynced": {"profile": "Likes tea.", "volatile": "Moving house.", "revision": 7},
    "lastPulledAt": 763000000.5,
    "cursors": {"6F1C2A52-0F43-4B7E-9D0A-1F6E3C4B5A69": 763000100.25},
    "pending": [{"file": "volatile", "line": "Packing on Friday."}],
    "rememberedAt": 763000200,
    "unknown": true
})";

} // namespace

TEST(MemoryStateTest, ReadsEveryFieldWithTimesSince2001)
{
    const MemoryState state = MemoryState::decoded(bytes(fullState));
    EXPECT_EQ(state.lastSynced, (MemoryFiles { QStringLiteral("Likes tea."), QStringLiteral("Moving house."), 7 }));
    // 763000000.5 s after 2001-01-01 is 2025-03-07T00:26:40.5Z.
    EXPECT_EQ(state.lastPulledAt, QDateTime(QDate(2025, 3, 7), QTime(0, 26, 40, 500), Qt::UTC));
    // 99.75 s after lastPulledAt: 00:26:40.5 becomes 00:28:20.25.
    EXPECT_EQ(state.cursors.value(QStringLiteral("6F1C2A52-0F43-4B7E-9D0A-1F6E3C4B5A69")),
        QDateTime(QDate(2025, 3, 7), QTime(0, 28, 20, 250), Qt::UTC));
    EXPECT_EQ(state.pending, (QList<RememberedLine> { { MemoryFile::Volatile, QStringLiteral("Packing on Friday.") } }));
    ASSERT_TRUE(state.rememberedAt);
    EXPECT_EQ(MemoryState::decoded(JSONText::write(state.toJson())), state);
}

TEST(MemoryStateTest, AnythingUndecodableIsTheEmptyState)
{
    // The later cases each spoil one part of an otherwise readable state: no pending list, no
    // revision, a cursor time given as text, a file name in the wrong case, an unreadable optional
    // time. MemoryFiles::fromJson throws for the absent revision, so decoded has to turn that into
    // the empty state.
    const std::optional<QByteArray> cases[] = {
        std::nullopt,
        QByteArray(),
        bytes("null"),
        bytes("[]"),
        bytes(R"({"lastSynced": {"profile": "", "volatile": "", "revision": 1}, "cursors": {}})"),
        bytes(R"({"lastSynced": {"profile": "a", "volatile": "b"}, "cursors": {}, "pending": []})"),
        bytes(R"({"lastSynced": {"profile": "a", "volatile": "b", "revision": 1},)"
              R"( "cursors": {"x": "2025-03-06T00:00:00Z"}, "pending": []})"),
        bytes(R"({"lastSynced": {"profile": "a", "volatile": "b", "revision": 1},)"
              R"( "cursors": {}, "pending": [{"file": "Profile", "line": "x"}]})"),
        bytes(R"({"lastSynced": {"profile": "a", "volatile": "b", "revision": 1},)"
              R"( "cursors": {}, "pending": [], "lastPulledAt": "soon"})"),
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryState::decoded(c), MemoryState()) << (c ? c->toStdString() : "no bytes");
}

TEST(MemoryStateTest, AbsentTimesAreLeftOutAndNullReadsAsAbsent)
{
    // The optional times are omitted, not written as null, whereas empty cursors and pending lines
    // are still written.
    EXPECT_EQ(JSONText::write(MemoryState().toJson()),
        QByteArray(R"({"cursors":{},"lastSynced":{"profile":"","revision":0,"volatile":""},"pending":[]})"));

    const MemoryState state = MemoryState::decoded(bytes(
        R"({"lastSynced": {"profile": "p", "volatile": "v", "revision": 2}, "cursors": {}, "pending": [],)"
        R"( "lastPulledAt": null, "rememberedAt": null})"));
    // The empty state has no times either, so the revision is what shows that the nulls were
    // accepted and the rest was kept.
    EXPECT_EQ(state.lastSynced.revision, 2);
    EXPECT_FALSE(state.lastPulledAt);
    EXPECT_FALSE(state.rememberedAt);
}
