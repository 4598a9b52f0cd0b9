// The settings model's state: what it reads from the settings when it is
// made, the switches that write straight back, the page shown and what
// leaving a page ends, the account card and the companion's activity.
#include "SettingsPages/SettingsModel.h"

#include "Core/Account/AccountDisplay.h"
#include "Core/Settings/AgentFolder.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/SettingsCopy.h"
#include "Core/Settings/WordList.h"
#include "Core/Support/Log.h"

namespace velkin {

namespace {

// Accepts exactly a hash sign and six hex digits in either case: "#12aBef" passes, while "#abc"
// fails on its length of 4 and "#12345g" on its last character. Empty text fails on length too.
bool isHexColour(const QString& text)
{
    if (text.size() != 7 || !text.startsWith(u'#'))
        return false;
    // Skipping the first character is within bounds because the size is known to be 7 here. The
    // ranges are spelled out in ASCII so that digits of other scripts are refused.
    return std::all_of(text.begin() + 1, text.end(), [](QChar c) {
        const char16_t unit = c.unicode();
        return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
    });
}

// Returns a binding for each action in allCases. A shortcut that is missing, cannot be parsed or
// does not fit its action is replaced by the standard one in the result only; the stored text is
// left as it is.
QMap<ShortcutAction, ShortcutBinding> storedBindings(const AppSettings& settings)
{
    QMap<ShortcutAction, ShortcutBinding> bindings;
    for (const ShortcutAction action : ShortcutActions::allCases) {
        const std::optional<QString> text = settings.shortcut(ShortcutActions::rawValue(action));
        const std::optional<ShortcutBinding> stored = text ? ShortcutBinding::fromStorageString(*text) : std::nullopt;
        // stored is tested before fits is asked, so an empty optional is never dereferenced.
        bindings.insert(action, stored && stored->fits(action) ? *stored : ShortcutBinding::standard(action));
    }
    return bindings;
}

} // namespace

// Members are initialised in the order the class declares them, so m_dependencies is ready when
// the Obsidian card reads homeFolder from it; the parameter has been moved from by then. The body
// assigns fields directly instead of calling the setters, which would store the values again and
// run the effects.
SettingsModel::SettingsModel(Dependencies dependencies, SettingsEffects effects, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_effects(std::move(effects))
    , m_rows(std::make_unique<SettingsRows>(this))
    , m_customCard(std::make_unique<CustomCardPresenter>(this))
    , m_obsidianCard(std::make_unique<ObsidianCardPresenter>(m_dependencies.homeFolder, this))
{
    // Dependencies holds the settings by reference, so they must outlive the model.
    const AppSettings& settings = m_dependencies.settings;
    m_showsInDock = settings.showsInDock();
    // Where the windows cannot be hidden, they are always in recordings.
    m_showsInScreenRecordings = canHideFromScreenRecordings() ? settings.showsInScreenRecordings() : true;
    m_quickPeekOnHover = settings.quickPeekOnHover();
    // Speed, voice and dictation language pass through their catalogues, so the mirrored value may
    // differ from the stored one, which is not corrected here.
    m_speechRate = VoiceCatalog::snappedSpeed(settings.speechRate());
    m_voiceID = VoiceCatalog::voice(settings.voice()).id;
    m_microphoneDeviceUID = settings.microphoneDeviceUID();
    m_autoDetectLanguage = settings.autoDetectLanguage();
    m_dictationLanguage = LanguageCatalog::language(settings.dictationLanguage()).code;
    m_customWords = settings.customWords();
    // An overlong list is reported but kept whole in m_customWords; cutting it here would hide the
    // surplus words from the page where the user can remove them.
    if (m_customWords.size() > WordList::maximumWords)
        qCWarning(Log::general()).noquote()
            << QStringLiteral("The custom word list holds %1 words; only the first %2 that fit are used, and no word "
                              "can be added until some are removed")
                   .arg(m_customWords.size())
                   .arg(WordList::maximumWords);
    m_buddyColorHex = settings.buddyColorHex();
    if (!isHexColour(m_buddyColorHex)) {
        qCWarning(Log::general()).noquote() << QStringLiteral("The stored cursor colour is not a colour; %1 is shown")
                                                   .arg(AppSettings::defaultBuddyColorHex());
        // Only the mirrored colour is replaced; the unusable text stays in the settings.
        m_buddyColorHex = AppSettings::defaultBuddyColorHex();
    }
    m_dockCursor = settings.dockCursor();
    m_bindings = storedBindings(settings);
    m_agentFolder = settings.agentFolder();
    if (m_agentFolder) {
        m_agentFolderProblem = AgentFolder::problem(*m_agentFolder);
        if (m_agentFolderProblem) {
            qCWarning(Log::general()).noquote()
                << QStringLiteral("The stored agent folder cannot be used (%1); the default folder is used")
                       .arg(*m_agentFolderProblem);
            // The folder is dropped but m_agentFolderProblem stays set, so
            // usesDefaultAgentFolder() reads true while the page can still say why the stored
            // folder was refused.
            m_agentFolder.reset();
        }
    }
    m_agentAlwaysAllowComputerUse = settings.agentAlwaysAllowComputerUse();
    m_agentSuggestTasks = settings.agentSuggestTasks();
    m_agentSpeakOnStartFinish = settings.agentSpeakOnStartFinish();
    m_agentShowUpdatesBesideCursor = settings.agentShowUpdatesBesideCursor();
    m_showsLegacyAgents = settings.showsLegacyAgents();

    // The rows are filled only after the fields are loaded, because they are built from them, as
    // the word rows are from m_customWords.
    QList<PageRow> pages;
    for (const SettingsPage page : SettingsPages::allCases())
        pages.append({ page });
    m_rows->pages.setRows(pages);
    refreshSpeedRows();
    refreshVoiceRows();
    refreshDeviceRows();
    refreshLanguageRows();
    m_rows->words.setRows(wordRows(m_customWords));
    refreshColourRows();
    refreshShortcutRows();
    refreshIntegrationRows();
    refreshCustomRows();
    // Connected last, when fields and rows are complete. With this as the receiver, Qt drops the
    // connection when the model is destroyed.
    connect(&settings.store(), &PreferencesStore::changed, this, &SettingsModel::followStore);
}

SettingsModel::~SettingsModel() = default;

// Others write some settings too: a word learned from a dictation's
// correction, the intro's colour, the tour's microphone. The model shows
// what they wrote, so that its next edit keeps it; its own writes come back
// here unchanged.
void SettingsModel::followStore(const QString& key)
{
    const AppSettings& settings = m_dependencies.settings;
    // Three keys are followed; a change to another key passes through without effect. That
    // includes the writes the switches make through writeThrough.
    if (key == AppSettings::Key::customWords) {
        const QStringList words = settings.customWords();
        // An equal list leaves the rows alone, so a write that changes nothing does not reset the
        // view.
        if (words != m_customWords) {
            m_customWords = words;
            m_rows->words.setRows(wordRows(m_customWords));
        }
    } else if (key == AppSettings::Key::buddyColorHex) {
        // A text that is not a colour is ignored and the colour already shown stays, unlike at
        // construction, where the default takes its place.
        if (const QString hex = settings.buddyColorHex(); isHexColour(hex))
            setBuddyColorHex(hex);
    } else if (key == AppSettings::Key::microphoneDeviceUID) {
        const std::optional<QString> uid = settings.microphoneDeviceUID();
        if (uid == m_microphoneDeviceUID)
            return;
        // The effective device is not always the stored one: it is empty when the chosen device is
        // unplugged. If the setting goes from nothing to the uid of an unplugged device, it is
        // empty before and after, so microphoneChanged is not sent. It has to be read before
        // m_microphoneDeviceUID is overwritten.
        const std::optional<QString> before = selectedDeviceUID();
        m_microphoneDeviceUID = uid;
        refreshDeviceRows();
        if (selectedDeviceUID() != before)
            Q_EMIT microphoneChanged();
    }
}

void SettingsModel::setDrawsStatically(bool still)
{
    if (still == m_drawsStatically)
        return;
    m_drawsStatically = still;
    Q_EMIT drawsStaticallyChanged();
}

void SettingsModel::setReducesMotion(bool reduces)
{
    // Writing the same value again sends no signal, so a binding that writes back what it read
    // settles at once.
    if (reduces == m_reducesMotion)
        return;
    m_reducesMotion = reduces;
    Q_EMIT reducesMotionChanged();
}

// ----- Pages

void SettingsModel::setPage(SettingsPage page)
{
    if (page == m_page)
        return;
    // m_page already holds the new page when pageChanged goes out, and the old page is left only
    // afterwards. A directly connected handler therefore sees the new page while a sample,
    // microphone test or recording of the old one may still be running.
    const SettingsPage previous = std::exchange(m_page, page);
    Q_EMIT pageChanged();
    leave(previous);
    // A ring survives only a move to its own page: one on a Voice setting stays when Voice opens
    // and goes when General does. The first test also guards the dereference.
    if (!m_highlightedSetting || SettingIDs::page(*m_highlightedSetting) != page)
        clearHighlight();
}

QString SettingsModel::pageName() const
{
    return SettingsPages::toRawValue(m_page);
}

void SettingsModel::setPageName(const QString& name)
{
    // An unknown name is ignored: the page stays and no signal is sent.
    if (const std::optional<SettingsPage> page = SettingsPages::fromRawValue(name))
        setPage(*page);
}

QAbstractItemModel* SettingsModel::pages() const
{
    return &m_rows->pages;
}

void SettingsModel::setHoveredPage(const QString& page)
{
    if (page == m_hoveredPage)
        return;
    m_hoveredPage = page;
    Q_EMIT hoveredPageChanged();
}

// Ends whatever the given page has running. It is also called for pages that are not shown, by
// hidden and setActivity, so each case must do no harm when nothing is running.
void SettingsModel::leave(SettingsPage page)
{
    switch (page) {
    case SettingsPage::Voice:
        if (m_samplingVoiceID) {
            // The sample is forgotten and the rows redrawn before the player is told to stop, so
            // code that runs in answer to the stop already finds no sample under way. The effect
            // does not call its finished callback after a stop, so this is the place where the
            // state is cleared.
            m_samplingVoiceID.reset();
            refreshVoiceRows();
            Q_EMIT voiceChanged();
            m_effects.stopVoiceSample();
        }
        break;
    case SettingsPage::Microphone:
        stopMicTest();
        break;
    case SettingsPage::Shortcuts:
        cancelRecording();
        break;
    // These pages have nothing to end. They are named instead of covered by a default, so that a
    // compiler can warn when a new page is not handled here.
    case SettingsPage::General:
    case SettingsPage::Dictation:
    case SettingsPage::Cursor:
    case SettingsPage::Agents:
    case SettingsPage::Integrations:
        break;
    }
}

void SettingsModel::hidden()
{
    // Goes through all pages, not just m_page, so nothing keeps running whichever page started it.
    // m_page itself is unchanged, so the window comes back on the same page.
    for (const SettingsPage page : SettingsPages::allCases())
        leave(page);
    clearHighlight();
}

void SettingsModel::back()
{
    // m_onBack is empty until setOnBack is called, and calling an empty std::function throws.
    if (m_onBack)
        m_onBack();
}

void SettingsModel::setActivity(const BuddyMode& mode)
{
    if (std::holds_alternative<BuddyMode::FollowingCursor>(mode.value))
        return;
    // Leaving Voice here only stops its sample; the page shown does not change. A shortcut
    // recording is not touched.
    leave(SettingsPage::Voice);
    stopMicTest();
}

// ----- Account

QString SettingsModel::footer() const
{
    return SettingsCopy::footer(m_dependencies.version, m_dependencies.build);
}

void SettingsModel::setAccount(const std::optional<Account>& account)
{
    if (account == m_account)
        return;
    // Stored before the signal and the row refresh, since signedIn() and canConnectApps() are
    // computed from it. Statuses of connected apps are not forgotten here; integrationsSignedOut
    // is the method for that.
    m_account = account;
    Q_EMIT accountChanged();
    refreshIntegrationRows();
}

QString SettingsModel::accountLabel() const
{
    return AccountDisplay::label(m_account, m_dependencies.userName);
}

QString SettingsModel::accountMonogram() const
{
    return AccountDisplay::monogram(m_account, m_dependencies.userName);
}

void SettingsModel::accountCardClicked()
{
    m_effects.showAccountMenu();
}

// ----- Switches

void SettingsModel::writeThrough(bool& field, bool value, void (SettingsModel::*changed)(),
                                 void (AppSettings::*store)(bool), std::function<void(bool)> SettingsEffects::*effect)
{
    // Compared before the assignment, since field refers to the member itself. The signal depends
    // on a real change, but storing and the effect do not: setting dockCursor to true twice
    // signals once, yet stores and calls the effect twice. Directly connected handlers run before
    // the store, so they must read the model, not the settings.
    const bool changes = field != value;
    field = value;
    if (changes)
        Q_EMIT(this->*changed)();
    (m_dependencies.settings.*store)(value);
    // This tests the pointer to member, which is null for switches without an effect. The closure
    // it selects is not tested, so a record given to setEffects must have that field filled.
    if (effect)
        (m_effects.*effect)(value);
}

void SettingsModel::setShowsInDock(bool shown)
{
    // Without a Dock icon to show, the write is dropped whole: no signal, no store and no effect.
    if (!canShowInDock())
        return;
    writeThrough(m_showsInDock, shown, &SettingsModel::showsInDockChanged, &AppSettings::setShowsInDock,
                 &SettingsEffects::setShowsInDock);
}

void SettingsModel::setShowsInScreenRecordings(bool shown)
{
    // A switch that cannot take effect here is not offered, and a write
    // that comes anyway changes nothing rather than claim it did.
    if (!canHideFromScreenRecordings())
        return;
    writeThrough(m_showsInScreenRecordings, shown, &SettingsModel::showsInScreenRecordingsChanged,
                 &AppSettings::setShowsInScreenRecordings, &SettingsEffects::setShowsInScreenRecordings);
}

// No effect is passed here, nor for the speech, update and legacy agent switches below, so their
// values leave the model only through the signal, the getter and the settings.
void SettingsModel::setQuickPeekOnHover(bool peek)
{
    writeThrough(m_quickPeekOnHover, peek, &SettingsModel::quickPeekOnHoverChanged, &AppSettings::setQuickPeekOnHover);
}

void SettingsModel::setAutoDetectLanguage(bool detect)
{
    // Must be read first, because writeThrough overwrites m_autoDetectLanguage through its
    // reference and the comparison would then always be false.
    const bool changes = detect != m_autoDetectLanguage;
    writeThrough(m_autoDetectLanguage, detect, &SettingsModel::autoDetectLanguageChanged,
                 &AppSettings::setAutoDetectLanguage);
    if (changes)
        refreshLanguageRows();
}

void SettingsModel::setDockCursor(bool docked)
{
    // Two members share this name: the model's signal, sent on a change, and the effects record's
    // closure, called on each assignment.
    writeThrough(m_dockCursor, docked, &SettingsModel::dockCursorChanged, &AppSettings::setDockCursor,
                 &SettingsEffects::dockCursorChanged);
}

void SettingsModel::setAgentAlwaysAllowComputerUse(bool allow)
{
    writeThrough(m_agentAlwaysAllowComputerUse, allow, &SettingsModel::agentAlwaysAllowComputerUseChanged,
                 &AppSettings::setAgentAlwaysAllowComputerUse, &SettingsEffects::alwaysAllowComputerUseChanged);
}

void SettingsModel::setAgentSuggestTasks(bool suggest)
{
    const bool changes = suggest != m_agentSuggestTasks;
    writeThrough(m_agentSuggestTasks, suggest, &SettingsModel::agentSuggestTasksChanged,
                 &AppSettings::setAgentSuggestTasks, &SettingsEffects::suggestTasksChanged);
    // Runs after the store and the effect, so a listener that asks suggestsTasks() or the settings
    // gets the new value. Setting the same value again does not call it, and it may be unset.
    if (changes && m_onChange)
        m_onChange();
}

void SettingsModel::setAgentSpeakOnStartFinish(bool speak)
{
    writeThrough(m_agentSpeakOnStartFinish, speak, &SettingsModel::agentSpeakOnStartFinishChanged,
                 &AppSettings::setAgentSpeakOnStartFinish);
}

void SettingsModel::setAgentShowUpdatesBesideCursor(bool show)
{
    writeThrough(m_agentShowUpdatesBesideCursor, show, &SettingsModel::agentShowUpdatesBesideCursorChanged,
                 &AppSettings::setAgentShowUpdatesBesideCursor);
}

void SettingsModel::setShowsLegacyAgents(bool show)
{
    writeThrough(m_showsLegacyAgents, show, &SettingsModel::showsLegacyAgentsChanged,
                 &AppSettings::setShowsLegacyAgents);
}

} // namespace velkin
