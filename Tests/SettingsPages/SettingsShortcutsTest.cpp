/*
 * Plays a user recording new shortcuts. startRecording() leaves a callback in calls.recorderInput,
 * and the tests feed it modifier changes, keys and Escape stamped with the test's clock. An
 * accepted chord ends the recording, is stored as JSON and is told through calls.bindingsChanged;
 * a refused one leaves a notice and the recording goes on. The last tests cover resetting the
 * bindings and keeping the keys that the desktop reports.
 */
#include "SettingsFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

class SettingsShortcutsTest : public SettingsFixture {
protected:
    // Presses and releases the chord in the recording, 50 ms a step.
    void hold(Modifiers chord)
    {
        // A failed ASSERT leaves only this helper and not the test calling it; here it keeps an
        // unset callback from being called.
        ASSERT_TRUE(calls.recorderInput) << "no recording";
        calls.recorderInput({ ShortcutRecorderInput::Flags { chord, clock.now() } });
        clock.advance(50ms);
        // The empty set means that all modifiers are up. The recorder gets the whole chord first
        // and then its release, as from a user who holds it and lets go.
        calls.recorderInput({ ShortcutRecorderInput::Flags { {}, clock.now() } });
        clock.advance(50ms);
    }

    // Reads m_model directly, so model() must have been called before. No notice reads as an empty
    // string.
    QString notice() const { return m_model->notice() ? m_model->notice()->text : QString(); }
};

TEST_F(SettingsShortcutsTest, ARecordedBindingIsStoredAndGoesLive)
{
    model().startRecording(QStringLiteral("dictate"));
    EXPECT_EQ(model().recordingAction(), ShortcutAction::Dictate);
    hold(Modifier::Shift | Modifier::Option);

    const ShortcutBinding recorded { ShortcutBinding::Hold { Modifier::Shift | Modifier::Option } };
    EXPECT_EQ(model().binding(ShortcutAction::Dictate), recorded);
    // The chord is a set without an order of its own; the stored text names option before shift
    // although the test writes them the other way round.
    EXPECT_EQ(settings.shortcut(QStringLiteral("dictate")), u"{\"hold\":[\"option\",\"shift\"]}");
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("begin recording"), QStringLiteral("end recording") }));
    ASSERT_EQ(calls.bindingsChanged.size(), 1);
    EXPECT_EQ(calls.bindingsChanged.first().value(ShortcutAction::Dictate), recorded);
}

TEST_F(SettingsShortcutsTest, AnotherActionsBindingShakesTheRowAndTheRecordingGoesOn)
{
    model().startRecording(ShortcutAction::Dictate);
    // These are the standard keys of push to talk, so they clash while another action is being
    // recorded.
    hold(Modifier::Control | Modifier::Option);
    EXPECT_EQ(model().shakes(ShortcutAction::Dictate), 1);
    EXPECT_EQ(notice(), u"Already used by Push to talk.");
    EXPECT_EQ(model().recordingAction(), ShortcutAction::Dictate);

    // A rejection replaces the notice; each lives 2 s from its own start.
    clock.advance(1s);
    calls.recorderInput({ ShortcutRecorderInput::Key { clock.now() } });
    EXPECT_EQ(notice(), u"Use only Control, Alt, Shift, Right Alt and Super.");
    // The first notice would have ended by now, more than 2.5 s after it appeared, so its timer
    // must not take down the one that replaced it. The next 500 ms complete the second notice's
    // own 2 s.
    clock.advance(1500ms);
    EXPECT_EQ(notice(), u"Use only Control, Alt, Shift, Right Alt and Super.");
    clock.advance(500ms);
    EXPECT_EQ(notice(), QString());
    // An unusable key gives a notice but no shake; the one counted is from the clash.
    EXPECT_EQ(model().shakes(ShortcutAction::Dictate), 1);

    // Its own binding is no clash.
    hold(Modifier::Control | Modifier::Function);
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    // Told once, for the accepted chord; neither the clash nor the unusable key told the bindings.
    EXPECT_EQ(calls.bindingsChanged.size(), 1);
}

TEST_F(SettingsShortcutsTest, ABindingTheDesktopCannotWatchIsRefused)
{
    change([](SettingsEffects& effects) {
        // Answers with a problem for whatever binding it is asked about, so the refusal does not
        // depend on the chord held below.
        effects.shortcutProblem = [](const ShortcutBinding&) { return std::optional(QStringLiteral("No X server.")); };
    });
    model().startRecording(ShortcutAction::PushToTalk);
    hold(Modifier::Shift | Modifier::Command);
    EXPECT_EQ(notice(), u"No X server.");
    EXPECT_EQ(model().binding(ShortcutAction::PushToTalk), ShortcutBinding::standard(ShortcutAction::PushToTalk));
    EXPECT_EQ(model().recordingAction(), ShortcutAction::PushToTalk);
}

