/*
 * Checks the suggestions page: moving between cards, the "no" and "adjust" fields, approving,
 * declining and revising, and when the row and the voice route are available. The fixture shows
 * one agent with a batch of three cards and opens the page, so tests start on the first card.
 * Answers go from the model to the suggestion actions, where the fakes record them, while the
 * cards come from the fake suggestions. For the time during a revision, a test swaps in actions
 * whose result it gives out itself.
 */
#include "NotchStateFixture.h"

#include "Core/Support/OneShot.h"

namespace velkin {
namespace {

using Field = NotchState::SuggestionField;
using namespace Qt::StringLiterals;

// Revisions wait until the test answers them.
class HeldSuggestionActing final : public SuggestionActing {
public:
    // Revisions and answers grow together in one call, so answers[i] settles revisions[i].
    QList<QUuid> approvals;
    QList<QPair<QUuid, QString>> revisions;
    QList<OneShot<bool>> answers;

    void approve(const QUuid& cardID) override { approvals.append(cardID); }
    void decline(const QUuid&, std::optional<QString>) override { }
    // The parameters are taken by value because the coroutine is suspended at the await, when
    // references into the caller could already be gone.
    QCoro::Task<bool> revise(QUuid cardID, QString change) override
    {
        revisions.append({ cardID, change });
        // The test resolves the copy in the list while the coroutine awaits this one, which works
        // because copies share one result.
        const OneShot<bool> answer;
        answers.append(answer);
        co_return co_await answer;
    }
};

// An agent with three cards, the suggestions page open on an open home panel.
class NotchSuggestionsTest : public NotchStateTest {
protected:
    NotchSuggestionsTest()
    {
        // The order matters: the batch needs the agent's id, and the page has to open after the
        // cards exist to start on one.
        agent = show(fixture::agentChat({}, fixture::profile(QStringLiteral("Vuv"))));
        cards = suggestions->replaceBatch(agent, { u"One"_s, u"Two"_s, u"Three"_s });
        model.openSuggestions();
    }

    // The call to value throws when no card is in view, so this is only for tests that still have
    // one.
    QUuid current() const { return model.currentSuggestion().value().id; }

    // The cards the preparer declined, with their reasons.
    QList<FakeSuggestionActing::Decline> declines() const { return suggestionActions->declines; }

