/*
 * Drives the settings model over a preferences file on disk, a clock the test moves and effects
 * that log their calls as text in calls.calls. Most tests write through settings or the model,
 * then compare what the model shows, what is stored and which effects ran. A test about what a new
 * model reads stores its values before model() is called, or drops the old model with
 * m_model.reset() so that the next model() call builds another. Writes made to settings while a
 * model is alive test the other path, where the model must follow a change it did not make.
 */
#include "SettingsFixture.h"

#include "Core/Settings/SettingsGuide.h"

#include <QFile>
#include <QSignalSpy>

namespace velkin {
namespace {

using namespace std::chrono_literals;

using SettingsModelTest = SettingsFixture;

TEST_F(SettingsModelTest, StoredValuesAreReadThroughTheCataloguesAndNothingIsWrittenBack)
{
    // Stored rates are shown as the nearest end or step: 0.6 shows as 0.5, and 3 and 0 lie outside
    // the range and show as its ends, 1.5 and 0.5. The shown values have exact binary forms, so
    // EXPECT_EQ on doubles is sound here.
    const struct {
        double stored;
        double shown;
    } rates[] = { { 0.6, 0.5 }, { 0.625, 0.5 }, { 1.4, 1.5 }, { 3, 1.5 }, { 0, 0.5 } };
    for (const auto& [stored, shown] : rates) {
        // Dropped before the write, so that the rate is read by a model being built and not passed
        // on to a live one.
        m_model.reset();
        settings.setSpeechRate(stored);
        EXPECT_EQ(model().speechRate(), shown) << stored;
    }

    m_model.reset();
    settings.setVoice(QStringLiteral("nobody"));
    settings.setDictationLanguage(QStringLiteral("xx"));
    // The JSON comes first and the action's name second. The first text is well-formed but falls
    // back to the standard binding, the second is no JSON at all, and the third is accepted, which
    // shows that the fallback is decided for each action by itself.
    settings.setShortcut(QStringLiteral(R"({"doubleTap":["control"]})"), QStringLiteral("pushToTalk"));
    settings.setShortcut(QStringLiteral("garbage"), QStringLiteral("textMode"));
    settings.setShortcut(QStringLiteral(R"({"doubleChord":["option","shift"]})"), QStringLiteral("handsFreeDictation"));
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Taken after the writes above and before model() builds the new model, so the bytes already
    // hold the odd values the model must leave alone.
    const QByteArray before = file.readAll();

    EXPECT_EQ(model().voiceID(), u"marin");
    EXPECT_EQ(model().dictationLanguage(), u"en");
    EXPECT_EQ(model().binding(ShortcutAction::PushToTalk), ShortcutBinding::standard(ShortcutAction::PushToTalk));
    EXPECT_EQ(model().binding(ShortcutAction::TextMode), ShortcutBinding::standard(ShortcutAction::TextMode));
    EXPECT_EQ(model().binding(ShortcutAction::HandsFreeDictation),
        (ShortcutBinding { ShortcutBinding::DoubleChord { Modifier::Option | Modifier::Shift } }));
    // The first readAll() left the position at the end; without the seek the second read would
    // come back empty.
    file.seek(0);
    EXPECT_EQ(file.readAll(), before);
    // The fallback to marin exists only in what the model shows; the stored name stays.
    EXPECT_EQ(settings.voice(), u"nobody");
    EXPECT_TRUE(calls.calls.isEmpty());
}

TEST_F(SettingsModelTest, ASwitchWritesAndTellsItsEffectOnEveryAssignmentButNotifiesOnlyOnAChange)
{
    QSignalSpy dock(&model(), &SettingsModel::showsInDockChanged);
    // The dock switch is already on, so this assignment changes nothing and sends no signal, yet
    // the effect still runs and logs "dock 1".
    model().setShowsInDock(true);
    EXPECT_EQ(dock.count(), 0);
    model().setShowsInDock(false);
    EXPECT_EQ(dock.count(), 1);
    EXPECT_FALSE(settings.showsInDock());
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("dock 1"), QStringLiteral("dock 0") }));

    calls.calls.clear();
    // Quick peek is stored like the other three but logs no effect, which is why four assignments
    // leave three entries below.
    model().setQuickPeekOnHover(false);
    model().setDockCursor(true);
    model().setAgentSuggestTasks(false);
    model().setAgentAlwaysAllowComputerUse(true);
    EXPECT_FALSE(settings.quickPeekOnHover());
    EXPECT_TRUE(settings.dockCursor());
    EXPECT_FALSE(settings.agentSuggestTasks());
    EXPECT_TRUE(settings.agentAlwaysAllowComputerUse());
    EXPECT_EQ(calls.calls, (QStringList { QStringLiteral("cursor 1"), QStringLiteral("suggest 0"),
                               QStringLiteral("allow 1") }));
}

