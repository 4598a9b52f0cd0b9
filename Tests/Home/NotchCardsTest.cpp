// The cards under the notch: the morning hello, the notices and the text box.
#include "NotchStateFixture.h"

#include <cerrno>

namespace velkin {
namespace {

// Records the arguments of the model's card and text box callbacks, so a test can check how often
// and in which order they came as well as the state at the end.
class NotchCardsTest : public NotchStateTest {
protected:
    // The lists have no initializers here because members are built before this body runs, so a
    // callback can append to them from the moment it is set.
    NotchCardsTest()
    {
        model.callbacks().onHelloChanged = [this](bool up) { hellos.append(up); };
        model.callbacks().onNoticeChanged = [this](bool up) { notices.append(up); };
        model.callbacks().onTextBoxChanged = [this](bool open) { boxes.append(open); };
        model.callbacks().onTextBoxClosed = [this] { ++boxesClosed; };
    }

    static MorningHello hello(const QString& greeting)
    {
        // A fresh batchID on each call makes two hellos with the same greeting two different
        // batches. A test that wants the same hello twice has to keep the object, as the next test
        // does with first.
        return { .batchID = QUuid::createUuid(), .looks = {}, .greeting = greeting, .line = {}, .preview = {} };
    }

    QList<bool> hellos;
    QList<bool> notices;
    QList<bool> boxes;
    int boxesClosed = 0;
};

TEST_F(NotchCardsTest, TheHelloCardReopensDuringItsCloseWithoutANewArrival)
{
    // The peek is only here to be displaced: showing the hello must clear its display.
    model.showPeek(1);
    const MorningHello first = hello(QStringLiteral("Good morning"));
    model.showMorningHello(first, 1, now());
    EXPECT_FALSE(model.peekDisplayID());
    const QDateTime opened = now();

    advance(100);
    QSignalSpy contents(&model, &NotchState::morningHelloChanged);
    // Same batch, other display, 100 ms later. The contents signal stays silent and the phase
    // keeps its original opening time, so the opening animation is not started over.
    model.showMorningHello(first, 2, now());
    EXPECT_EQ(contents.count(), 0);
    EXPECT_EQ(model.helloPhase(), NotchPhase::open(opened));

    model.hideMorningHello(true, now());
    advance(60);
    // A second hide during the close must not upset the reopening that follows.
    model.hideMorningHello(true, now());
    // Reopening 60 ms into the close starts a new open phase at the current time, but on display
    // 1, where the card still is, although display 2 is asked for.
    model.showMorningHello(hello(QStringLiteral("Hi again")), 2, now());
    EXPECT_EQ(model.helloPhase(), NotchPhase::open(now()));
    EXPECT_EQ(model.helloDisplayID(), 1u);
    // The first close would have ended 60 ms from here (120 in all), so this wait runs well past
    // it. A close timer left running would fold the reopened card.
    advance(120);
    EXPECT_TRUE(model.isHelloShown()) << "the first close was overtaken";
    // One entry only: the card never went away, so neither the close that was overtaken nor the
    // reopening is reported.
    EXPECT_EQ(hellos, QList { true });
}

TEST_F(NotchCardsTest, TheHelloCardFoldsAwayAfterItsClose)
{
    // Hiding with no card up must not report a false that has no true before it.
    model.hideMorningHello(true, now());
    EXPECT_TRUE(hellos.isEmpty());
    model.showMorningHello(hello(QStringLiteral("Morning")), 1, now());
    model.hideMorningHello(true, now());
    // The close takes 120 ms: at 119 the card still counts as shown, and one more millisecond
    // removes the card, its contents and its display together.
    advance(119);
    EXPECT_TRUE(model.isHelloShown());
    advance(1);
    EXPECT_FALSE(model.isHelloShown());
    EXPECT_FALSE(model.morningHello());
    EXPECT_FALSE(model.helloDisplayID());

    model.showMorningHello(hello(QStringLiteral("Morning")), 1, now());
    model.hideMorningHello(true, now());
    // The first argument chooses the animated close. Passing false during an animated close ends
    // it on the spot.
    model.hideMorningHello(false, now());
    EXPECT_FALSE(model.isHelloShown());
    EXPECT_EQ(hellos, (QList { true, false, true, false }));
    // Waits out the animated close that was cut short. If its timer still fired, a fifth entry
    // would appear.
    advance(120);
    EXPECT_EQ(hellos.size(), 4);

    // Both buttons are pressed with no card up. Nothing is checked afterwards, so the test only
    // asks that the calls return.
    model.helloShowMe();
    model.helloDismiss();
}

TEST_F(NotchCardsTest, ANoticeStaysForItsSecondsAndAReplacementRestartsTheCount)
{
    // This kind of notice stays for six seconds and the muted one below for ten, which is what
    // lets the test tell whose time is running.
    const NotchNotice switched = NotchNotice::micSwitched(QStringLiteral("USB"), QStringLiteral("Built-in"));
    ASSERT_TRUE(model.showNotice(switched, 1, now()));
    const QDateTime opened = now();
    advance(4000);
    // The replacement takes over the open card: the phase keeps the first opening time and the
    // display stays 1, so only the words and the countdown change.
    ASSERT_TRUE(model.showNotice(NotchNotice::muted(), 2, now()));
    EXPECT_EQ(model.noticePhase(), NotchPhase::open(opened));
    EXPECT_EQ(model.noticeDisplayID(), 1u);
    // Unlike the hello card, a notice reports true again when it is replaced while open.
    EXPECT_EQ(notices, (QList { true, true }));

    // The first notice would have ended at 6000 ms, 2000 after the replacement. At 9999 after it
    // the card is still open, and the next millisecond completes the second notice's ten seconds.
    advance(9999);
    EXPECT_TRUE(model.noticePhase().isOpen()) << "the first notice's six seconds no longer count";
    advance(1);
    EXPECT_TRUE(model.noticePhase().isClosing());
    // A closing notice still counts as shown until its 120 ms are over, and only then does the
    // callback report false.
    EXPECT_TRUE(model.isNoticeShown());
    advance(120);
    EXPECT_FALSE(model.isNoticeShown());
    EXPECT_FALSE(model.notice());
    EXPECT_EQ(notices, (QList { true, true, false }));
}

TEST_F(NotchCardsTest, ANoticeWaitsWhileTheNotchIsBusyWithSomethingElse)
{
    const NotchNotice notice = NotchNotice::noMicrophone(QStringLiteral("USB"));
    model.setExpanded(true);
    // showNotice returns false when it refuses. The steps below put up one obstacle at a time and
    // clear it before the next, so each refusal has a single cause.
    EXPECT_FALSE(model.showNotice(notice, 1, now()));
    model.setExpanded(false);
    model.setIntroBar(IntroBar { 1, QStringLiteral("#3380FF"), now() });
    // The bar is on display 1 and the notice asks for display 2: being busy holds for the whole
    // notch, not for one display.
    EXPECT_FALSE(model.showNotice(notice, 2, now()));
    model.setIntroBar(std::nullopt);
    model.openTextBox(1, now());
    EXPECT_FALSE(model.showNotice(notice, 2, now()));
    model.closeTextBox(now());
    EXPECT_FALSE(model.showNotice(notice, 2, now())) << "while the box closes";
    // Lets the text box finish its 170 ms close, so that the hello card is the only thing in the
    // way next.
    advance(170);
    model.showMorningHello(hello(QStringLiteral("Morning")), 1, now());
    EXPECT_FALSE(model.showNotice(notice, 2, now()));
    model.hideMorningHello(true, now());
    // A hello that is folding away blocks a notice just as an open one does.
    EXPECT_FALSE(model.showNotice(notice, 2, now()));
    EXPECT_FALSE(model.notice());
    EXPECT_TRUE(notices.isEmpty());

    // A refused notice leaves the one on screen and its timer alone.
    advance(120);
    ASSERT_TRUE(model.showNotice(notice, 1, now()));
    // Expanding home leaves a notice that is already up in place; it only keeps new ones out.
    model.setExpanded(true);
    EXPECT_FALSE(model.showNotice(NotchNotice::muted(), 1, now()));
    EXPECT_EQ(model.notice(), notice);
    // The notice's own ten seconds run from when it was shown. Had the refusal restarted or
    // stopped the timer, the card would not be closing at exactly this point.
    advance(10000);
    EXPECT_TRUE(model.noticePhase().isClosing());
}

// Home tells what the notch cannot while home is open: for the notice's
// time, a newer one restarting it, and never past home's close; the notch's
// own notice and its windows' callbacks are left alone.
TEST_F(NotchCardsTest, HomeTellsANoticeWhileItIsOpenAndNotAfter)
{
    // The error codes are errno values, which is why the file includes cerrno.
    const NotchNotice failed = NotchNotice::saveFailed({ SavedData::Chats, QStringLiteral("/data/chats.json"), ENOSPC });
    EXPECT_FALSE(model.showHomeNotice(failed, now())) << "home is closed";
    EXPECT_FALSE(model.isHomeNoticeShown());

    model.setExpanded(true);
    ASSERT_TRUE(model.showHomeNotice(failed, now()));
    EXPECT_EQ(model.homeNotice(), failed);
    advance(6000);
    const NotchNotice settings = NotchNotice::saveFailed({ SavedData::Settings, QStringLiteral("/c/p.json"), EROFS });
    ASSERT_TRUE(model.showHomeNotice(settings, now()));
    // The first notice's ten seconds would end 4000 ms into this wait. The second is still there
    // at 9999 and gone at 10000, with no closing phase in between.
    advance(9999);
    EXPECT_EQ(model.homeNotice(), settings) << "the first notice's time no longer counts";
    advance(1);
    EXPECT_FALSE(model.isHomeNoticeShown());

    ASSERT_TRUE(model.showHomeNotice(failed, now()));
    // Closing home drops its notice at once instead of waiting for the timer.
    model.setExpanded(false);
    EXPECT_FALSE(model.isHomeNoticeShown());
    EXPECT_FALSE(model.isNoticeShown());
    EXPECT_TRUE(notices.isEmpty());
    // Reopening home must not bring the dropped notice back, neither now nor when its old timer
    // would have run out.
    model.setExpanded(true);
    advance(20000);
    EXPECT_FALSE(model.isHomeNoticeShown());
}

TEST_F(NotchCardsTest, ANoticeShownWhileItClosesReopensWhereItWas)
{
    model.showNotice(NotchNotice::muted(), 1, now());
    model.hideNotice(true, now());
    advance(60);
    model.hideNotice(true, now());
    // Reopens at 60 of the 120 ms. The phase starts afresh, but the card stays on display 1 even
    // though display 2 is asked for.
    ASSERT_TRUE(model.showNotice(NotchNotice::muted(), 2, now()));
    EXPECT_EQ(model.noticePhase(), NotchPhase::open(now()));
    EXPECT_EQ(model.noticeDisplayID(), 1u);
    // By now 180 ms have passed since the first hide, so its close would have finished 60 ms ago
    // had it not been called off.
    advance(120);
    EXPECT_TRUE(model.noticePhase().isOpen()) << "the earlier close never finishes it";

    model.hideNotice(true, now());
    model.hideNotice(false, now());
    EXPECT_FALSE(model.isNoticeShown());
    // The second true is the reopening, which a notice reports and a hello card does not. The
    // close that was overtaken added no false.
    EXPECT_EQ(notices, (QList { true, true, false }));
    model.hideNotice(false, now());
    EXPECT_EQ(notices.size(), 3);
}

TEST_F(NotchCardsTest, ANoticesButtonActsThenFoldsTheCard)
{
    QList<NotchNotice::Kind> actions;
    model.callbacks().onNoticeAction = [&](NotchNotice::Kind kind) { actions.append(kind); };
    // With no notice up there is no kind to report, so the press is dropped.
    model.noticeAction();
    EXPECT_TRUE(actions.isEmpty());
    model.showNotice(NotchNotice::noMicrophone(QStringLiteral("USB")), 1, now());
    model.noticeAction();
    EXPECT_EQ(actions, QList { NotchNotice::Kind::NoMicrophone });
    EXPECT_TRUE(model.noticePhase().isClosing());
    // The timer was stopped with the close: ten seconds on, nothing reopens
    // or closes twice.
    advance(10000);
    EXPECT_EQ(notices, (QList { true, false }));

    // Home's notice has the same button, and goes with its press.
    model.homeNoticeAction();
    EXPECT_EQ(actions.size(), 1);
    model.setExpanded(true);
    // noInput(true) carries the same kind as noMicrophone, so a receiver that sees only the kind
    // cannot tell the two apart.
    ASSERT_TRUE(model.showHomeNotice(NotchNotice::noInput(true), now()));
    model.homeNoticeAction();
    EXPECT_EQ(actions, (QList { NotchNotice::Kind::NoMicrophone, NotchNotice::Kind::NoMicrophone }));
    // Home's notice has no closing phase to wait for: it is gone as soon as the press returns.
    EXPECT_FALSE(model.isHomeNoticeShown());
}

TEST_F(NotchCardsTest, TheTextBoxSendsATrimmedRequestAndClosesAfterItsCurve)
{
    QStringList sent;
    model.callbacks().onSubmitText = [&](const QString& text) {
        // Runs inside the submit call, the one place where the order can be seen: the draft has to
        // be empty before the receiver gets the text.
        EXPECT_TRUE(model.textDraft().isEmpty()) << "emptied before it is sent";
        sent.append(text);
    };
    model.showPeek(1);
    model.openTextBox(1, now());
    EXPECT_FALSE(model.peekDisplayID());
    // Whitespace alone counts as no draft. Submitting it sends nothing, leaves the box open and
    // keeps the text exactly as typed, untrimmed.
    model.setTextDraft(QStringLiteral(" \n "));
    EXPECT_FALSE(model.textBoxHasDraft());
    model.submitTextBox();
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_TRUE(model.textBox().isOpen());
    EXPECT_EQ(model.textDraft(), QStringLiteral(" \n "));

    model.setTextDraft(QStringLiteral("  what's on today? "));
    model.submitTextBox();
    EXPECT_EQ(sent, QStringList { QStringLiteral("what's on today?") });
    EXPECT_TRUE(model.textBox().isClosing());
    // The text box closes in 170 ms, not the cards' 120, and onTextBoxClosed waits for the very
    // end of it.
    advance(169);
    EXPECT_EQ(boxesClosed, 0);
    advance(1);
    EXPECT_TRUE(model.textBox().isClosed());
    EXPECT_FALSE(model.textBoxDisplayID());
    EXPECT_EQ(boxes, (QList { true, false }));
    EXPECT_EQ(boxesClosed, 1);
}

// A notice made from names the system did not give (an empty device name)
// still shows, still answers its button and still goes.
TEST_F(NotchCardsTest, ANoticeWithoutWordsShowsAndGoesLikeAnyOther)
{
    QList<NotchNotice::Kind> actions;
    model.callbacks().onNoticeAction = [&](NotchNotice::Kind kind) { actions.append(kind); };
    const NotchNotice blank { NotchNotice::Kind::NoMicrophone, {}, {}, QString(), 10 };
    ASSERT_TRUE(model.showNotice(blank, 1, now()));
    EXPECT_EQ(model.notice(), blank);
    model.noticeAction();
    EXPECT_EQ(actions, QList { NotchNotice::Kind::NoMicrophone });
    advance(120);
    EXPECT_FALSE(model.notice());
    ASSERT_TRUE(model.showNotice(NotchNotice::micSwitched({}, {}), 1, now()));
    // Six seconds for this kind of notice plus the 120 ms close.
    advance(6120);
    EXPECT_FALSE(model.isNoticeShown());
}

// Without a receiver the text stays where the user typed it, and with one a
// long draft in any script arrives whole.
TEST_F(NotchCardsTest, TheTextBoxKeepsItsDraftUntilSomeoneTakesItAndSendsItWhole)
{
    QString request;
    // size() counts UTF-16 units, and the \U characters take two each. A cut at a fixed length
    // could therefore split one, which the comparison of the whole text would show.
    while (request.size() < 10000)
        request += QStringLiteral("\u05E9\u05DC\u05D5\u05DD \U0001F44B\U0001F3FD \u0645\u0631\u062D\u0628\u0627 ");
    // Every repeat ends in a space, so the loop leaves one at the end that a submit would trim.
    // Removing it here makes request exactly what should arrive.
    request = request.trimmed();
    const QString draft = QStringLiteral(" \t") + request + QStringLiteral("\n");
    model.openTextBox(1, now());
    model.setTextDraft(draft);
    // No onSubmitText is set yet, so the submit must leave both the draft, outer whitespace
    // included, and the open box as they are.
    model.submitTextBox();
    EXPECT_EQ(model.textDraft(), draft);
    EXPECT_TRUE(model.textBox().isOpen());

    QStringList sent;
    model.callbacks().onSubmitText = [&](const QString& text) { sent.append(text); };
    model.submitTextBox();
    EXPECT_EQ(sent, QStringList { request });
    EXPECT_TRUE(model.textDraft().isEmpty());
}

TEST_F(NotchCardsTest, TheTextBoxOpensAgainOnlyOnceItsCloseHasFinished)
{
    model.openTextBox(1, now());
    model.setTextDraft(QStringLiteral("unsent"));
    model.closeTextBox(now());
    // The repeated close must not lead to a second onTextBoxClosed; the count below stays at 1.
    model.closeTextBox(now());
    // Opening during the close is ignored, unlike the cards, which reopen. The box keeps display 1
    // until its 170 ms are over.
    model.openTextBox(2, now());
    EXPECT_EQ(model.textBoxDisplayID(), 1u);
    advance(170);
    EXPECT_EQ(boxesClosed, 1);
    model.openTextBox(2, now());
    EXPECT_EQ(model.textBoxDisplayID(), 2u);
    // Closing does not discard the draft, and it follows the box to the other display.
    EXPECT_EQ(model.textDraft(), QStringLiteral("unsent"));
    EXPECT_TRUE(model.textBoxHasDraft());
}

} // namespace
} // namespace velkin