    QUuid agent;
    QList<QUuid> cards;
};

TEST_F(NotchSuggestionsTest, OpeningThePageStartsAtTheFirstCard)
{
    int opened = 0;
    model.callbacks().onSuggestionsOpened = [&] { ++opened; };
    // Moves to the third card first, so that opening the page again is seen to reset the view.
    model.showSuggestion(cards[2]);
    model.openSuggestions();
    EXPECT_EQ(current(), cards[0]);
    EXPECT_EQ(model.page(), HomePage::suggestions());
    // The count is 2 because the fixture's constructor opened the page once. The callback was set
    // after that and so counts 1.
    EXPECT_EQ(suggestions->seen, 2);
    EXPECT_EQ(suggestions->opened, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(model.currentSuggestion()->wozzleName, QStringLiteral("Vuv"));

    // An empty batch still opens the page and counts as seen, but leaves no card id.
    suggestions->replaceBatch(agent, {});
    model.openSuggestions();
    EXPECT_FALSE(model.suggestionCardID());
    EXPECT_EQ(suggestions->seen, 3);
}

TEST_F(NotchSuggestionsTest, ACardThatIsNoLongerPendingGivesWayToTheFirst)
{
    model.showSuggestion(cards[1]);
    // The card is answered behind the model's back, so the model has to notice by itself that the
    // card in view is no longer pending.
    suggestions->answer(cards[1]);
    EXPECT_EQ(current(), cards[0]);
    // Only One and Three are still pending, so a single step from One lands on Three.
    model.moveSuggestion(1);
    EXPECT_EQ(current(), cards[2]);
    model.showSuggestion(QUuid::createUuid());
    EXPECT_EQ(current(), cards[0]);
}

TEST_F(NotchSuggestionsTest, PagingHoldsAtBothEndsAndWrappingDoesNot)
{
    model.moveSuggestion(-1);
    EXPECT_EQ(current(), cards[0]);
    model.openSuggestionField(Field::No);
    // From index 0 a step of 2 reaches the last index, 2. The next step would be 3 and is held
    // there, while wrapping goes on to 0.
    model.moveSuggestion(2);
    EXPECT_EQ(current(), cards[2]);
    EXPECT_FALSE(model.suggestionField()) << "another card closes the field";
    model.moveSuggestion(1);
    EXPECT_EQ(current(), cards[2]);
    model.showNextSuggestionWrapping();
    EXPECT_EQ(current(), cards[0]);

    suggestions->replaceBatch(agent, { u"Only"_s });
    model.openSuggestionField(Field::Adjust);
    // With a single card, wrapping arrives at the same card, and that does not count as a move
    // that closes the field.
    model.showNextSuggestionWrapping();
    model.showSuggestion(model.currentSuggestion()->id);
    EXPECT_EQ(model.suggestionField(), Field::Adjust) << "one card, or the card in view again";
}

TEST_F(NotchSuggestionsTest, TheArrowsAreAChatRowMenusWhileItShows)
{
    EXPECT_TRUE(model.arrowsMoveSuggestions());
    QSignalSpy changes(&model, &NotchState::suggestionsPageChanged);
    model.setMenuOpen(true);
    EXPECT_FALSE(model.arrowsMoveSuggestions());
    model.setMenuOpen(false);
    EXPECT_TRUE(model.arrowsMoveSuggestions());
    // One signal for the menu opening and one for its closing, so that a view bound to the arrows
    // follows both.
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(NotchSuggestionsTest, AFieldBelongsToOneCardOfOneBatch)
{
    model.openSuggestionField(Field::Adjust);
    EXPECT_FALSE(model.arrowsMoveSuggestions());
    // The field belonged to a card of the old batch, so the new batch closes it, empties its text
    // and frees the arrows.
    suggestions->replaceBatch(agent, { u"New"_s });
    EXPECT_FALSE(model.suggestionField());
    EXPECT_TRUE(model.suggestionFieldText().isEmpty());
    EXPECT_TRUE(model.arrowsMoveSuggestions());

    suggestions->replaceBatch(agent, {});
    model.openSuggestionField(Field::No);
    EXPECT_FALSE(model.suggestionField()) << "no card to open it on";
}

TEST_F(NotchSuggestionsTest, EachFieldKeepsItsOwnDraft)
{
    model.openSuggestionField(Field::No);
    model.setSuggestionFieldText(u"Not today"_s);
    // Same card, other field: the text typed for the "no" must not show up here, and has to be
    // back when that field is opened again.
    model.openSuggestionField(Field::Adjust);
    EXPECT_TRUE(model.suggestionFieldText().isEmpty());
    model.setSuggestionFieldText(u"Shorter"_s);
    model.openSuggestionField(Field::No);
    EXPECT_EQ(model.suggestionFieldText(), u"Not today"_s);
}

TEST_F(NotchSuggestionsTest, ANoDeclinesTheCardAndMovesOn)
{
    model.openSuggestionField(Field::No);
    // Only white space, which trims to nothing, so the send is refused and the field stays open.
    model.setSuggestionFieldText(u" \n "_s);
    EXPECT_FALSE(model.sendSuggestionField());
    EXPECT_EQ(model.suggestionField(), Field::No) << "a blank reason sends nothing";

    // The reason is trimmed before it is passed on, so the recorded decline holds "too busy"
    // without the spaces and line break.
    model.setSuggestionFieldText(u"  too busy \n"_s);
    model.sendSuggestionField();
    ASSERT_EQ(declines().size(), 1);
    EXPECT_EQ(declines()[0], (FakeSuggestionActing::Decline { cards[0], u"too busy"_s }));
    EXPECT_EQ(current(), cards[1]);
    EXPECT_FALSE(model.suggestionField());

    // Closing the no field unsent is a no without a reason; on the last card
    // the view falls back to the new last card.
    model.showSuggestion(cards[2]);
    model.openSuggestionField(Field::No);
    model.dismissSuggestionField();
    EXPECT_EQ(declines()[1], (FakeSuggestionActing::Decline { cards[2], std::nullopt }));
    EXPECT_EQ(model.suggestionCardID(), cards[1]);

    model.openSuggestionField(Field::Adjust);
    model.setSuggestionFieldText(u"Shorter"_s);
    // Dismissing the adjust field, unlike the "no" field, answers nothing: the declines stay at 2
    // and the text is kept as the card's draft.
    model.dismissSuggestionField();
    EXPECT_EQ(declines().size(), 2);
    EXPECT_EQ(model.currentSuggestion()->adjustDraft, u"Shorter"_s);
}

TEST_F(NotchSuggestionsTest, OnTheOnlyCardANoLeavesNoCardInView)
{
    const QList<QUuid> only = suggestions->replaceBatch(agent, { u"Only"_s });
    model.openSuggestionField(Field::No);
    model.setSuggestionFieldText(u"no"_s);
    model.sendSuggestionField();
    EXPECT_FALSE(model.suggestionCardID());
    EXPECT_EQ(declines().constLast().cardID, only[0]);
}

TEST_F(NotchSuggestionsTest, AYesByVoiceForACardOutOfViewLeavesTheView)
{
    model.openSuggestionField(Field::Adjust);
    // Three is approved by its id while One is in view, so neither the view nor the open field may
    // change.
    model.approveSuggestion(cards[2]);
    EXPECT_EQ(suggestionActions->approvals, QList { cards[2] });
    EXPECT_EQ(current(), cards[0]);
    EXPECT_EQ(model.suggestionField(), Field::Adjust);

    // No id means the card in view. One is approved, the view moves on to Two and the field
    // closes.
    model.approveSuggestion(std::nullopt);
    EXPECT_EQ(suggestionActions->approvals.constLast(), cards[0]);
    EXPECT_EQ(model.suggestionCardID(), cards[1]);
    EXPECT_FALSE(model.suggestionField());

    // Three is answered first, so approving it again is ignored and the count stays at 2.
    suggestions->answer(cards[2]);
    model.approveSuggestion(cards[2]);
    EXPECT_EQ(suggestionActions->approvals.size(), 2) << "a card no longer pending";
}

TEST_F(NotchSuggestionsTest, ACardUnderRevisionCannotBeAnsweredAgain)
{
    const auto held = std::make_shared<HeldSuggestionActing>();
    // Swapped in after the fixture's setup, so that the revision stays pending until the test
    // resolves it.
    model.services().suggestionActions = held;
    model.openSuggestionField(Field::Adjust);
    model.setSuggestionFieldText(u" make it weekly "_s);
    ASSERT_TRUE(model.sendSuggestionField());
    EXPECT_EQ(held->revisions, (QList<QPair<QUuid, QString>> { { cards[0], u"make it weekly"_s } }));
    EXPECT_TRUE(model.revisingSuggestionIDs().contains(cards[0]));

    // While the revision is pending, sending, dismissing and approving all leave the card alone.
    // It is not offered to a voice turn either, and talk is not routed to its field.
    EXPECT_FALSE(model.sendSuggestionField());
    model.dismissSuggestionField();
    model.approveSuggestion(std::nullopt);
    EXPECT_EQ(model.suggestionField(), Field::Adjust);
    EXPECT_TRUE(held->approvals.isEmpty());
    EXPECT_FALSE(model.suggestionOnScreen());
    EXPECT_FALSE(model.routesTalkToSuggestionField());

    // Resolving takes effect at once: the coroutine has finished before the next line, with no
    // event loop run in between.
    held->answers[0].resolve(true);
    EXPECT_TRUE(model.revisingSuggestionIDs().isEmpty());
    EXPECT_FALSE(model.suggestionField()) << "revised while its field was open";
    EXPECT_EQ(model.suggestionOnScreen(), (SuggestionOnScreen { cards[0], u"Vuv"_s, u"One"_s }));
}

TEST_F(NotchSuggestionsTest, AFailedRevisionKeepsTheFieldForAnotherTry)
{
    const auto held = std::make_shared<HeldSuggestionActing>();
    model.services().suggestionActions = held;
    model.openSuggestionField(Field::Adjust);
    model.setSuggestionFieldText(u"weekly"_s);
    model.sendSuggestionField();
    // A result of false marks the card as failed, but keeps both the field and its text so that
    // the user can send again.
    held->answers[0].resolve(false);
    EXPECT_TRUE(model.failedRevisionIDs().contains(cards[0]));
    EXPECT_EQ(model.suggestionField(), Field::Adjust);
    EXPECT_EQ(model.suggestionFieldText(), u"weekly"_s);

    // Sending again clears the failed mark straight away, before the second answer arrives.
    model.sendSuggestionField();
    EXPECT_FALSE(model.failedRevisionIDs().contains(cards[0]));
    // The user moved on meanwhile: success only ends the revision.
    model.showSuggestion(cards[1]);
    model.openSuggestionField(Field::Adjust);
    // The field now open belongs to the second card, so the success of the first card's revision
    // must not close it.
    held->answers[1].resolve(true);
    EXPECT_EQ(model.suggestionField(), Field::Adjust);
}

TEST_F(NotchSuggestionsTest, ASpokenAnswerIsAddedToTheDraftAndSentAtOnce)
{
    // With no field open, spoken text has nowhere to go and is dropped.
    model.acceptSpokenSuggestionText(u"ignored"_s);
    EXPECT_TRUE(declines().isEmpty()) << "no field open";

    model.openSuggestionField(Field::No);
    EXPECT_TRUE(model.routesTalkToSuggestionField());
    model.setSuggestionFieldText(u"busy"_s);
    // The draft and the spoken words are joined with one space, giving "busy this week", and sent
    // without a further step.
    model.acceptSpokenSuggestionText(u"this week"_s);
    EXPECT_EQ(declines().constLast().reason, u"busy this week"_s);

    // This opens on the next card, whose draft is empty, so the spoken text is sent without a
    // leading space.
    model.openSuggestionField(Field::No);
    model.acceptSpokenSuggestionText(u"not for me"_s);
    EXPECT_EQ(declines().constLast().reason, u"not for me"_s);
}

TEST_F(NotchSuggestionsTest, TheRowShowsForARevealedBatchWhileNothingHidesIt)
{
    EXPECT_TRUE(model.showsSuggestionsRow());
    for (const QUuid& card : cards)
        suggestions->answer(card);
    EXPECT_TRUE(model.showsSuggestionsRow()) << "every card answered";

    model.setSearchText(u"x"_s);
    EXPECT_FALSE(model.showsSuggestionsRow());
    // Search text made of white space counts as no search, so the row comes back.
    model.setSearchText(u" \n"_s);
    EXPECT_TRUE(model.showsSuggestionsRow());
    model.setHomeTourRunning(true);
    EXPECT_FALSE(model.showsSuggestionsRow());
    model.setHomeTourRunning(false);
    settings->setSuggests(false);
    EXPECT_FALSE(model.showsSuggestionsRow());
    EXPECT_FALSE(model.suggestionsEnabled());
    // Without a settings object suggestions count as enabled, although the fake had just turned
    // them off.
    model.setSettingsModel(nullptr);
    EXPECT_TRUE(model.suggestionsEnabled());
    suggestions->revealed = false;
    EXPECT_FALSE(model.showsSuggestionsRow());
    // Revealed again, so that the missing batch is the only thing left to hide the row.
    suggestions->revealed = true;
    suggestions->batch.reset();
    EXPECT_FALSE(model.showsSuggestionsRow());
}

TEST_F(NotchSuggestionsTest, AVoiceTurnMayAnswerTheCardInViewOnlyOnAnOpenPage)
{
    EXPECT_EQ(model.suggestionOnScreen()->id, cards[0]);
    // Closing the panel leaves the suggestions page selected, yet the card is no longer on screen,
    // so a voice turn must not get it.
    store->setHomeOpen(false);
    EXPECT_FALSE(model.suggestionOnScreen());
    store->setHomeOpen(true);
    settings->setSuggests(false);
    EXPECT_FALSE(model.suggestionOnScreen());
}

} // namespace
} // namespace velkin