TEST_F(SettingsModelTest, WhereTheDesktopCannotHideWindowsTheRecordingsSwitchIsNoSwitch)
{
    // The reason and the stored "off" are both in place before the first model() call, so the
    // model has to overrule a stored value and not just refuse a new one.
    screenRecordingsUnavailable = QStringLiteral("Not on this desktop.");
    settings.setShowsInScreenRecordings(false);
    EXPECT_TRUE(model().showsInScreenRecordings());
    EXPECT_FALSE(model().canHideFromScreenRecordings());
    EXPECT_EQ(model().screenRecordingsNote(), u"Not on this desktop.");
    model().setShowsInScreenRecordings(false);
    EXPECT_TRUE(model().showsInScreenRecordings());
    // The assistant must not be told "off" either, since the windows do show in recordings.
    EXPECT_NE(model().currentSettingValues().value(SettingID::ScreenRecordings), u"off");
}

TEST_F(SettingsModelTest, LeavingAPageEndsWhatRunsOnItAndHidingEndsEverything)
{
    model().setPage(SettingsPage::Voice);
    // Tapping a voice starts its sample, which is what the page change has to stop.
    model().tapVoice(QStringLiteral("ash"));
    ASSERT_EQ(playingVoice(), u"ash");
    model().setPage(SettingsPage::Voice);
    EXPECT_EQ(playingVoice(), u"ash") << "the page shown again changes nothing";
    model().setPage(SettingsPage::Shortcuts);
    EXPECT_EQ(playingVoice(), QString());
    EXPECT_EQ(calls.count(QStringLiteral("stop sample")), 1);

    model().startRecording(ShortcutAction::TextMode);
    model().setPage(SettingsPage::General);
    EXPECT_EQ(model().recordingAction(), std::nullopt);
    EXPECT_EQ(calls.count(QStringLiteral("end recording")), 1);

    calls.calls.clear();
    // Highlighting a setting also turns to its page, so the page goes from General to Voice here.
    // That is the page hidden() has to keep.
    model().highlight(SettingID::Voice);
    model().hidden();
    EXPECT_EQ(model().highlightedSetting(), std::nullopt);
    EXPECT_EQ(model().page(), SettingsPage::Voice) << "hiding keeps the page";
    EXPECT_EQ(calls.calls, QStringList()) << "nothing ran, so nothing is stopped";
}

