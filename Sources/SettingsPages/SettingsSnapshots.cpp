/*
 * Draws a fixed set of settings pictures from invented data and gives back the list of files.
 * render() draws each page once, then runs one block per state: the block makes a fresh Sample,
 * puts in the effects and state it needs, and hands the model to the one Writer that all blocks
 * share. No model passes from one block to the next, so a change in one block leaves the other
 * pictures alone. Inside a block the order counts: effects go in before the calls that use them,
 * and write() follows the state it is to show.
 */
#include "SettingsPages/SettingsSnapshots.h"

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Integrations/IntegrationRules.h"
#include "Core/Integrations/ObsidianCardState.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Support/Detach.h"
#include "Core/Support/FixedClock.h"
#include "Core/Support/OneShot.h"
#include "Core/Support/SystemSleeper.h"
#include "SettingsPages/SettingsModel.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/OffscreenSnapshot.h"
#include "SharedUI/SnapshotError.h"
#include "SharedUI/SnapshotSheet.h"

#include <QTemporaryDir>

#include <functional>

namespace velkin::SettingsSnapshots {

namespace {

// The default size of write(), and also the size it compares against to decide on rounded corners.
constexpr QSizeF standardSize { 1254, 711 };
// Differs from standardSize, so a picture drawn at this size gets square corners.
constexpr QSizeF wideSize { 1600, 900 };
constexpr double standardRadius = 22;

// One fixed moment in UTC, so neither the time of the run nor the machine's time zone reaches a
// picture. The Writer's clock and each sample's clock both start from it and therefore agree.
QDateTime drawnAt()
{
    return QDateTime(QDate(2026, 9, 24), QTime(9, 30), Qt::UTC);
}

// The settings view of a sample model drawn into the set, at a still moment;
// the standard picture has a window's rounded corners.
class Writer {
public:
    Writer(QQmlEngine& engine, const QString& folder)
        : m_clock(drawnAt())
        , m_frames(m_clock)
        , m_sheet(engine, QStringLiteral("SettingsPages"), folder)
    {
    }

    // `shows`, a setting, is brought into sight on a page longer than the
    // picture.
    void write(SettingsModel& model, const QString& name, const QSizeF& size = standardSize, const QString& shows = {})
    {
        // The names are the properties SettingsView is given. The model and the frame clock go in
        // as bare pointers, so both must stay alive while the sheet draws. The radius follows from
        // the size: 1254 by 711 gives 22, 1600 by 900 gives 0.
        m_sheet.write(name, QStringLiteral("SettingsView"),
            {
                { QStringLiteral("settings"), QVariant::fromValue(&model) },
                { QStringLiteral("clock"), QVariant::fromValue(&m_frames) },
                { QStringLiteral("stillShows"), shows },
            },
            size, size == standardSize ? standardRadius : 0);
    }

