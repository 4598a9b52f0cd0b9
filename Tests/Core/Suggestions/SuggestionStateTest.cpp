/*
 * Pins the file form of the whole suggestion state, read by SuggestionState::fromJson and written
 * by FileSuggestionArchive::encode. A sample file must survive the trip byte for byte, and absent
 * or null keys fall back to their defaults, while a value of the wrong form throws for the
 * document as a whole. Smaller documents are put together as text, with withCard wrapping one card
 * in a batch.
 */
#include "Core/Suggestions/FileSuggestionArchive.h"
#include "Core/Suggestions/SuggestionState.h"

#include "Core/JSON/JSONText.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace velkin;

namespace {

QByteArray sample()
{
    // The path is relative, so the tests have to run from the directory that holds data. EXPECT is
    // used because ASSERT cannot leave a function that returns a value.
    QFile file(QStringLiteral("data/suggestions.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

SuggestionState readState(const QByteArray& json)
{
    return SuggestionState::fromJson(JSONText::read(json));
}

QByteArray withCard(const QByteArray& card)
{
    return R"({"batch":{"id":"99999999-8888-4777-8666-555555555555","checkedAt":"2025-03-07T06:05:00Z","cards":[)" + card
        + "]}}";
}

// Left without its closing brace, so that a test can add members such as source or answer before
// closing the card.
const QByteArray plainCard = R"({"id":"6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B","wozzleChatID":"0a1b2c3d-4e5f-4061-8273-94a5b6c7d8e9",)"
                             R"("wozzleName":"Pip","title":"T","body":"B","task":"K","noDraft":"","adjustDraft":"")";

} // namespace

TEST(SuggestionStateTest, TheSampleFileReadsAndWritesBackByteForByte)
{
    const QByteArray bytes = sample();
    const SuggestionState state = readState(bytes);

    // These are ASSERTs because the lines below dereference the batch and index both cards.
    ASSERT_TRUE(state.batch);
    ASSERT_EQ(state.batch->cards.size(), 2);
    const Suggestion& declined = state.batch->cards[0];
    ASSERT_TRUE(declined.answer && !declined.answer->isYes());
    EXPECT_EQ(std::get<SuggestionAnswer::No>(declined.answer->value).reason, std::nullopt);
    EXPECT_EQ(declined.source->url, QUrl(QStringLiteral("https://example.com/notes/q1?view=full")));
    EXPECT_EQ(state.batch->cards[1].noDraft, QStringLiteral("busy / later"));
    EXPECT_EQ(state.morning.ignoredMornings, 2);
    EXPECT_EQ(state.answered.size(), 2);

    // This holds only while the sample is kept in the encoder's own form, down to key order and
    // spacing; tidying the sample by hand would break it.
    EXPECT_EQ(FileSuggestionArchive::encode(state), bytes);
    EXPECT_EQ(readState(FileSuggestionArchive::encode(state)), state);
}

TEST(SuggestionStateTest, MissingAndNullKeysTakeTheirDefaults)
{
    const SuggestionState empty;
    EXPECT_EQ(readState("{}"), empty);
    EXPECT_TRUE(empty.isRevealed);
    EXPECT_EQ(readState(R"({"isRevealed":null,"lastAttemptUnreachable":null,"morning":null,"answered":null,"future":1})"),
        empty);
    EXPECT_EQ(readState(R"({"morning":{}})").morning, SuggestionMorning {});
    EXPECT_EQ(FileSuggestionArchive::encode(empty),
        QByteArray(R"({"answered":[],"isRevealed":true,"lastAttemptUnreachable":false,"morning":{"ignoredMornings":0}})"));

    const SuggestionState plain = readState(withCard(plainCard + "}"));
    EXPECT_EQ(plain.batch->cards[0].wozzleChatID.toString(QUuid::WithoutBraces),
        QStringLiteral("0a1b2c3d-4e5f-4061-8273-94a5b6c7d8e9"));
    // Optional members without a value are left out of the file, not written as null.
    EXPECT_FALSE(FileSuggestionArchive::encode(plain).contains("\"source\""));
    EXPECT_FALSE(FileSuggestionArchive::encode(plain).contains("\"answer\""));
}

TEST(SuggestionStateTest, AnswersReadOneCaseOnly)
{
    // Exactly one known case must be present. An unknown key beside it is ignored, but two cases
    // together, or none that is known, throw.
    const auto answer = [](const QByteArray& json) { return SuggestionAnswer::fromJson(JSONText::read(json)); };
    EXPECT_TRUE(answer(R"({"yes":{"at":"2025-03-07T09:30:00Z"},"note":"x"})").isYes());
    EXPECT_THROW(answer(R"({"yes":{"at":"2025-03-07T09:30:00Z"},"no":{"at":"2025-03-07T09:30:00Z"}})"), JSONError);
    EXPECT_THROW(answer(R"({"maybe":{}})"), JSONError);
}

TEST(SuggestionStateTest, OneBadValueAnywhereFailsTheWholeDocument)
{
    // The first card lacks noDraft, which is required even though it may be empty. The time with
    // .250 is refused because the file holds whole seconds only, and 1.5 because mornings are
    // counted in whole numbers.
    const QByteArray broken[] = {
        "[]",
        withCard(R"({"id":"6F1C2A3B-4D5E-4F60-8A7B-9C0D1E2F3A4B","wozzleChatID":"0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9",)"
                 R"("wozzleName":"Pip","title":"T","body":"B","task":"K","adjustDraft":""})"),
        withCard(plainCard + R"(,"source":{"title":"S","url":""}})"),
        withCard(plainCard + R"(,"answer":{}})"),
        R"({"answered":[{"wozzle":"P","title":"T","answer":"skipped","at":"2025-03-07T09:30:00Z"}]})",
        R"({"lastAttemptAt":"2025-03-07T09:30:00.250Z"})",
        R"({"morning":{"ignoredMornings":1.5}})",
        R"({"isRevealed":"yes"})",
    };
    for (const QByteArray& json : broken)
        EXPECT_THROW(readState(json), JSONError) << json.constData();
}

TEST(SuggestionStateTest, TimesLoseTheirFractionsOfASecondInTheFile)
{
    SuggestionState state;
    // The fraction is cut, not rounded: 06:04:58.750 comes back as 06:04:58, not 06:04:59. A state
    // holding such a time therefore differs from its own reloaded copy.
    state.lastAttemptAt = QDateTime(QDate(2025, 3, 7), QTime(6, 4, 58, 750), Qt::UTC);
    const SuggestionState back = readState(FileSuggestionArchive::encode(state));
    EXPECT_NE(back, state);
    EXPECT_EQ(back.lastAttemptAt, QDateTime(QDate(2025, 3, 7), QTime(6, 4, 58), Qt::UTC));
}