TEST_F(SettingsModelTest, TheRingPointsAtItsRowOnlyWhileTheRowIsInSight)
{
    model().highlight(SettingID::ShowInDock);
    EXPECT_EQ(model().page(), SettingsPage::General);
    EXPECT_EQ(model().pointTarget(SettingID::ShowInDock), std::nullopt) << "no frame yet";
    QSignalSpy scrolls(&model(), &SettingsModel::scrollRequested);
    model().reportPageViewport(QRectF(0, 0, 800, 600));
    model().reportHighlightFrame(QRectF(100, 300, 400, 44), QStringLiteral("show-in-dock"));
    // The same frame reported again asks for no second scroll. The moved frame further down asks
    // for none either: the total reaches 2 only with the next highlight, so it is one scroll for
    // each ring.
    model().reportHighlightFrame(QRectF(100, 300, 400, 44), QStringLiteral("show-in-dock"));
    EXPECT_EQ(scrolls.count(), 1);
    // The height is the row's middle, 300 + 44 / 2 = 322, and 464 lies 36 in from the row's right
    // edge at 500.
    EXPECT_EQ(model().pointTarget(SettingID::ShowInDock), QPointF(464, 322));
    EXPECT_EQ(model().pointTarget(SettingID::SpeechSpeed), std::nullopt);
    // The row now spans 28 to 72 with its middle at 50. That is inside the reported viewport, so
    // the header's strip has to be left out separately.
    model().reportHighlightFrame(QRectF(100, 28, 400, 44), QStringLiteral("show-in-dock"));
    EXPECT_EQ(model().pointTarget(SettingID::ShowInDock), std::nullopt) << "under the page's header";

    model().highlight(SettingID::SpeechSpeed);
    EXPECT_EQ(model().page(), SettingsPage::Voice);
    model().reportHighlightFrame(QRectF(100, 300, 400, 44), QStringLiteral("speech-speed"));
    // This row is pointed at near its left end, 100 + 40 = 140, unlike the switch above. The
    // viewport reported for the General page still serves after the change of page.
    EXPECT_EQ(model().pointTarget(SettingID::SpeechSpeed), QPointF(140, 322));
    EXPECT_EQ(scrolls.count(), 2);

    // A second ring of the same setting keeps it up 4 s from the second.
    clock.advance(3s);
    model().highlight(SettingID::SpeechSpeed);
    // 6 s after the first ring but 3 s after the second; a timer left over from the first would
    // have ended the ring by now. One more second completes the 4 s.
    clock.advance(3s);
    EXPECT_EQ(model().highlightedSetting(), SettingID::SpeechSpeed);
    clock.advance(1s);
    EXPECT_EQ(model().highlightedSetting(), std::nullopt);

    model().highlight(SettingID::DictationLanguage);
    model().setPage(SettingsPage::Dictation);
    EXPECT_EQ(model().highlightedSetting(), SettingID::DictationLanguage) << "its own page";
    // The clock has not moved since the highlight, so it is the change of page that ends this ring
    // and not its 4 s.
    model().setPage(SettingsPage::Cursor);
    EXPECT_EQ(model().highlightedSetting(), std::nullopt);
}

TEST_F(SettingsModelTest, TheAssistantIsToldEachSettingsValue)
{
    settings.setCustomWords({ QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") });
    settings.setAgentFolder(folder.path());
    const QMap<SettingID, QString> values = model().currentSettingValues();
    EXPECT_EQ(values.value(SettingID::Microphone), u"System default");
    EXPECT_EQ(values.value(SettingID::CustomWords), u"3 words");
    EXPECT_EQ(values.value(SettingID::SpeechSpeed), u"1x");
    EXPECT_EQ(values.value(SettingID::Voice), u"Marin");
    EXPECT_EQ(values.value(SettingID::TalkShortcut), u"push to talk: control and alt; text mode: control");
    EXPECT_EQ(values.value(SettingID::AgentFolder), folder.path());
    // A setting without a value has no entry in the map, in place of an empty one.
    EXPECT_FALSE(values.contains(SettingID::Updates));
    // One line of the guide joins the setting's id, its page and title, its description and, after
    // "now", the value from the map.
    EXPECT_TRUE(SettingsGuide::block(values).contains(u"- custom-words (Dictation \u203A Words to spell right): "
                                                      u"names and jargon dictation should spell right. now 3 words"));
    model().useDefaultAgentFolder();
    EXPECT_EQ(model().currentSettingValues().value(SettingID::AgentFolder), u"the default folder");
}

TEST_F(SettingsModelTest, ABrokenPreferencesFileGivesEveryDefaultAndABadFolderOrColourIsNotUsed)
{
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 10 MiB of one letter, used below as a colour, a folder and a language.
    const QByteArray huge(10 * 1024 * 1024, 'x');
    // The pieces join into one well-formed JSON object, so the parser accepts it and each value
    // has to be turned down on its own: a text for a number, a list for a text, a text for a list.
    // The folder begins with a slash, so it is its length that rules it out.
    file.write(R"({"speechRate":"fast","voice":[1],"showsInDock":"yes","customWords":"none","unknown":{"a":1},)"
               R"("buddyColorHex":")" + huge + R"(","agentFolder":"/)" + huge + R"(","dictationLanguage":")" + huge
        + R"("})");
    // Closing flushes the text to disk before the second store reads it. The fixture's own store
    // is left aside, as it was made before this file was written.
    file.close();
    PreferencesStore reread(store.filePath());
    AppSettings read(reread);
    SettingsModel fresh({ read, clock, clock, appNames, {}, QStringLiteral("1"), 1, {}, {}, {} }, SettingsEffects());

    EXPECT_EQ(fresh.speechRate(), 1.0);
    EXPECT_EQ(fresh.voiceID(), u"marin");
    EXPECT_EQ(fresh.dictationLanguage(), u"en");
    EXPECT_TRUE(fresh.customWords().isEmpty());
    EXPECT_EQ(fresh.buddyColorHex(), AppSettings::defaultBuddyColorHex());
    EXPECT_EQ(fresh.agentFolder(), std::nullopt);
    EXPECT_EQ(fresh.agentFolderProblem(), u"That path is too long to be a folder.");
    // No value handed to the assistant may carry the huge texts along.
    for (const QString& value : fresh.currentSettingValues())
        EXPECT_LT(value.size(), 200);
}