    QStringList written() const { return m_sheet.written(); }

private:
    // Declared before m_frames, which is built from it; members are initialised in this order, so
    // swapping the two would hand over a clock not yet constructed.
    FixedClock m_clock;
    FrameClock m_frames;
    SnapshotSheet m_sheet;
};

// Tools numbered T0, T1, … for the sample toolkits.
QList<LocalTool> sampleTools(int count)
{
    // A count of 3 gives the actions T0, T1 and T2 with tool names t0, t1 and t2; titles, inputs
    // and the read-only mark are alike throughout. A count of 0 gives an empty list.
    QList<LocalTool> tools;
    for (int i = 0; i < count; ++i) {
        tools.append({ .action = QStringLiteral("T%1").arg(i),
            .toolName = QStringLiteral("t%1").arg(i),
            .title = QStringLiteral("T"),
            .description = {},
            .inputs = QStringLiteral("{}"),
            .readOnly = true });
    }
    return tools;
}

// A connector reached by web address. The id is random and new on each call, so two calls with the
// same arguments give different connectors; the slug is the fixed part, and it is what matches a
// connector to its entry in sampleToolkits().
CustomConnector remote(const QString& name, const QString& slug, const QString& address)
{
    return { QUuid::createUuid(), name, slug, CustomConnector::Url { QUrl(address) }, false };
}

// Shared by the listed connector and the filled-in add card, so both show the same address.
const QString linearEndpoint = QStringLiteral("https://mcp.linear.app/mcp");

// The one sample run by a command instead of reached by address. Its id is new on each call too,
// so a caller that needs the id later has to keep the returned value.
CustomConnector filesConnector()
{
    return { QUuid::createUuid(), QStringLiteral("Files"), QStringLiteral("mcp_files"),
        CustomConnector::Command { QStringLiteral("npx -y @modelcontextprotocol/server-filesystem ~/Documents"),
            { QStringLiteral("TOKEN") } },
        false };
}

// One connector for each entry of sampleToolkits(), with the same slugs in the same order. A slug
// changed here has to be changed there as well, or the connector loses its status.
QList<CustomConnector> sampleConnectors()
{
    return { remote(QStringLiteral("My Linear"), QStringLiteral("mcp_my_linear"), linearEndpoint), filesConnector(),
        remote(QStringLiteral("Team Notes"), QStringLiteral("mcp_team_notes"), QStringLiteral("https://example.com/mcp")),
        remote(QStringLiteral("Old Server"), QStringLiteral("mcp_old_server"), QStringLiteral("https://example.org/sse")),
        remote(QStringLiteral("Tickets"), QStringLiteral("mcp_tickets"), QStringLiteral("https://example.net/mcp")),
        remote(QStringLiteral("Deploys"), QStringLiteral("mcp_deploys"), QStringLiteral("https://example.com/deploys/mcp")) };
}

// Gives each sample connector a status: two are ready, and the others are waiting for sign-in,
// failed, being checked and refused for their token. Only the ready ones carry tools, 23 and 11 of
// them.
QList<LocalToolkitEntry> sampleToolkits()
{
    return { { QStringLiteral("mcp_my_linear"), QStringLiteral("My Linear"), { LocalToolStatus::Ready {} }, sampleTools(23) },
        { QStringLiteral("mcp_files"), QStringLiteral("Files"), { LocalToolStatus::Ready {} }, sampleTools(11) },
        { QStringLiteral("mcp_team_notes"), QStringLiteral("Team Notes"), { LocalToolStatus::SignIn {} }, {} },
        { QStringLiteral("mcp_old_server"), QStringLiteral("Old Server"),
            { LocalToolStatus::Failed { QStringLiteral("This server doesn't speak streamable HTTP.") } }, {} },
        { QStringLiteral("mcp_tickets"), QStringLiteral("Tickets"), { LocalToolStatus::Checking {} }, {} },
        { QStringLiteral("mcp_deploys"), QStringLiteral("Deploys"), { LocalToolStatus::TokenRejected {} }, {} } };
}

// The first vault is the one chosen in the card's picture, and the last has a long path to show
// how the row copes with it. All lie under the sample's home folder, which rows write as "~", so
// the first reads ~/Documents/Notes.
const QStringList sampleVaults { QStringLiteral("/home/robin/Documents/Notes"), QStringLiteral("/home/robin/Work/Handbook"),
    QStringLiteral("/home/robin/Sync/Shared with the family/Obsidian vaults/Documents/Journal") };

// Effects answering the integrations the sample shows: statuses, and a
// connect that fails as the server being out of reach.
void answerIntegrations(SettingsModel& model, QMap<QString, IntegrationStatus> apps)
{
    // A copy with one effect replaced, then put back whole, so effects set earlier are kept. The
    // blocks in render() follow the same pattern.
    SettingsEffects effects = model.effects();
    // The statuses are captured by copy because the effect stays in the model after this function
    // returns. The flag is ignored, so each call gives the same answer.
    effects.fetchIntegrations = [apps](bool) -> QCoro::Task<SettingsEffects::IntegrationsAnswer> {
        co_return IntegrationStatuses { .setUp = true, .apps = apps, .logos = {}, .accounts = {} };
    };
    // Has to come before the refresh below, which would otherwise ask the effects the model had
    // before.
    model.setEffects(std::move(effects));
    // The answer is at hand, so the refresh is done when this returns.
    detach(model.refreshIntegrations(), &model);
}

} // namespace

// The order of the members matters. Each is built on ones above it: the store on a file in the
// folder, the settings on the store, the model on the settings, clock, sleeper and names. They are
// destroyed in reverse, so the model goes first and the folder is removed last, when nothing uses
// the file any more.
struct Sample::Parts {
    QTemporaryDir folder;
    PreferencesStore store { folder.filePath(QStringLiteral("preferences.json")) };
    AppSettings settings { store };
    FixedClock clock { drawnAt() };
    SystemSleeper sleeper;
    CatalogueAppNames names { AppDirectory::shared() };
    SettingsModel model { SettingsModel::Dependencies {
                              .settings = settings,
                              .clock = clock,
                              .sleeper = sleeper,
                              .appNames = names,
                              .userName = QStringLiteral("Robin Fernsby"),
                              .version = QStringLiteral("0.1.0"),
                              .build = 1,
                              .homeFolder = QStringLiteral("/home/robin"),
                          },
        SettingsEffects() };
};

Sample::Sample()
    : m_parts(std::make_unique<Parts>())
{
    // QTemporaryDir reports failure through isValid() and does not throw, so the failure is turned
    // into the error render() promises. m_parts is already built at this point and is released
    // when the constructor throws.
    if (!m_parts->folder.isValid())
        throw SnapshotError(QStringLiteral("No temporary folder for the sample settings: %1")
                                .arg(m_parts->folder.errorString()));
    m_parts->model.setDrawsStatically(true);
    // Signed in by default; the signed-out picture takes this back with std::nullopt.
    m_parts->model.setAccount(Account { QStringLiteral("robin@example.com"), QStringLiteral("Robin Fernsby") });
    // A server that answers, with nothing connected unless a picture says so.
    answerIntegrations(m_parts->model, {});
}

// Defaulted here and not in the header because destroying the unique_ptr needs the full definition
// of Parts.
Sample::~Sample() = default;

SettingsModel& Sample::model()
{
    return m_parts->model;
}

// Sample can be neither copied nor moved, so it is handed out by pointer.
std::unique_ptr<Sample> sampleModel()
{
    return std::make_unique<Sample>();
}

// A SnapshotError from any step passes straight through, so the pictures after it are not drawn,
// while files already written stay in the folder.
QStringList render(QQmlEngine& engine, const QString& folder)
{
    OffscreenSnapshot::makeFolder(folder);
    Writer writer(engine, folder);

    // Counts the pages in the order of allCases(), so the first file starts with s1 and the second
    // with s2. The names of the state pictures further down are written out by hand, so reordering
    // the pages renames these files but not those.
    int number = 0;
    for (const SettingsPage page : SettingsPages::allCases()) {
        const auto sample = sampleModel();
        sample->model().setPage(page);
        writer.write(sample->model(),
            QStringLiteral("s%1-%2").arg(++number).arg(SettingsPages::toRawValue(page)));
    }

    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        SettingsEffects effects = model.effects();
        // Version 1.2, build 7, is newer than the sample's 0.1.0, build 1, which gives the page an
        // update to offer. The coroutine answers without waiting, so the result can be in place
        // before the picture is drawn.
        effects.fetchAppInfo = []() -> QCoro::Task<std::optional<AppRelease>> {
            co_return AppRelease { .latestVersion = QStringLiteral("1.2"),
                .latestBuild = 7,
                .downloadURL = QUrl(QStringLiteral("https://velkin.example/download")),
                .links = { .whatsNew = QUrl(QStringLiteral("https://velkin.example/changelog")),
                    .whatsApp = QUrl(QStringLiteral("https://chat.whatsapp.com/velkin")),
                    .reddit = QUrl(QStringLiteral("https://www.reddit.com/r/velkin")),
                    .support = QStringLiteral("support@velkin.example") } };
        };
        model.setEffects(std::move(effects));
        model.checkForUpdates();
        writer.write(model, QStringLiteral("s1b-general-update-and-links"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        SettingsEffects effects = model.effects();
        // The pick alone, without a sample playing.
        effects.canPlaySample = [] { return false; };
        // Set before the voice is tapped, so that the tap already finds sample playing turned off.
        model.setEffects(std::move(effects));
        model.setPage(SettingsPage::Voice);
        model.tapVoice(QStringLiteral("coral"));
        model.selectSpeed(1.25);
        writer.write(model, QStringLiteral("s2b-voice-coral-fast"));
    }
    {
        const auto sample = sampleModel();
        // No page is set here: the picture relies on highlight() alone to show the setting.
        sample->model().highlight(SettingID::SpeechSpeed);
        writer.write(sample->model(), QStringLiteral("s2c-voice-setting-highlight"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        const QList<InputDevice> devices {
            { .uid = QStringLiteral("iphone"), .name = QStringLiteral("iPhone Microphone") },
            { .uid = QStringLiteral("built-in"), .name = QStringLiteral("MacBook Pro Microphone") },
            { .uid = QStringLiteral("teams"), .name = QStringLiteral("Microsoft Teams Audio") },
            { .uid = QStringLiteral("usb"), .name = QStringLiteral("USB MIC") },
        };
        SettingsEffects effects = model.effects();
        effects.inputDevices = [devices] { return devices; };
        model.setEffects(std::move(effects));
        model.setPage(SettingsPage::Microphone);
        // Reads the list from the effect set above, so that the selection below has a device with
        // that uid to find. The chosen one is second of four, which sets it apart from a plain
        // first-row default.
        model.refreshDevices();
        model.selectDevice(QStringLiteral("built-in"));
        writer.write(model, QStringLiteral("s3b-microphone-devices"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Dictation);
        // Comes before the language is picked, because languages are dimmed and cannot be chosen
        // while detection is on.
        model.setAutoDetectLanguage(false);
        model.selectLanguage(QStringLiteral("fr"));
        for (const QString& word : { QStringLiteral("Velkin"), QStringLiteral("Fernsby"), QStringLiteral("HeyWozzle") }) {
            // addWord() takes no argument: it adds what the new-word field holds, so the field is
            // filled again for each word.
            model.setNewWord(word);
            model.addWord();
        }
        // The standard size is spelled out only because the setting to bring into sight comes
        // after it.
        writer.write(model, QStringLiteral("s4b-dictation-french-words"), standardSize, QStringLiteral("custom-words"));
    }
    {
        const auto sample = sampleModel();
        sample->model().setPage(SettingsPage::Cursor);
        sample->model().selectColour(QStringLiteral("#D39F17"));
        writer.write(sample->model(), QStringLiteral("s6b-cursor-yellow"));
    }
    {
        const auto sample = sampleModel();
        sample->model().setPage(SettingsPage::Shortcuts);
        // Recording is left running, so the row is caught in the middle of it; the sample is
        // dropped without ending it.
        sample->model().startRecording(ShortcutAction::PushToTalk);
        writer.write(sample->model(), QStringLiteral("s5b-shortcuts-recording"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Integrations);
        // Replaces the empty answer given in Sample's constructor and refreshes again, leaving two
        // apps ready and one that needs reconnecting.
        answerIntegrations(model,
            { { QStringLiteral("gmail"), IntegrationStatus::Ready }, { QStringLiteral("slack"), IntegrationStatus::Reconnect },
                { QStringLiteral("googlecalendar"), IntegrationStatus::Ready } });
        // Linear cannot be connected, GitHub's server was out of reach, and
        // Notion's sign-in is under way while the pictures are drawn.
        OneShot<IntegrationConnectOutcome> notionSignIn;
        SettingsEffects effects = model.effects();
        effects.connectIntegration = [notionSignIn](const QString& slug) -> QCoro::Task<IntegrationConnectOutcome> {
            if (slug == u"linear")
                co_return IntegrationConnectOutcome { IntegrationConnectOutcome::Failed { IntegrationError::Reason::Unavailable } };
            if (slug == u"github")
                co_return IntegrationConnectOutcome { IntegrationConnectOutcome::Failed { IntegrationError::Reason::Unreachable } };
            // Reached by any slug other than the two above. The connect stays suspended here until
            // notionSignIn is resolved, which keeps Notion's row in its connecting state.
            co_return co_await notionSignIn;
        };
        model.setEffects(std::move(effects));
        for (const QString& slug : { QStringLiteral("linear"), QStringLiteral("github"), QStringLiteral("notion") })
            model.pressIntegration(slug);
        writer.write(model, QStringLiteral("s8b-integrations-connected"));
        // The same model drawn a second time, so the two pictures differ only in window size and
        // corners.
        writer.write(model, QStringLiteral("s8w-integrations-wide-window"), wideSize);
        // Resolved after both pictures, since an earlier answer would end the connecting state
        // they show, and while the model still exists, so the waiting connect has its answer
        // before the sample goes.
        notionSignIn.resolve({ IntegrationConnectOutcome::NotConnected {} });
    }
    {
        const auto sample = sampleModel();
        sample->model().setPage(SettingsPage::Integrations);
        sample->model().setAccount(std::nullopt);
        writer.write(sample->model(), QStringLiteral("s8c-integrations-signed-out"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Integrations);
        answerIntegrations(model, { { QStringLiteral("gmail"), IntegrationStatus::Ready } });
        // Custom connectors reach the model by this call, apart from the app statuses set just
        // above. The last argument is the chosen Obsidian vault, none here.
        model.localChanged(sampleConnectors(), sampleToolkits(), std::nullopt);
        writer.write(model, QStringLiteral("s8d-integrations-custom-connectors"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Integrations);
        model.openAddCustomConnector();
        // The fields are filled only once the card has opened; the picture is drawn either way.
        if (model.customCard()->isOpen()) {
            model.customCard()->setName(QStringLiteral("My Linear"));
            model.customCard()->setUrl(linearEndpoint);
        }
        writer.write(model, QStringLiteral("s8e-custom-connector-add"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Integrations);
        // Kept in a variable because the edit below must name the very id that was listed; a
        // second filesConnector() would have another.
        const CustomConnector files = filesConnector();
        model.localChanged({ files },
            { { QStringLiteral("mcp_files"), QStringLiteral("Files"),
                { LocalToolStatus::Failed { QStringLiteral("The command stopped: Error: TOKEN is not valid") } }, {} } },
            std::nullopt);
        // The id is passed as bare text, without the braces QUuid adds by default.
        model.editCustomConnector(files.id.toString(QUuid::WithoutBraces));
        if (model.customCard()->isOpen()) {
            model.customCard()->setEnvironment(QStringLiteral("TOKEN=\u2022\u2022\u2022\u2022\u2022\u2022\nMODE fast"));
            model.customCard()->setErrors(
                { { CustomConnectorDraft::Field::Environment, QStringLiteral("Line 2 isn't NAME=value.") } });
        }
        writer.write(model, QStringLiteral("s8f-custom-connector-edit-command"));
    }
    {
        const auto sample = sampleModel();
        SettingsModel& model = sample->model();
        model.setPage(SettingsPage::Integrations);
        // No custom connectors, only the Obsidian toolkit with its real list of tools. The vault
        // given here is also the one passed to the card below, so the page and the card agree on
        // the choice.
        model.localChanged({},
            { { ObsidianTools::slug.toString(), ObsidianTools::name.toString(), { LocalToolStatus::Ready {} },
                ObsidianTools::all() } },
            sampleVaults.first());
        QList<ObsidianVaultChoice> vaults;
        for (const QString& path : sampleVaults)
            vaults.append({ path });
        model.obsidianCard()->setState(ObsidianCardState(vaults, sampleVaults.first()));
        writer.write(model, QStringLiteral("s8g-obsidian-card"));
    }
    {
        const auto sample = sampleModel();
        sample->model().setPage(SettingsPage::Integrations);
        // No vault list at all, which is a different state from a list with nothing in it, and no
        // chosen vault.
        sample->model().obsidianCard()->setState(ObsidianCardState(std::nullopt, std::nullopt));
        writer.write(sample->model(), QStringLiteral("s8h-obsidian-card-no-list"));
    }
    {
        // Home's picture of its settings page: asked for from home, the
        // settings show in their window on the General page.
        const auto sample = sampleModel();
        // Set outright, so the picture does not depend on the page a new model starts on.
        sample->model().setPage(SettingsPage::General);
        writer.write(sample->model(), QStringLiteral("h9-settings-page"));
    }
    return writer.written();
}

} // namespace velkin::SettingsSnapshots