TEST_F(SettingsShortcutsTest, WithoutAccessibilityNothingIsRecorded)
{
    change([](SettingsEffects& effects) { effects.hasAccessibility = [] { return false; }; });
    model().startRecording(ShortcutAction::TextMode);
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    EXPECT_EQ(notice(), u"Velkin needs Accessibility to hear a new shortcut.");
    // The Accessibility pane is opened in place of a recording: "begin recording" is not in the
    // log.
    EXPECT_EQ(calls.calls, QStringList { QStringLiteral("accessibility pane") });
}

TEST_F(SettingsShortcutsTest, EscapeCancelsAndStaysTheSettingsOwnForHalfASecond)
{
    model().startRecording(ShortcutAction::TextMode);
    EXPECT_TRUE(model().claimsEscape());
    // A second start ends the running recording before it begins its own, so two never overlap.
    model().startRecording(ShortcutAction::PushToTalk);
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("begin recording"), QStringLiteral("end recording"),
                               QStringLiteral("begin recording") }));
    calls.recorderInput({ ShortcutRecorderInput::Escape {} });
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    clock.advance(490ms);
    EXPECT_TRUE(model().claimsEscape());
    // The claim covers 500 ms from the Escape and is over at exactly 500, not just after it.
    clock.advance(10ms);
    EXPECT_FALSE(model().claimsEscape());
    calls.recorderInput({ ShortcutRecorderInput::Escape {} });
    // One end comes from the second start and one from the Escape; a late Escape that was still
    // heard would make it three.
    EXPECT_EQ(calls.count(QStringLiteral("end recording")), 2) << "input after the recording is ignored";
}

TEST_F(SettingsShortcutsTest, ResettingRemovesTheStoredKeysOnlyWhenSomethingDiffers)
{
    // Nothing is stored yet, so the bindings are already the standard ones and nobody is told.
    model().resetShortcuts();
    EXPECT_TRUE(calls.bindingsChanged.isEmpty());

    settings.setShortcut(QStringLiteral(R"({"hold":["shift","option"]})"), QStringLiteral("pushToTalk"));
    m_model.reset();
    // A recording is left running to show that a reset ends it too.
    model().startRecording(ShortcutAction::TextMode);
    model().resetShortcuts();
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    EXPECT_EQ(calls.bindingsChanged.size(), 1);
    // The keys must be gone from the store, not overwritten with the standard bindings.
    for (const ShortcutAction action : ShortcutActions::allCases)
        EXPECT_FALSE(store.contains(AppSettings::Key::shortcut(ShortcutActions::rawValue(action))));
}

// The keys the desktop reports for the shortcuts it binds are kept, as it
// last said them, for the next start; a shortcut it has no keys for keeps
// none, and a session whose desktop binds nothing forgets none.
TEST_F(SettingsShortcutsTest, TheKeysTheDesktopReportsAreKeptAsItLastSaidThem)
{
    using Reach = SettingsModel::ShortcutReach;
    model().setShortcutReach(Reach::DesktopShortcuts,
        { { ShortcutAction::PushToTalk, QStringLiteral("Ctrl+Alt+T") }, { ShortcutAction::Dictate, QStringLiteral("Meta+D") } });
    // Replaces both earlier reports: push to talk gets its new keys, and the empty text makes the
    // model forget those of Dictate.
    model().setShortcutReach(Reach::DesktopShortcuts,
        { { ShortcutAction::PushToTalk, QStringLiteral("Meta+Space") }, { ShortcutAction::Dictate, QString() } });
    model().setShortcutReach(Reach::X11WindowsOnly);
    EXPECT_EQ(settings.desktopShortcut(QStringLiteral("pushToTalk")), u"Meta+Space");
    EXPECT_EQ(settings.desktopShortcut(QStringLiteral("dictate")), std::nullopt);

    // A new model has only the store to read from, as after a restart.
    m_model.reset();
    EXPECT_EQ(model().keptDesktopTriggers(), (QMap<ShortcutAction, QString> { { ShortcutAction::PushToTalk, QStringLiteral("Meta+Space") } }));
}

} // namespace
} // namespace velkin