TEST_F(SettingsModelTest, AChosenFileOrLinkIsRefusedWithItsReasonAndTheFolderInUseStays)
{
    // The temporary closes at the end of the statement and leaves an empty file behind.
    QFile(folder.filePath(QStringLiteral("notes.txt"))).open(QIODevice::WriteOnly);
    // The link leads to a real folder, so it can only be refused for being a link.
    QFile::link(folder.path(), folder.filePath(QStringLiteral("shortcut")));
    settings.setAgentFolder(folder.path());
    std::optional<QString> picked;
    change([&picked](SettingsEffects& effects) {
        // The picker answers with whatever picked holds when it is called, so each step below just
        // sets picked first. It waits for nothing, and the result can be checked as soon as
        // chooseAgentFolder() returns.
        effects.chooseFolder = [&picked]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(picked); };
    });

    picked = folder.filePath(QStringLiteral("notes.txt"));
    model().chooseAgentFolder();
    EXPECT_EQ(model().agentFolderProblem(), u"notes.txt is a file, not a folder.");
    picked = folder.filePath(QStringLiteral("shortcut"));
    model().chooseAgentFolder();
    EXPECT_EQ(model().agentFolderProblem(), u"shortcut is a link. Choose the folder itself.");
    EXPECT_EQ(model().agentFolder(), folder.path());
    EXPECT_EQ(settings.agentFolder(), folder.path());

    picked = std::nullopt;
    model().chooseAgentFolder();
    EXPECT_EQ(model().agentFolder(), folder.path()) << "a cancelled picker changes nothing";
    QDir().mkdir(folder.filePath(QStringLiteral("Work")));
    // With the slash at the end, a label cut after the last slash would be empty; it has to read
    // "Work".
    picked = folder.filePath(QStringLiteral("Work/"));
    model().chooseAgentFolder();
    EXPECT_EQ(model().agentFolderLabel(), u"Work");
    // An accepted folder also clears the reason left by the earlier refusals.
    EXPECT_EQ(model().agentFolderProblem(), QString());
    model().useDefaultAgentFolder();
    EXPECT_EQ(model().agentFolderLabel(), u"Velkin default");
    EXPECT_EQ(settings.agentFolder(), std::nullopt);
}

