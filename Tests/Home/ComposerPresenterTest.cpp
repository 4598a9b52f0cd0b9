/*
 * Sets the model's draft and attachments and reads back what the presenter derives from them: the
 * field's height in lines, whether the draft can be sent, the pill's label and the morph into text
 * mode. The fixture joins presenter, model and frame clock and shows a chat with one message
 * before each test body runs.
 */
#include "NotchStateFixture.h"

#include "Home/Chat/ComposerPresenter.h"
#include "SharedUI/FrameClock.h"

namespace velkin {
namespace {

class ComposerPresenterTest : public NotchStateTest {
protected:
    ComposerPresenterTest()
    {
        presenter.setClock(&frames);
        presenter.setState(&model);
        presenter.setColumnWidth(1000);
        show(fixture::plainChat({ fixture::userMessage(QStringLiteral("Hi"), 0) }));
    }

    // Declared before the presenter, which holds its address, so that it is destroyed after it.
    FrameClock frames { clock };
    ComposerPresenter presenter;
};

TEST_F(ComposerPresenterTest, TheFieldGrowsWithTheDraftUpToFiveLines)
{
    EXPECT_EQ(presenter.fieldLines(), 1);
    model.setDraft(QStringLiteral("one\ntwo\nthree"));
    EXPECT_EQ(presenter.fieldLines(), 3);
    model.setDraft(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
    EXPECT_EQ(presenter.fieldLines(), 5);
    // A line of 50,000 characters without a space wraps, and only its
    // start is laid out.
    model.setDraft(QString(50'000, u'y'));
    EXPECT_EQ(presenter.fieldLines(), 5);
    EXPECT_EQ(presenter.shownDraft().size(), 10'000);
    // No room for text: never measured.
    presenter.setColumnWidth(176 + 94);
    // The draft still holds the 50,000 characters, so the single line comes from the missing room,
    // not from an empty field.
    EXPECT_EQ(presenter.fieldLines(), 1);
}

TEST_F(ComposerPresenterTest, OnlyTextMakesTheDraftSendable)
{
    model.setDraft(QStringLiteral(" \n\t"));
    EXPECT_FALSE(presenter.canSend());
    model.setAttachments({ FakeAttachmentLoading::image(QStringLiteral("a.png")) });
    EXPECT_FALSE(presenter.canSend());
    EXPECT_EQ(presenter.attachmentCount(), 1);
    model.setDraft(QStringLiteral("look"));
    EXPECT_TRUE(presenter.canSend());
}

TEST_F(ComposerPresenterTest, ReturnSendsAndShiftReturnBreaksTheLine)
{
    model.setDraft(QStringLiteral("Hello"));
    // The argument tells whether Shift is held. The result is false when nothing was sent.
    EXPECT_FALSE(presenter.returnPressed(true));
    EXPECT_TRUE(submitter->submissions.isEmpty());
    EXPECT_TRUE(presenter.returnPressed(false));
    ASSERT_EQ(submitter->submissions.size(), 1);
    EXPECT_EQ(model.draft(), QString());
}

TEST_F(ComposerPresenterTest, TheTypePillOpensTextModeWithTheMorph)
{
    model.setDraft(QStringLiteral("\n\n  Buy milk \nlater"));
    // The two empty lines are skipped, the spaces around the words trimmed, and "later" on the
    // next line left out.
    EXPECT_EQ(presenter.typeLabel(), QStringLiteral("Buy milk"));
    presenter.typeClicked();
    EXPECT_TRUE(presenter.isTextMode());
    presenter.setNow(now().addMSecs(80));
    EXPECT_TRUE(presenter.morphs());
    EXPECT_GT(presenter.morphBox().height(), 48);
    presenter.setNow(now().addMSecs(160));
    EXPECT_FALSE(presenter.morphs());
    presenter.setReduceMotion(true);
    // Only 10 ms in, where the morph would still run: at 80 ms it did.
    presenter.setNow(now().addMSecs(10));
    EXPECT_FALSE(presenter.morphs());
}

} // namespace
} // namespace velkin
