/*
 * Pins down when the model's change signals fire. Two parameterised suites share one pattern, a
 * write of the value already held followed by a write of a different one, with a signal spy
 * counting each: the first goes through Qt's property system by name, the second through C++
 * setters. The plain tests after them cover what does not fit the pattern: setters that notify
 * even for an equal value, callbacks that run although no signal is sent, and signals of derived
 * values that follow the settings and suggestions.
 */
#include "NotchStateFixture.h"

#include <QMetaProperty>

namespace velkin {
namespace {

// One property that views or windows write: a value other than the initial
// one, and whether writing the value it already holds still notifies.
struct Write {
    // Looked up by name at run time, so a renamed property shows up as a failing test, not as a
    // compile error.
    const char* property;
    QVariant other;
    bool equalWriteNotifies = false;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so it
// must stay in the namespace of the type.
void PrintTo(const Write& write, std::ostream* out)
{
    *out << write.property;
}

// The fixture is built anew for each parameter, so a write in one case cannot change the initial
// value another starts from.
class NotchNotificationTest : public NotchStateTest, public ::testing::WithParamInterface<Write> { };

TEST_P(NotchNotificationTest, AnEqualWriteNotifiesOnlyWhereTheRuleSays)
{
    const Write write = GetParam();
    const QMetaObject& meta = NotchState::staticMetaObject;
    const QMetaProperty property = meta.property(meta.indexOfProperty(write.property));
    // An unknown name gives index -1 and an invalid property, which is not writable, so the test
    // stops here before a spy is made on a signal that does not exist.
    ASSERT_TRUE(property.isWritable()) << write.property;
    QSignalSpy changes(&model, property.notifySignal());

    // Writes back what was just read, so the equal write needs no initial value in the table.
    ASSERT_TRUE(property.write(&model, property.read(&model)));
    EXPECT_EQ(changes.count(), write.equalWriteNotifies ? 1 : 0) << "equal write";

    // Drops the signal an equal write may have sent, so that the next count is for the different
    // write alone.
    changes.clear();
    ASSERT_TRUE(property.write(&model, write.other));
    EXPECT_EQ(changes.count(), 1) << "different write";
    EXPECT_EQ(property.read(&model), write.other);
}

const QUuid someID = QUuid::createUuid();

// Each value must differ from the one a fresh model holds. Were isExpanded to start as true,
// writing true would be an equal write, and the count of 1 expected for the different write would
// fail.
INSTANTIATE_TEST_SUITE_P(Properties, NotchNotificationTest,
    ::testing::Values(Write { "colorHex", QStringLiteral("#112233") },
        Write { "isSpeechMuted", true },
        Write { "fullName", QStringLiteral("Ada Lovelace") },
        Write { "drawsStatically", true },
        Write { "isExpanded", true },
        Write { "isDropTarget", true },
        Write { "isHomeTourRunning", true },
        Write { "hasFinishedHomeTour", true },
        Write { "isShortcutsOpen", true },
        Write { "homeResizeCursorPushed", true },
        Write { "searchText", QStringLiteral("plans") },
        Write { "isArchivedListOpen", true },
        Write { "isSidePanelExpanded", true },
        Write { "isSuggestionsRowHovered", true },
        Write { "peekCursorPushed", true },
        Write { "textDraft", QStringLiteral("hello") },
        // An edit of one draft in place.
        Write { "draft", QStringLiteral("hello"), true }));

// The values that views do not read, written through their setters by the
// windows, the presenters and the composition root.
struct SetterWrite {
    const char* name;
    std::function<void(NotchState&)> writeSame;
    std::function<void(NotchState&)> writeOther;
    // Need not be named after the value: attachments are watched through draftChanged, since they
    // are part of the draft.
    void (NotchState::*changed)();
    bool equalWriteNotifies = false;
};

void PrintTo(const SetterWrite& write, std::ostream* out)
{
    *out << write.name;
}

class NotchSetterNotificationTest : public NotchStateTest, public ::testing::WithParamInterface<SetterWrite> { };

TEST_P(NotchSetterNotificationTest, AnEqualWriteNotifiesOnlyWhereTheRuleSays)
{
    const SetterWrite write = GetParam();
    QSignalSpy changes(&model, write.changed);
    // Only the signals are counted in this suite; unlike the property suite, it does not read the
    // value back.
    write.writeSame(model);
    EXPECT_EQ(changes.count(), write.equalWriteNotifies ? 1 : 0) << "equal write";
    changes.clear();
    write.writeOther(model);
    EXPECT_EQ(changes.count(), 1) << "different write";
}

// The lambdas run inside the test, on that test's own model. A new setter needs an entry with both
// writes and its signal, and true at the end if an equal write is to notify.
INSTANTIATE_TEST_SUITE_P(Setters, NotchSetterNotificationTest,
    ::testing::Values(
        SetterWrite { "buddyStyle", [](NotchState& m) { m.setBuddyStyle(m.buddyStyle()); },
            [](NotchState& m) { m.setBuddyStyle(BuddyStyle::PuffPals); }, &NotchState::buddyStyleChanged },
        SetterWrite { "account", [](NotchState& m) { m.setAccount(m.account()); },
            [](NotchState& m) { m.setAccount(Account { QStringLiteral("ada@example.org"), {} }); },
            &NotchState::accountChanged },
        SetterWrite { "expandedDisplayID", [](NotchState& m) { m.setExpandedDisplayID(m.expandedDisplayID()); },
            [](NotchState& m) { m.setExpandedDisplayID(2); }, &NotchState::expandedDisplayIDChanged },
        SetterWrite { "homeSizeBeforeResize",
            [](NotchState& m) { m.setHomeSizeBeforeResize(m.homeSizeBeforeResize()); },
            [](NotchState& m) { m.setHomeSizeBeforeResize(QSizeF(800, 600)); },
            &NotchState::homeSizeBeforeResizeChanged },
        SetterWrite { "speakingWozzleChatID",
            [](NotchState& m) { m.setSpeakingWozzleChatID(m.speakingWozzleChatID()); },
            [](NotchState& m) { m.setSpeakingWozzleChatID(someID); }, &NotchState::speakingWozzleChatIDChanged },
        SetterWrite { "hoveredChatID", [](NotchState& m) { m.setHoveredChatID(m.hoveredChatID()); },
            [](NotchState& m) { m.setHoveredChatID(someID); }, &NotchState::hoveredChatIDChanged },
        SetterWrite { "hoveredPeekFile", [](NotchState& m) { m.setHoveredPeekFile(m.hoveredPeekFile()); },
            [](NotchState& m) { m.setHoveredPeekFile(QStringLiteral("report.pdf")); },
            &NotchState::hoveredPeekFileChanged },
        SetterWrite { "hoveredPeekRow", [](NotchState& m) { m.setHoveredPeekRow(m.hoveredPeekRow()); },
            [](NotchState& m) { m.setHoveredPeekRow(PeekRow::apps()); }, &NotchState::hoveredPeekRowChanged },
        SetterWrite { "introBar", [](NotchState& m) { m.setIntroBar(m.introBar()); },
            [](NotchState& m) { m.setIntroBar(IntroBar { 1, QStringLiteral("#3380FF"), {} }); },
            &NotchState::introBarChanged },
        // An edit of one draft in place, and a value without equality.
        SetterWrite { "attachments", [](NotchState& m) { m.setAttachments(m.attachments()); },
            [](NotchState& m) { m.setAttachments({ FakeAttachmentLoading::image(QStringLiteral("a.png")) }); },
            &NotchState::draftChanged, true }));

TEST_F(NotchStateTest, TheStoresAndEveryInPlaceEditNotifyEvenWhenNothingChanged)
{
    QSignalSpy storeChanges(&model, &NotchState::storeChanged);
    QSignalSpy settingsChanges(&model, &NotchState::settingsModelChanged);
    QSignalSpy suggestionChanges(&model, &NotchState::suggestionsChanged);
    // The pointers are the fixture's own, set again. Each setter must notify without comparing
    // them.
    model.setStore(store);
    model.setSettingsModel(settings);
    model.setSuggestions(suggestions);
    EXPECT_EQ(storeChanges.count(), 1);
    EXPECT_EQ(settingsChanges.count(), 1);
    EXPECT_EQ(suggestionChanges.count(), 1);

    QSignalSpy resizeChanges(&model, &NotchState::homeResizeStartChanged);
    // No resize has been started, so this writes empty over empty and still counts as a change.
    model.setHomeResizeStart(std::nullopt);
    EXPECT_EQ(resizeChanges.count(), 1);

    // Toggling twice leaves the set as it was; both toggles notify.
    QSignalSpy progressChanges(&model, &NotchState::expandedProgressIDsChanged);
    model.toggleProgress(someID);
    model.toggleProgress(someID);
    EXPECT_TRUE(model.expandedProgressIDs().isEmpty());
    EXPECT_EQ(progressChanges.count(), 2);

    QSignalSpy draftChanges(&model, &NotchState::draftsChanged);
    model.requestDelete(someID);
    // Confirming the delete also removes the chat's draft. No draft was written for this id, yet
    // draftsChanged is sent once.
    model.confirmDelete();
    EXPECT_EQ(draftChanges.count(), 1) << "removing a draft that was never written";

    QSignalSpy popoverChanges(&model, &NotchState::isShortcutsOpenChanged);
    model.toggleShortcuts();
    model.toggleShortcuts();
    EXPECT_EQ(popoverChanges.count(), 2);
}

TEST_F(NotchStateTest, EqualWritesWithAnAfterStepStillRunIt)
{
    QList<bool> mutes;
    model.callbacks().onMuteChanged = [&](bool muted) { mutes.append(muted); };
    QSignalSpy muteChanges(&model, &NotchState::isSpeechMutedChanged);
    // Speech is not muted to begin with, so no signal is sent, but the callback still receives
    // false. Skipping the whole setter on an equal value would lose that call.
    model.setSpeechMuted(false);
    EXPECT_EQ(muteChanges.count(), 0);
    EXPECT_EQ(mutes, QList { false });

    QList<double> levels;
    model.callbacks().onAudioLevel = [&](double level) { levels.append(level); };
    QSignalSpy levelChanges(&model, &NotchState::audioLevelChanged);
    model.setAudioLevel(0);
    EXPECT_EQ(levelChanges.count(), 0);
    EXPECT_EQ(levels, QList { 0.0 });

    int refits = 0;
    model.callbacks().onHomeSizeChanged = [&] { ++refits; };
    model.setHomeSize(QSizeF(700, 500));
    // The spy starts after the first write, so it sees the equal one alone and stays at 0, while
    // refits counts both writes and reaches 2.
    QSignalSpy sizeChanges(&model, &NotchState::homeSizeChanged);
    model.setHomeSize(QSizeF(700, 500));
    EXPECT_EQ(sizeChanges.count(), 0);
    EXPECT_EQ(refits, 2);
}

TEST_F(NotchStateTest, DerivedPropertiesFollowTheirInputs)
{
    QSignalSpy accountCard(&model, &NotchState::accountDisplayChanged);
    QSignalSpy suggestionsPage(&model, &NotchState::suggestionsPageChanged);
    model.setFullName(QStringLiteral("Ada"));
    EXPECT_EQ(accountCard.count(), 1);
    // One signal comes from the settings model's change and the second from the suggestions' own
    // notice below, which makes 2.
    settings->setSuggests(false);
    suggestions->notify();
    EXPECT_EQ(suggestionsPage.count(), 2);

    // A settings model replaced since no longer speaks for the model.
    const auto previous = settings;
    // The copy in previous keeps the old settings model at hand so that it can still be changed
    // after the swap. The spy is cleared afterwards because the swap may itself notify.
    model.setSettingsModel(std::make_shared<FakeNotchSettings>());
    suggestionsPage.clear();
    // A real change, as the value was set to false above, so a connection left over from the old
    // model would show up in the count.
    previous->setSuggests(true);
    EXPECT_EQ(suggestionsPage.count(), 0);
}

} // namespace
} // namespace velkin