TEST_F(SettingsModelTest, LanguagesAndCustomWords)
{
    // While the language is detected every tile but the chosen one is dimmed.
    const auto undimmedCodes = [this] {
        QStringList undimmed;
        QAbstractItemModel& rows = *model().languages();
        // The model names its roles for the views; key() looks up the number that data() needs
        // from such a name.
        const int code = rows.roleNames().key("code");
        const int isDimmed = rows.roleNames().key("dimmed");
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (!rows.index(row, 0).data(isDimmed).toBool())
                undimmed.append(rows.index(row, 0).data(code).toString());
        }
        return undimmed;
    };
    EXPECT_EQ(undimmedCodes(), QStringList { QStringLiteral("en") }) << "only the chosen English is not dimmed";
    model().selectLanguage(QStringLiteral("de"));
    EXPECT_EQ(settings.dictationLanguage(), u"en") << "ignored while the language is detected";
    model().setAutoDetectLanguage(false);
    // With detection off no tile is dimmed, so the undimmed ones are as many as the rows.
    EXPECT_EQ(undimmedCodes().size(), model().languages()->rowCount());
    model().selectLanguage(QStringLiteral("de"));
    EXPECT_EQ(model().dictationLanguage(), u"de");
    // An unknown code is not ignored: German was chosen, and the choice goes back to English.
    model().selectLanguage(QStringLiteral("xx"));
    EXPECT_EQ(settings.dictationLanguage(), u"en");
    // Typed without the tilde of "Español", the query still finds a row.
    model().setLanguageQuery(QStringLiteral("espanol"));
    EXPECT_EQ(model().languages()->rowCount(), 1);

    model().setNewWord(QStringLiteral(" Kubernetes \n"));
    model().addWord();
    EXPECT_EQ(settings.customWords(), QStringList { QStringLiteral("Kubernetes") });
    EXPECT_EQ(model().newWord(), QString());
    // Duplicates are found without regard to case, whereas removeWord() below needs the exact
    // spelling.
    model().setNewWord(QStringLiteral("KUBERNETES"));
    model().addWord();
    EXPECT_EQ(model().newWord(), QString()) << "a duplicate only empties the field";
    model().setNewWord(QString(51, u'x'));
    model().addWord();
    // The refused word stays in the field, so a second try is refused again and counts a second
    // shake.
    model().addWord();
    EXPECT_EQ(model().wordShakes(), 2);
    EXPECT_EQ(model().newWord(), QString(51, u'x'));
    model().removeWord(QStringLiteral("kubernetes"));
    EXPECT_EQ(model().customWords(), QStringList { QStringLiteral("Kubernetes") });
    EXPECT_EQ(model().customWordRows()->rowCount(), 1);

    // A word written past the model (one learned from a correction) shows,
    // and the next edit keeps it.
    settings.setCustomWords({ QStringLiteral("Kubernetes"), QStringLiteral("Velkin") });
    EXPECT_EQ(model().customWordRows()->rowCount(), 2);
    // The edit starts from the stored list: a model working on its own older copy would write back
    // a list without "Velkin".
    model().removeWord(QStringLiteral("Kubernetes"));
    EXPECT_EQ(settings.customWords(), QStringList { QStringLiteral("Velkin") });
}

TEST_F(SettingsModelTest, AListOfAHundredThousandWordsIsKeptAndTakesNoMore)
{
    QStringList words;
    for (int index = 0; index < 100'000; ++index)
        words.append(QStringLiteral("word%1").arg(index));
    // Written straight to the settings, so the limit on adding does not apply and the model has to
    // show them all.
    settings.setCustomWords(words);
    EXPECT_EQ(model().customWordRows()->rowCount(), 100'000);
    // Neither long nor a duplicate, so only the length of the list can refuse it. Removing a word
    // still works.
    model().setNewWord(QStringLiteral("another"));
    model().addWord();
    EXPECT_EQ(model().wordShakes(), 1);
    EXPECT_EQ(settings.customWords().size(), 100'000);
    model().removeWord(QStringLiteral("word5"));
    EXPECT_EQ(model().customWordRows()->rowCount(), 99'999);
}

TEST_F(SettingsModelTest, CursorColours)
{
    EXPECT_EQ(model().buddyColorHex(), u"#3380FF");
    // One step away from the current colour in the last digit, so a near match must not count as
    // selected.
    EXPECT_FALSE(model().isSelectedColour(QStringLiteral("#3380FE")));
    model().selectColour(QStringLiteral("#3380fe"));
    EXPECT_TRUE(model().isSelectedColour(QStringLiteral("#3380FE")));
    // Stored with the letters as they were given; only the comparison ignores case.
    EXPECT_EQ(settings.buddyColorHex(), u"#3380fe");
    // A colour written past the model (the intro's) shows, and is not told
    // to the effects again; a value that is no colour is not shown.
    settings.setBuddyColorHex(QStringLiteral("#27C281"));
    EXPECT_EQ(model().buddyColorHex(), u"#27C281");
    // The last good colour stays on show, with no return to the default.
    settings.setBuddyColorHex(QStringLiteral("green"));
    EXPECT_EQ(model().buddyColorHex(), u"#27C281");
    EXPECT_EQ(calls.calls, QStringList { QStringLiteral("colour #3380fe") });
}

} // namespace
} // namespace velkin
